#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "game/board/board_holder.h"
#include "game/flow/level_scene_fixture.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lobby_manager.h"
#include "game/state/game_data.h"
#include "support/snake_level.h"

namespace {

using engine::PointerPhase;
using game::GameState;
using game::GridPos;

// What is under way when the level is left.
enum class Stretch {
    // A long cascade with rockets lifting off and pieces flying to the chains; a second figure
    // lands meanwhile and waits in the queue.
    Cascade,
    // The hammer thrown at a tile with rockets: they fly off and their hits cascade.
    Hammer,
    // The top of the win streak: its rockets leave the badge at the level's start, the tray's
    // fly in from it, and a figure dropped meanwhile waits for their turn.
    Streak,
};

// How the level is left: the display's home and restart buttons, each through its fade, or a
// plain switch to a new level scene at once.
enum class Way { Home, Restart, Switch };

class LevelTeardownSceneTest : public test::LevelSceneFixture,
                               public ::testing::WithParamInterface<std::tuple<Stretch, Way>> {
  protected:
    // From the third level the display shows home.
    void SetUp() override {
        SetUpScenes(R"({"lobbyUnlockedFromLevel": 3, "enableLivesFromLevelIndex": 9999,
                        "enableRocketsFromLevelNumber": 1, "hammerUnlockLevel": 1,
                        "winstreakUnlockLevel": 1})");
    }
    [[nodiscard]] Stretch Kind() const { return std::get<0>(GetParam()); }
    [[nodiscard]] Way HowLeft() const { return std::get<1>(GetParam()); }

    // Seen at some frame of a stretch.
    bool rocketsFlew_ = false;
    bool badgeRocketsFlew_ = false;
    bool chainsCounted_ = false;
    bool figureQueued_ = false;

    // Plays the level in the level scene the last leave went to (a new one from the lobby), for
    // `frames` frames of the stretch (to where the board has nothing more to do when none), and
    // answers the frames played.
    int Play(std::optional<int> frames) {
        game::GameData& data = game::GameData::Inst();
        data.SetCurrentLevelIndex(HowLeft() == Way::Home ? 2 : 1);
        data.GetBoostersData().GetBoosterData(game::BoosterType::Hammer).SetAmount(3);
        // Left before its end, a level loses the streak.
        data.GetWinstreakData().ForceSetWinStreak(Kind() == Stretch::Streak ? 3 : 0);
        if (game::GameManager::Instance() != nullptr) {
            AwaitLevel(level_);
        } else {
            Load(level_);
        }
        test::ArmSnakeRockets(Board());
        int frame = 0;
        for (; frames ? frame < *frames : frame <= kLastInput || !BoardIdle(); ++frame) {
            Input(frame);
            runner().Step();
            rocketsFlew_ |= !Board().Effects().Attachments().empty();
            badgeRocketsFlew_ |= !Board().Effects().Rockets().empty();
            chainsCounted_ |= !Board().ChainFlights().empty();
            figureQueued_ |= Board().QueuedFigures() > 0;
        }
        return frame;
    }

    // Leaves the level the way of the case, and plays on until the next scene stands: the lobby
    // runs a while, so that what the old scene left behind has its chance to call back; a new
    // level scene is played next.
    void Leave() {
        const engine::Handle<game::GameManager> left(&Manager());
        // A finger still on a figure lets go first.
        engine().input().QueuePointer({PointerPhase::Up, last_});
        switch (HowLeft()) {
            case Way::Home:
                Click(*Ui().GetGamePanel()->btnHome.Get());
                Confirm();
                break;
            case Way::Restart:
                Click(*Ui().GetGamePanel()->btnReset.Get());
                Confirm();
                break;
            case Way::Switch:
                engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
                break;
        }
        ASSERT_TRUE(runner().RunUntil(
            [&] {
                return left == nullptr && (game::LobbyManager::Instance() != nullptr ||
                                           game::GameManager::Instance() != nullptr);
            },
            300))
            << "the level was not left";
        if (game::LobbyManager::Instance() != nullptr) {
            runner().StepFrames(30);
        }
    }

  private:
    static constexpr int kLastInput = 80;

    // With a streak at stake the display asks first.
    void Confirm() {
        if (game::FailPanel* panel = Ui().GetFailPanel(); panel != nullptr && panel->IsShown()) {
            Click(*panel->btnTryAgain.Get());
        }
    }

    [[nodiscard]] bool BoardIdle() {
        return Session().State == GameState::PlayerInput && !Board().HasFigureInProcess() &&
               !Board().NextDueTime().has_value();
    }

    void Queue(PointerPhase phase, engine::Vector2 at) {
        engine().input().QueuePointer({phase, at});
        last_ = at;
    }
    // A figure held from `frame` for 24 frames, moved over `cell` in six and let go.
    void DragFrom(int frame, int start, int slot, GridPos cell) {
        const int t = frame - start;
        if (t == 0) {
            from_ = Screen(SlotWorld(slot));
            const engine::Vector3 world = CellWorld(cell);
            to_ = Screen({world.x, world.y - game::BoardController::TileDragOffsetY, 0});
            Queue(PointerPhase::Down, from_);
        } else if (t > 24 && t <= 30) {
            Queue(PointerPhase::Move, from_ + (to_ - from_) * (static_cast<float>(t - 24) / 6));
        } else if (t == 31) {
            Queue(PointerPhase::Up, to_);
        }
    }
    void Tap(int frame, int start, engine::Vector2 at) {
        if (frame == start) {
            Queue(PointerPhase::Down, at);
        } else if (frame == start + 1) {
            Queue(PointerPhase::Up, at);
        }
    }
    // What the player does on a frame of the stretch.
    void Input(int frame) {
        switch (Kind()) {
            case Stretch::Cascade:
                if (frame < 40) {
                    DragFrom(frame, 0, 0, {0, 0});
                } else {
                    DragFrom(frame, 40, 1, {2, 3});
                }
                break;
            case Stretch::Streak:
                DragFrom(frame, 10, 0, {0, 0});
                break;
            case Stretch::Hammer: {
                const engine::ui::RectTransform& button =
                    *engine::ui::RectOf(*Ui().boosterPanel->btnHammer->btn.Get());
                Tap(frame, 0, button.screenRect().center());
                Tap(frame, 20, Screen(CellWorld({2, 0})));
                break;
            }
        }
    }

    const std::string level_ = test::SnakeLevel().Text();
    engine::Vector2 from_;
    engine::Vector2 to_;
};

TEST_P(LevelTeardownSceneTest, LeavingWhileItRunsCallsNothingThatHasGone) {
    const int frames = Play(std::nullopt);
    ASSERT_GT(frames, 240) << "nothing stays in flight long";
    ASSERT_TRUE(rocketsFlew_);
    ASSERT_EQ(badgeRocketsFlew_, Kind() == Stretch::Streak);
    ASSERT_TRUE(chainsCounted_);
    ASSERT_EQ(figureQueued_, Kind() != Stretch::Hammer);
    Leave();
    // Every 120th frame, each way a third of that on from the one before: between them the three
    // leave at every 40th, which keeps this to seconds. The board's own teardown test leaves after
    // every frame that changes what the board has in flight; BLOMP_TEARDOWN_STRIDE sets the 120
    // for a longer run here: at 3 the three between them leave at every frame, at 1 each does.
    const char* stride = std::getenv("BLOMP_TEARDOWN_STRIDE");
    const int step = stride != nullptr ? std::max(1, std::atoi(stride)) : 120;
    for (int frame = static_cast<int>(HowLeft()) * step / 3; frame <= frames; frame += step) {
        SCOPED_TRACE(frame);
        Play(frame);
        Leave();
    }
    runner().StepFrames(30);
}

std::string CaseName(const ::testing::TestParamInfo<LevelTeardownSceneTest::ParamType>& info) {
    static constexpr const char* kStretches[] = {"Cascade", "Hammer", "Streak"};
    static constexpr const char* kWays[] = {"Home", "Restart", "Switch"};
    return std::string(kStretches[static_cast<int>(std::get<0>(info.param))]) + "By" +
           kWays[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Stretches, LevelTeardownSceneTest,
                         ::testing::Combine(::testing::Values(Stretch::Cascade, Stretch::Hammer,
                                                              Stretch::Streak),
                                            ::testing::Values(Way::Home, Way::Restart, Way::Switch)),
                         CaseName);

// One object of the level scene goes while the rest play on: what it started or handed out
// calls into it no more. The scene then goes as a whole.
class SceneObjectGoneTest : public test::LevelSceneFixture {
  protected:
    void SetUp() override { SetUpScenes(R"({"hammerUnlockLevel": 1, "winstreakUnlockLevel": 1})"); }

    void StartCascade() {
        test::ArmSnakeRockets(Board());
        Drag(0, {0, 0}, 0.25);
        Release();
    }
    void Gone(engine::GameObject& object) {
        engine().DestroyImmediate(object);
        runner().StepFrames(120);
        NextScene();
    }
    void NextScene() {
        engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
        runner().StepFrames(10);
    }
};

TEST_F(SceneObjectGoneTest, TheBoardNeitherRunsNorCallsAManagerThatHasGone) {
    game::GameData::Inst().SetCurrentLevelIndex(1);
    Load(test::SnakeLevel().Text());
    StartCascade();
    ASSERT_TRUE(runner().RunUntil([&] { return !Board().Effects().Attachments().empty(); }, 300));
    game::BoardHolder* holder = engine().FindObjectOfType<game::BoardHolder>();
    ASSERT_NE(holder, nullptr);
    const engine::Vector2 free = Screen(CellWorld({0, 3}));
    engine().DestroyImmediate(Manager().gameObject());
    runner().StepFrames(120);
    EXPECT_FALSE(holder->IsInitialized());
    // A touch on the board reaches no turn engine.
    Pointer(PointerPhase::Down, free);
    Pointer(PointerPhase::Up, free);
    NextScene();
}

TEST_F(SceneObjectGoneTest, AHammerInTheAirDoesNotCallTheBoosterBarThatThrewIt) {
    game::GameData::Inst().SetCurrentLevelIndex(1);
    game::BoosterData& hammers =
        game::GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer);
    hammers.SetAmount(3);
    Load(test::SnakeLevel().Text());
    runner().Advance(0.5);
    Click(*Ui().boosterPanel->btnHammer->btn.Get());
    ASSERT_EQ(Session().State, GameState::BoosterUsage);
    runner().Advance(0.3);
    Pointer(PointerPhase::Down, Screen(CellWorld({2, 0})));
    Pointer(PointerPhase::Up, Screen(CellWorld({2, 0})));
    ASSERT_EQ(hammers.GetAmount(), 2) << "the hammer is on its way";
    Gone(Ui().boosterPanel->gameObject());
}

TEST_F(SceneObjectGoneTest, ComboCoinsInTheAirDoNotCallTheCounterTheyFlyTo) {
    game::GameData::Inst().SetCurrentLevelIndex(1);
    Load(test::SnakeLevel().Text());
    StartCascade();
    game::CurrencyCounter* counter = Ui().GetCoinsCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(runner().RunUntil([&] { return counter->CoinsInFlight() > 0; }, 900));
    Gone(counter->gameObject());
}

TEST_F(SceneObjectGoneTest, TheStreaksLaunchTouchesNoRocketOfABoardThatHasGone) {
    game::GameData& data = game::GameData::Inst();
    data.SetCurrentLevelIndex(1);
    data.GetWinstreakData().ForceSetWinStreak(3);
    Load(test::SnakeLevel().Text());
    // The first has left the badge; the others wait their turn.
    ASSERT_TRUE(runner().RunUntil([&] { return !Board().Effects().Rockets().empty(); }, 200));
    Gone(engine().FindObjectOfType<game::BoardHolder>()->gameObject());
}

}  // namespace
