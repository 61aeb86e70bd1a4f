/*
 * Plays whole levels and checks how the interface answers: booster bar and purchase popup, skills,
 * win screen and roulette, tutorials, ad break, target counters, combo and win streak. A test sets
 * up the scenes with a config, changes the game data, loads a level written as text, then acts by
 * drags and clicks and waits until a condition holds. That order matters, because much of the
 * interface settles its state while the level loads. Results are read from the session, the board,
 * the stored data and the calls recorded by the publisher and the scripted ads. A derived fixture
 * follows the rockets launched at a level's start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/board/blomp_entity.h"
#include "game/board/board_entity.h"
#include "game/board/board_holder.h"
#include "game/board/rocket_group.h"
#include "game/board/rocket_target_search_util.h"
#include "game/events/challenge_event_data.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_completion_watcher.h"
#include "game/flow/level_scene_fixture.h"
#include "game/level_ui/ad_break_panel.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/boosters_popup.h"
#include "game/level_ui/combo_widget.h"
#include "game/level_ui/creative_recording.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hammer_booster_ui_controller.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/logic_tile_tutor.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/shuffle_booster_ui_controller.h"
#include "game/level_ui/skill.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/tutor_arm.h"
#include "game/level_ui/universal_tutor.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/level_ui/win_panel_roulette.h"
#include "game/level_ui/winstreak_rocket_group.h"
#include "game/level_ui/winstreak_trail_particles.h"
#include "game/level_ui/winstreak_widget.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/shop.h"
#include "game/state/game_data.h"
#include "service_kit/core/zarn_kit.h"
#include "support/scripted_ads.h"

namespace {

using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;
using game::BoosterType;
using game::GameData;
using game::GameState;
using game::GridPos;
using test::kSmallLevel;

using test::ScriptedAds;

// Adds a restartable run, shortcuts to the booster widgets and clicks in board coordinates. The
// accessors look a widget up on each call and so keep working after a restart; a reference taken
// before a Start belongs to the previous run.
class LevelInterfaceTest : public test::LevelSceneFixture {
  protected:
    // A run of the app on `config` (a new process after the first), at `levelIndex`, in `level`.
    void Start(const std::string& config, int levelIndex = 4, std::string_view level = kSmallLevel,
               const std::function<void()>& beforeLoad = {}) {
        // Only a second or later Start in the same test tears down the run before it, including
        // the static back-button state. Loops over cases depend on this.
        if (started_) {
            ResetGameState();
            Relaunch();
            game::BackButtonHandler::ResetForTests();
        }
        started_ = true;
        SetUpScenes(config);
        ads_ = std::make_shared<ScriptedAds>();
        ads_->interstitialReady = true;
        kit::ZarnKit::Ads().Initialize(ads_);
        // The index counts from zero and the configs count levels from one, so index 4 is level 5.
        // beforeLoad runs when the game data exists and the level does not, which suits state that
        // must be in place as the level loads.
        GameData::Inst().SetCurrentLevelIndex(levelIndex);
        if (beforeLoad) {
            beforeLoad();
        }
        Load(level);
    }
    game::BoosterPanel& Bar() { return *Ui().boosterPanel.Get(); }
    game::BoostersPopup& Popup() { return *Ui().GetBoostersPopup(); }
    game::BoosterData& Stock(BoosterType type) {
        return GameData::Inst().GetBoostersData().GetBoosterData(type);
    }
    // The screen point is worked out once, so press and release land on the same spot even if the
    // view moves in between.
    void ClickWorld(Vector3 world) {
        const Vector2 at = Screen(world);
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    void ClickCell(GridPos cell) { ClickWorld(CellWorld(cell)); }
    // Any type other than Hammer is taken to mean the shuffle button.
    void ClickBooster(BoosterType type) {
        Click(*(type == BoosterType::Hammer ? Bar().btnHammer : Bar().btnShuffle)->btn.Get());
    }
    [[nodiscard]] float LeftX() { return Bar().leftPanel->anchoredPosition().x; }
    [[nodiscard]] float RightX() { return Bar().rightPanel->anchoredPosition().x; }
    // Returns the json field of each publisher call with this name, in call order. A call without
    // the field adds an empty string, so the size is still the number of events sent.
    [[nodiscard]] std::vector<std::string> Sent(const std::string& name) const {
        std::vector<std::string> contexts;
        for (const auto& call : PublisherCalls()) {
            if (call.value("name", "") == name) {
                contexts.push_back(call.value("json", ""));
            }
        }
        return contexts;
    }
    // Loads `level` with `skills` as the designers' list, at the stored skill level.
    void LoadWithSkills(std::string_view level, std::vector<std::unique_ptr<game::Skill>> skills) {
        // The skill list lives on the game manager, which exists only once the scene is up. So the
        // scene is loaded first, the list is swapped as soon as the instance appears, and the
        // level is awaited last.
        engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(runner().RunUntil([] { return game::GameManager::Instance() != nullptr; }, 60));
        Manager().selectedSkillLevels = std::move(skills);
        AwaitLevel(level);
    }
    static std::unique_ptr<game::Skill> Hammer(int interval) {
        auto skill = std::make_unique<game::SkillHammer>();
        skill->movesInterval = interval;
        skill->WidgetIcon = "hammer";
        return skill;
    }
    bool AwaitInput() {
        return runner().RunUntil([&] { return Session().State == GameState::PlayerInput; }, 600);
    }

    // Steps to the ad break's next attempt: its countdown starts again.
    bool AwaitAttempt(const game::AdBreakPanel& panel) {
        // The countdown falls from frame to frame, so a rise of more than a second means it was
        // set anew: 0.01 to 5 counts, 5 to 4.98 does not. The limit of 60 * 200 frames is 200 s at
        // 60 frames a second, above the longest wait of 100 s.
        float last = panel.TimeToBreak();
        return runner().RunUntil(
            [&] {
                const bool restarted = panel.TimeToBreak() > last + 1;
                last = panel.TimeToBreak();
                return restarted;
            },
            60 * 200);
    }

    // Shared with the ad service, so a test steers the running app by changing its flags. Each
    // Start makes a new one, so flags must be set after Start, and it is null in tests that set up
    // their scenes without Start.
    std::shared_ptr<ScriptedAds> ads_;
    bool started_ = false;
};

// Level 1 lies below the level 5 that Start plays by default, so both boosters are open and
// neither tutorial gets in the way.
constexpr const char* kBoostersOpen = R"({"hammerUnlockLevel": 1, "shuffleUnlockLevel": 1})";

// ------------------------------------------------------------------------------- booster bar

TEST_F(LevelInterfaceTest, TheBoosterBarShowsTheBoostersUnlockedAtTheLevelNumber) {
    struct Case {
        int levelIndex;
        int hammerUnlock;
        int shuffleUnlock;
        bool hammerShown;
        bool shuffleShown;
    };
    // Each case plays level 5. An unlock level of 5 shows the booster and 6 does not, so the level
    // itself counts as unlocked. A hidden side rests at HiddenOffset, negative on the left and
    // positive on the right, and a shown one at 0.
    for (const Case c :
         {Case{4, 5, 9, true, false}, Case{4, 6, 5, false, true}, Case{4, 9999999, 9999999, false, false}}) {
        SCOPED_TRACE(c.hammerUnlock);
        Start(R"({"hammerUnlockLevel": )" + std::to_string(c.hammerUnlock) + R"(, "shuffleUnlockLevel": )" +
                  std::to_string(c.shuffleUnlock) + "}",
              c.levelIndex);
        runner().Advance(1.5);
        EXPECT_FLOAT_EQ(LeftX(), c.hammerShown ? 0 : -game::BoosterPanel::HiddenOffset);
        EXPECT_FLOAT_EQ(RightX(), c.shuffleShown ? 0 : game::BoosterPanel::HiddenOffset);
        // A locked button only clicks.
        if (!c.hammerShown) {
            ClickBooster(BoosterType::Hammer);
            EXPECT_EQ(Session().State, GameState::PlayerInput);
            EXPECT_FALSE(Popup().IsShown());
        }
    }
}

TEST_F(LevelInterfaceTest, TheHammersUnlockLevelRunsItsTutorialAndTopsTheStockUp) {
    // Both unlock levels equal the level played, so both tutorials are due at once. The test sets
    // no stock: the 2 hammers come from loading the level.
    Start(R"({"hammerUnlockLevel": 5, "shuffleUnlockLevel": 5})");
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 2);
    EXPECT_TRUE(Bar().IsHammerTutorMode());
    EXPECT_FALSE(Bar().IsShuffleTutorMode()) << "the hammer's tutorial goes first";
    EXPECT_TRUE(Bar().bottomFade->activeSelf());
    auto& hammer = *Bar().hammerBoosterController.Get();
    // The two waits bracket the finger's delay: absent at 1.0 s, present at 1.5 s.
    runner().Advance(1.0);
    EXPECT_FALSE(hammer.tutorOnButton->gameObject().activeSelf());
    runner().Advance(0.5);
    EXPECT_TRUE(hammer.tutorOnButton->gameObject().activeSelf()) << "1.3 s after the streak's step";
    // Touches on the board are caught until the hammer is used.
    Drag(0, {1, 1});
    Release();
    EXPECT_EQ(Session().GetTilesPlaced(), 0);
    // The shuffle waits for the hammer's tutorial.
    ClickBooster(BoosterType::Shuffle);
    EXPECT_EQ(Session().State, GameState::PlayerInput);

    // The tutorial cell is (3, 1): other cells and taps outside every tile change nothing.
    ClickBooster(BoosterType::Hammer);
    ASSERT_EQ(Session().State, GameState::BoosterUsage);
    EXPECT_EQ(hammer.TutorCellPosition(), (GridPos{3, 1}));
    EXPECT_FALSE(hammer.cancelButton->activeSelf());
    EXPECT_TRUE(hammer.tutorForCell->gameObject().activeSelf());
    // (0, 1) holds a tile and (1, 2) holds none. In an ordinary hammer turn the first would be
    // struck and the second would cancel; in the tutorial both leave the session in BoosterUsage.
    ClickCell({0, 1});
    ClickCell({1, 2});
    EXPECT_EQ(Session().State, GameState::BoosterUsage);
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 2);
    ClickCell({3, 1});
    // The stock, the completed flag and the fade change with the tap itself, while the cell is
    // free only after the hammer's animation. That is why the cell is checked after input has
    // returned.
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 1);
    EXPECT_TRUE(GameData::Inst().GetBoostersData().TutorHammerCompleted());
    EXPECT_FALSE(Bar().bottomFade->activeSelf());
    ASSERT_TRUE(AwaitInput());
    EXPECT_TRUE(State(3, 1).IsFree());
    // Replaying the level tops the stock up again.
    Start(R"({"hammerUnlockLevel": 5})");
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 2);
}

TEST_F(LevelInterfaceTest, TheHammersTutorialPointsAtASeededCellWhenItsOwnIsEmpty) {
    // (3, 1) empty: the 1 sits at (2, 1) here.
    constexpr std::string_view level = R"(#Board
0,0,0,0
0_1,0,0_2,0
0,0,0_3,0
#BoardTiles
1
0

2
1

3
2
#ForcedTiles
0
#Targets
0=3
#Settings
MaxColors=6
Seed=7
)";
    // The first run records the cell and the second must match it. Start relaunches in between, so
    // each run picks the cell anew. No coordinates are fixed, only that the cell holds a tile.
    std::optional<GridPos> first;
    for (int run = 0; run < 2; ++run) {
        Start(R"({"hammerUnlockLevel": 5})", 4, level);
        const GridPos cell = Bar().hammerBoosterController->TutorCellPosition();
        EXPECT_TRUE(State(cell.x, cell.y).IsFilled());
        if (first) {
            EXPECT_EQ(cell, *first) << "the same level and board give the same cell";
        }
        first = cell;
    }
}

TEST_F(LevelInterfaceTest, TheHammerClearsTheTappedCellAndATapOutsideTheTilesCancels) {
    Start(kBoostersOpen);
    Stock(BoosterType::Hammer).SetAmount(2);
    runner().Advance(0.5);
    ClickBooster(BoosterType::Hammer);
    ASSERT_EQ(Session().State, GameState::BoosterUsage);
    EXPECT_TRUE(Bar().PanelHidden);
    auto& hammer = *Bar().hammerBoosterController.Get();
    EXPECT_TRUE(hammer.IsActive());
    runner().Advance(0.3);
    EXPECT_EQ(hammer.AnimatedCells().size(), 3u) << "every filled cell lights, one after another";
    // A second click while the hammer is up does nothing.
    ClickBooster(BoosterType::Shuffle);
    EXPECT_EQ(Bar().SelectedBooster()->GetBoosterType(), BoosterType::Hammer);

    ClickCell({1, 1});  // an empty cell, clear of its neighbours
    EXPECT_EQ(Session().State, GameState::PlayerInput);
    EXPECT_FALSE(Bar().PanelHidden);
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 2);
    EXPECT_TRUE(State(0, 1).IsFilled());

    runner().Advance(0.5);
    ClickBooster(BoosterType::Hammer);
    ClickCell({0, 1});
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 1) << "taken when the target is chosen";
    EXPECT_TRUE(State(0, 1).IsFilled()) << "before the hammer lands";
    // The hammer was raised twice, but the cancelled use sent no event.
    EXPECT_EQ(Sent("booster_used").size(), 1u);
    ASSERT_TRUE(AwaitInput());
    EXPECT_TRUE(State(0, 1).IsFree());
    EXPECT_TRUE(State(2, 1).IsFilled());
    EXPECT_FALSE(Bar().PanelHidden);
    // The tray comes back and takes drops again.
    Drop(0, {1, 1});
    EXPECT_EQ(Session().GetTilesPlaced(), 1);
}

TEST_F(LevelInterfaceTest, TheShuffleRedealsTheTilesAndABackgroundTapCancels) {
    Start(kBoostersOpen);
    Stock(BoosterType::Shuffle).SetAmount(1);
    runner().Advance(0.5);
    auto& shuffle = *Bar().shuffleBoosterController.Get();
    ClickBooster(BoosterType::Shuffle);
    ASSERT_EQ(Session().State, GameState::BoosterUsage);
    EXPECT_TRUE(shuffle.cancelButton->activeSelf());
    runner().Advance(0.4);
    ClickCell({1, 2});
    EXPECT_EQ(Session().State, GameState::PlayerInput);
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 1);

    runner().Advance(0.5);
    ClickBooster(BoosterType::Shuffle);
    ASSERT_EQ(Session().State, GameState::BoosterUsage);
    EXPECT_TRUE(shuffle.IsActive());
    runner().Advance(0.4);
    Click(*shuffle.btnUse.Get());
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 0);
    EXPECT_TRUE(State(0, 1).IsFilled()) << "the lift starts half a second in";
    runner().Advance(1.2);
    int filled = 0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Dealt tiles may still be on their way at this moment, so a cell that is queued for
            // one counts as well as a filled one.
            filled += State(x, y).IsFilled() || State(x, y).IsQueued() ? 1 : 0;
        }
    }
    EXPECT_EQ(filled, 3) << "the three tiles were dealt again";
    ASSERT_TRUE(AwaitInput());
    EXPECT_FALSE(Bar().PanelHidden);
    const auto sounds = game::AudioManager::Instance()->Calls();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& c) { return c.sound == "whoosh"; }));
}

TEST_F(LevelInterfaceTest, ADoubleTapOnUseSpendsOneShuffleAndShufflesOnce) {
    Start(kBoostersOpen);
    // With two in stock, a second spend would succeed and leave 0 where 1 is expected. With one in
    // stock it could only show up as a negative amount.
    Stock(BoosterType::Shuffle).SetAmount(2);
    runner().Advance(0.5);
    auto& shuffle = *Bar().shuffleBoosterController.Get();
    ClickBooster(BoosterType::Shuffle);
    runner().Advance(0.4);
    Click(*shuffle.btnUse.Get());
    // The button is still there while it scales away.
    Click(*shuffle.btnUse.Get());
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 1);
    EXPECT_EQ(Sent("booster_used").size(), 1u);
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 1);
    EXPECT_FALSE(Logged(engine::LogType::Error, "Attempt to set negative value"));
}

TEST_F(LevelInterfaceTest, OnTheShufflesTutorialOnlyTheUseButtonGoesOn) {
    // Unlocking the hammer at 9 keeps its tutorial, which would go first, out of this level, so
    // the shuffle's can run at level 5.
    Start(R"({"hammerUnlockLevel": 9, "shuffleUnlockLevel": 5})");
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 2) << "a stock of none is topped up";
    auto& shuffle = *Bar().shuffleBoosterController.Get();
    runner().Advance(1.5);
    EXPECT_TRUE(shuffle.tutorOnButton->gameObject().activeSelf());
    ClickBooster(BoosterType::Shuffle);
    EXPECT_TRUE(shuffle.tutorOnUseButton->gameObject().activeSelf());
    EXPECT_FALSE(shuffle.cancelButton->activeSelf());
    runner().Advance(0.4);
    ClickCell({1, 2});
    EXPECT_EQ(Session().State, GameState::BoosterUsage) << "the background does not cancel";
    Click(*shuffle.btnUse.Get());
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 1);
    EXPECT_TRUE(GameData::Inst().GetBoostersData().TutorShuffleCompleted());
    ASSERT_TRUE(AwaitInput());
}

TEST_F(LevelInterfaceTest, AShuffleTutorialKeepsAStockAboveOne) {
    SetUpScenes(R"({"shuffleUnlockLevel": 5})");
    // The stock has to be set after the scenes exist and before Load, because loading the level is
    // what tops it up: 0 becomes 2 in the test above, while 3 stays 3 here.
    GameData::Inst().GetBoostersData().GetBoosterData(BoosterType::Shuffle).SetAmount(3);
    GameData::Inst().SetCurrentLevelIndex(4);
    Load(kSmallLevel);
    EXPECT_TRUE(Bar().IsShuffleTutorMode());
    EXPECT_EQ(Stock(BoosterType::Shuffle).GetAmount(), 3);
}

TEST_F(LevelInterfaceTest, ABoosterClickDuringATurnDoesNothingButAnEmptyStockStillOpensThePopup) {
    Start(kBoostersOpen);
    // One in stock and none in stock take different paths on a click: an owned booster needs the
    // session to be waiting for input, while an empty stock leads to the popup whatever the turn
    // is doing.
    Stock(BoosterType::Hammer).SetAmount(1);
    Stock(BoosterType::Shuffle).SetAmount(0);
    runner().Advance(0.5);
    // Drag and Release in place of Drop, to catch the turn while it is still being animated.
    Drag(0, {1, 1});
    Release();
    ASSERT_EQ(Session().State, GameState::TurnAnimation);
    ClickBooster(BoosterType::Hammer);
    EXPECT_EQ(Session().State, GameState::TurnAnimation);
    EXPECT_EQ(Bar().SelectedBooster(), nullptr);
    ClickBooster(BoosterType::Shuffle);
    EXPECT_TRUE(Popup().IsShown());
}

TEST_F(LevelInterfaceTest, ABoosterClickHidesTheHintBeforeAndAfterPlayHasStarted) {
    struct Case {
        const char* name;
        bool played;  // the board was touched before the hint showed
        int stock;    // 0 opens the purchase popup
    };
    for (const Case& c : {Case{"untouched, hammer used", false, 1}, Case{"untouched, popup", false, 0},
                          Case{"played, hammer used", true, 1}, Case{"played, popup", true, 0}}) {
        SCOPED_TRACE(c.name);
        Start(kBoostersOpen);
        Stock(BoosterType::Hammer).SetAmount(c.stock);
        game::HintController& hint = *Ui().GetHintController();
        if (c.played) {
            Drag(0, {1, 1});
            Release();
            ASSERT_TRUE(AwaitInput());
            // Play has started, so only the click itself can take the hint away.
            hint.TryShowAfterDelay(0.5f);
            runner().Advance(0.6);
        } else {
            // On an untouched board the hint comes by itself within this time; no call asks for
            // it.
            runner().Advance(5.2);
        }
        ASSERT_TRUE(hint.IsHintShown());
        ClickBooster(BoosterType::Hammer);
        EXPECT_FALSE(hint.IsHintShown());
        // A hint that is hidden but still scheduled would come back over the booster or the popup,
        // so the wait must be gone as well.
        EXPECT_FALSE(hint.IsWaiting());
        EXPECT_EQ(Popup().IsShown(), c.stock == 0);
        EXPECT_EQ(Session().State, c.stock == 0 ? GameState::PlayerInput : GameState::BoosterUsage);
    }
}

// ---------------------------------------------------------------------------- purchase popup

TEST_F(LevelInterfaceTest, ThePopupSellsPacksForCoinsAndRefusesWithoutThem) {
    struct Case {
        BoosterType type;
        int coins;
        int expectedAmount;  // after buying the first pack; 0: refused
    };
    // The coins sit on the price and one below it: 600 buys three hammers and leaves 0, 599 is
    // refused. The shuffle's pack has the same size at 1700.
    for (const Case c : {Case{BoosterType::Hammer, 600, 3}, Case{BoosterType::Hammer, 599, 0},
                         Case{BoosterType::Shuffle, 1700, 3}}) {
        SCOPED_TRACE(game::BoosterTypeName(c.type) + " " + std::to_string(c.coins));
        Start(kBoostersOpen);
        Stock(c.type).SetAmount(0);
        // ChangeCoins takes a difference, so wanted minus current gives an exact balance whatever
        // the player starts with.
        GameData::Inst().ChangeCoins(c.coins - GameData::Inst().GetCoins(), "test");
        runner().Advance(0.5);
        ClickBooster(c.type);
        ASSERT_TRUE(Popup().IsShown());
        EXPECT_EQ(Session().State, GameState::PlayerInput);
        game::BoosterPopupItem& first = *Popup().boosterPopupItem1.Get();
        game::BoosterPopupItem& second = *Popup().boosterPopupItem2.Get();
        const bool hammer = c.type == BoosterType::Hammer;
        EXPECT_EQ(first.Amount(), 3);
        EXPECT_EQ(first.Price(), hammer ? 600 : 1700);
        EXPECT_EQ(second.Amount(), 1);
        EXPECT_EQ(second.Price(), hammer ? 0 : 600);
        EXPECT_EQ(second.btnGetRewarded->gameObject().activeSelf(), hammer) << "a free pack is an ad";
        EXPECT_EQ(second.btnBuy->gameObject().activeSelf(), !hammer);
        runner().Advance(0.4);
        Click(*first.btnBuy.Get());
        if (c.expectedAmount == 0) {
            EXPECT_EQ(GameData::Inst().GetCoins(), c.coins);
            EXPECT_EQ(Stock(c.type).GetAmount(), 0);
            EXPECT_EQ(Sent("booster_item_click"), std::vector<std::string>{"not_enough_soft"});
            // A refusal opens the shop and leaves the popup open, so both are shown at once.
            EXPECT_TRUE(Ui().GetShop()->IsShown());
            EXPECT_EQ(Ui().GetShop()->LastContext(), "shop_booster");
            EXPECT_TRUE(Popup().IsShown());
        } else {
            EXPECT_EQ(GameData::Inst().GetCoins(), 0);
            EXPECT_EQ(Stock(c.type).GetAmount(), c.expectedAmount);
            runner().Advance(0.5);
            EXPECT_FALSE(Popup().IsShown());
            // The button's badge follows the stock.
            auto& button = *(hammer ? Bar().btnHammer : Bar().btnShuffle).Get();
            EXPECT_EQ(button.activeView->labelAmount->text(), "<b>3</b>");
        }
    }
}

TEST_F(LevelInterfaceTest, TheFreePackComesFromARewardedAdAndAFailedAdGivesNothing) {
    Start(kBoostersOpen);
    Stock(BoosterType::Hammer).SetAmount(0);
    runner().Advance(0.5);
    ClickBooster(BoosterType::Hammer);
    runner().Advance(1.0);
    game::BoosterPopupItem& free = *Popup().boosterPopupItem2.Get();
    ads_->earned = false;
    Click(*free.btnGetRewarded->GetButton());
    EXPECT_EQ(ads_->rewarded, std::vector<std::string>{"ad_rewarded_booster"});
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 0);
    EXPECT_TRUE(Popup().IsShown());
    ads_->earned = true;
    Click(*free.btnGetRewarded->GetButton());
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 1);
    // The event follows the press, not the ad's outcome: two presses send two events although only
    // the second earned a hammer.
    EXPECT_EQ(Sent("booster_item_click"), (std::vector<std::string>{"reward_clicked", "reward_clicked"}));
    runner().Advance(0.5);
    EXPECT_FALSE(Popup().IsShown());
    // The reward panel shows the hammer, then goes by itself.
    game::ContentRewardPanel& rewards = *Ui().GetContentRewardPanel();
    EXPECT_TRUE(rewards.IsShown());
    ASSERT_TRUE(runner().RunUntil([&] { return !rewards.IsShown(); }, 600));
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 1) << "shown, not given twice";
    // With a hammer in stock the button now activates it.
    ClickBooster(BoosterType::Hammer);
    EXPECT_EQ(Session().State, GameState::BoosterUsage);
}

TEST_F(LevelInterfaceTest, TheTutorialPackIsFreeAndThePopupStaysUntilItIsTaken) {
    Start(R"({"hammerUnlockLevel": 5, "hammerAddCost0": 350})");
    // A player who spent the tutorial's stock elsewhere meets the popup on the same level.
    Stock(BoosterType::Hammer).SetAmount(0);
    // With a balance of 0 the purchase below can succeed only if the pack costs nothing. The label
    // still shows the configured 350.
    GameData::Inst().ChangeCoins(-GameData::Inst().GetCoins(), "test");
    runner().Advance(1.5);
    ClickBooster(BoosterType::Hammer);
    ASSERT_TRUE(Popup().IsShown());
    EXPECT_FALSE(Bar().hammerBoosterController->tutorOnButton->gameObject().activeSelf());
    game::BoosterPopupItem& pack = *Popup().boosterPopupItem2.Get();
    EXPECT_EQ(pack.Amount(), 2);
    EXPECT_EQ(pack.Price(), 0);
    EXPECT_EQ(pack.labelPrice->text(), "<b>350</b>") << "what it would cost";
    EXPECT_TRUE(pack.groupTutorial->activeSelf());
    EXPECT_TRUE(pack.btnBuy->gameObject().activeSelf());
    runner().Advance(0.4);
    Click(*Popup().btnExit.Get());
    EXPECT_TRUE(Popup().IsShown()) << "not before the player owns a hammer";
    Click(*pack.btnBuy.Get());
    EXPECT_EQ(Stock(BoosterType::Hammer).GetAmount(), 2);
    EXPECT_EQ(GameData::Inst().GetCoins(), 0);
    runner().Advance(0.5);
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_TRUE(Bar().hammerBoosterController->tutorOnButton->gameObject().activeSelf())
        << "the finger comes back";
}

// ------------------------------------------------------------------------------------ skills

TEST_F(LevelInterfaceTest, TheHammerSkillStrikesOnItsMoveIntervalAndTheBadgeCounts) {
    SetUpScenes(R"({"skillsFromLevel": 1})");
    GameData::Inst().SetCurrentLevelIndex(4);
    GameData::Inst().GetSkillsData().LevelWon();
    std::vector<std::unique_ptr<game::Skill>> skills;
    // One recorded win raises the skill level from 0 to 1, and that level picks the second entry
    // of the list. So the interval of 2 is in play and the badge starts at 0/2, not 0/10.
    skills.push_back(Hammer(10));
    skills.push_back(Hammer(2));
    LoadWithSkills(R"(#Board
0,0,0,0
0,0,0,0
0_1,0,0,0_2
#BoardTiles
1
3

2
4
#ForcedTiles
0

1

0

1
#Targets
0=5
#Settings
MaxColors=6
Seed=7
)",
                   std::move(skills));
    game::SkillDisplayWidget& badge = *Ui().GetGamePanel()->GetSkillDisplayWidget();
    ASSERT_TRUE(badge.gameObject().activeSelf());
    EXPECT_EQ(badge.ProgressText->text(), "<b>0/2</b>");
    Drop(0, {1, 2});
    EXPECT_EQ(badge.ProgressText->text(), "<b>1/2</b>");
    // The rows of a level's text run from top to bottom while y counts from the bottom, so the
    // last of the three rows, with tiles 1 and 2, is y = 0.
    EXPECT_TRUE(State(0, 0).IsFilled());
    EXPECT_TRUE(State(3, 0).IsFilled());
    Drop(0, {3, 2});
    // The second move's turn end sends the hammer at one of the four tiles.
    EXPECT_EQ(Board().GetMovesSinceSkillActivated(), 0);
    ASSERT_TRUE(AwaitInput());
    // Two tiles on the board and two dropped make four, and one strike leaves three. Which tile is
    // struck is left open. The move counter is back at 0 before the hammer has landed, so the
    // tiles are counted only after input returns.
    int filled = 0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            filled += State(x, y).IsFilled() ? 1 : 0;
        }
    }
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(badge.ProgressText->text(), "<b>0/2</b>");
}

TEST_F(LevelInterfaceTest, SkillLevelZeroShowsNoBadgeAndFiresNothing) {
    SetUpScenes(R"({"skillsFromLevel": 1})");
    GameData::Inst().SetCurrentLevelIndex(4);
    std::vector<std::unique_ptr<game::Skill>> skills;
    skills.push_back(Hammer(1));
    LoadWithSkills(kSmallLevel, std::move(skills));
    EXPECT_FALSE(Ui().GetGamePanel()->GetSkillDisplayWidget()->gameObject().activeSelf());
    // Being selected and being in play are separate questions. Without a win the level is 0 and
    // nothing is in play, yet the list still has a selected entry, so a null check on the selected
    // skill does not tell whether one can fire.
    EXPECT_EQ(Manager().SkillInPlay(), nullptr);
    ASSERT_NE(Manager().GetSelectedSkill(), nullptr) << "the first asset is selected all the same";
}

TEST_F(LevelInterfaceTest, TheShifterMovesRowFiveOneCellLeftAndWrapsItsFirstTile) {
    // Row 5 (the top of six): A . B C, then a hole.
    constexpr std::string_view level = R"(#Board
0_1,0,0_2,0_3,-1
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
#BoardTiles
1
0

2
1

3
2
#ForcedTiles
4
#Targets
5=3
#Settings
MaxColors=6
Seed=7
)";
    SetUpScenes();
    Load(level);
    // Gives the colour id of a tile's first part in row 5, or -1 for a cell without a settled
    // tile. The ids in this level are 0 to 2, so -1 cannot be mistaken for one.
    const auto colour = [&](int x) {
        const game::TileEntity* tile = State(x, 5).GetTile();
        return tile != nullptr && State(x, 5).IsFilled() ? tile->GetUniqueBlomps().begin()->first : -1;
    };
    const std::vector<game::CellEntity*> row = game::SkillShifter::ShiftRow(Board());
    EXPECT_EQ(row.size(), 4u) << "the hole takes no part";
    // The row starts as 0, none, 1, 2. One step left moves the gap to x = 0 and the tiles 1 and 2
    // to x = 1 and 2. The 0 wraps round to x = 3, the last cell before the hole at x = 4.
    EXPECT_EQ((std::vector<int>{colour(0), colour(1), colour(2), colour(3)}),
              (std::vector<int>{-1, 1, 2, 0}));
}

TEST_F(LevelInterfaceTest, TheShippedSkillListReadsWhole) {
    const auto text =
        engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) + "/Settings/SkillLevels.json");
    ASSERT_TRUE(text);
    const auto list = engine::ParseJson<game::SkillLevelsScriptable>(*text, "SkillLevels");
    ASSERT_TRUE(list);
    const auto skills = list->Build();
    // Build leaves out the kinds it does not know, so equal sizes mean that each entry of the
    // shipped list was recognised.
    ASSERT_EQ(skills.size(), list->skills.size());
    for (const auto& skill : skills) {
        EXPECT_GE(skill->MovesInterval(), 1);
        EXPECT_FALSE(skill->UpgradeText.empty());
    }
    // A kind the game does not know is left out, and an interval below one is raised to it.
    game::SkillLevelsScriptable odd;
    odd.skills = {{"Teleport", 5, "", "", {}, 2, 0}, {"Hammer", 0, "x", "hammer", {}, 2, 0}};
    const auto built = odd.Build();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->MovesInterval(), 1);
}

TEST_F(LevelInterfaceTest, APickFromNothingIsAnErrorAndDoesNothing) {
    SetUpScenes();
    Load(kSmallLevel);
    // Both skills are activated directly, without the manager. The board has three rows, so the
    // shifter has no row to work on, and the logic skill was given no tile kinds. Each must give
    // up before it starts a turn, or the board would stay locked.
    game::SkillShifter shifter;
    shifter.Activate();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Shifter skill needs a board of at least 6 rows"));
    game::SkillLogicTile logic;
    logic.Activate();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Logic tile skill has no tile kinds"));
    EXPECT_FALSE(Board().HasFigureInProcess());
    EXPECT_EQ(Session().State, GameState::PlayerInput);
}

// ----------------------------------------------------------------------------------- roulette

TEST_F(LevelInterfaceTest, TheRoulettesAngleMapsToItsCellsAndMultipliers) {
    SetUpScenes();
    Load(kSmallLevel);
    game::WinPanelRoulette& wheel = *Ui().winPanelNormalMode->roulette.Get();
    wheel.TopCellAngle = 10;
    wheel.MidCellAngle = 10;
    struct Case {
        float angle;
        int cell;
        float multiplier;
    };
    // With widths of 10 the top cell covers angles between -5 and 5, and the limits themselves
    // belong to the next cell: 5 gives -1 and -5 gives 1. The middle cells reach up to 15, which
    // is already cell -2. Positive angles give negative cells, and far angles such as -40 stay in
    // the outer cell.
    for (const Case c : {Case{0, 0, 4}, Case{4.9f, 0, 4}, Case{5, -1, 3}, Case{-5, 1, 3}, Case{14.9f, -1, 3},
                         Case{15, -2, 2}, Case{-40, 2, 2}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(wheel.CellAt(c.angle), c.cell);
        EXPECT_FLOAT_EQ(wheel.MultiplierAt(c.angle), c.multiplier);
    }
    // The win has already paid the reward once, so only (multiplier - 1) times the reward is
    // added: 3 * 50 = 150. Halves go to the even neighbour: 1.5 * 1 = 1.5 gives 2 and 1.5 * 3 =
    // 4.5 gives 4.
    EXPECT_EQ(game::WinPanelRoulette::AdditionalReward(4, 50), 150);
    EXPECT_EQ(game::WinPanelRoulette::AdditionalReward(2.5f, 1), 2) << "1.5 rounds to even";
    EXPECT_EQ(game::WinPanelRoulette::AdditionalReward(2.5f, 3), 4) << "4.5 rounds to even";
}

TEST_F(LevelInterfaceTest, TheRouletteMultipliesTheRewardAfterTheAdAndNextWaitsForIt) {
    Start(R"({"winRouletteStartLevel": 1, "winRouletteLevelInterval": 1})");
    // Holds the ad's answer back until the test calls Answer, so the screen can be checked while
    // the ad is still showing.
    ads_->answerAtOnce = false;
    game::WinPanelNormalMode& panel = *Ui().winPanelNormalMode.Get();
    game::WinPanelRoulette& wheel = *panel.roulette.Get();
    // So slow a swing that the pointer stays on the top cell.
    wheel.Period = 1e9f;
    const int coinsBefore = GameData::Inst().GetCoins();
    // These two drops complete kSmallLevel; the other win-screen tests use the same pair.
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsRewardShown(); }, 600));
    runner().Advance(0.6);
    ASSERT_TRUE(panel.HasRoulette());
    EXPECT_FALSE(panel.btnNext->gameObject().activeSelf());
    const int reward = GameData::Inst().GetCoins() - coinsBefore;
    ASSERT_EQ(reward, 50);
    Click(*wheel.ClaimRouletteButton->GetButton());
    ASSERT_EQ(ads_->pending.size(), 1u);
    EXPECT_TRUE(wheel.Stopped);
    // While the ad shows, neither the skip nor Next moves on.
    Click(*wheel.SkipButton.Get());
    // Called directly because the Next button is inactive while there is a roulette and cannot be
    // clicked.
    panel.OnNextClick();
    runner().Advance(0.5);
    EXPECT_FALSE(Manager().IsLevelTransitionStarted());
    ads_->Answer(true);
    EXPECT_EQ(GameData::Inst().GetCoins(), coinsBefore + 200) << "150 more, credited at once";
    runner().Advance(1.2);
    EXPECT_FALSE(Manager().IsLevelTransitionStarted()) << "the label still counts";
    // The coins, 50 for the win and 150 from the wheel, are in the balance as soon as the ad is
    // answered. The label counts up afterwards and the transition waits for it, so the label's
    // final text can be read only from here on.
    ASSERT_TRUE(runner().RunUntil([&] { return Manager().IsLevelTransitionStarted(); }, 300));
    EXPECT_EQ(panel.labelRewardAmount->text(), "<b>+200</b>") << "the label counted 50 up to 200";
    EXPECT_EQ(GameData::Inst().GetCoins(), coinsBefore + 200);
}

TEST_F(LevelInterfaceTest, AFailedRouletteAdSwingsOnAndTheSkipCollectsThePlainReward) {
    Start(R"({"winRouletteStartLevel": 1, "winRouletteLevelInterval": 1})");
    ads_->earned = false;
    game::WinPanelNormalMode& panel = *Ui().winPanelNormalMode.Get();
    game::WinPanelRoulette& wheel = *panel.roulette.Get();
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsRewardShown(); }, 600));
    runner().Advance(0.6);
    const int coins = GameData::Inst().GetCoins();
    // The failed ad is answered within the click, so by the next line the wheel is already free to
    // swing again.
    Click(*wheel.ClaimRouletteButton->GetButton());
    EXPECT_FALSE(wheel.Stopped);
    EXPECT_EQ(GameData::Inst().GetCoins(), coins);
    const float angle = wheel.Pointer->localEulerAngles().z;
    runner().Advance(0.3);
    EXPECT_NE(wheel.Pointer->localEulerAngles().z, angle) << "the pointer swings on";
    Click(*wheel.SkipButton.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return Manager().IsLevelTransitionStarted(); }, 120));
    EXPECT_EQ(GameData::Inst().GetCoins(), coins);
}

TEST_F(LevelInterfaceTest, WithoutARewardedAdThePointerStandsStill) {
    Start(R"({"winRouletteStartLevel": 1, "winRouletteLevelInterval": 1})");
    // Withdrawn after Start, which installs a new ad double, and before the win, so the roulette
    // opens at a time when no rewarded ad can be had.
    ads_->rewardedReady = false;
    game::WinPanelNormalMode& panel = *Ui().winPanelNormalMode.Get();
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsRewardShown(); }, 600));
    runner().Advance(0.2);
    const float angle = panel.roulette->Pointer->localEulerAngles().z;
    runner().Advance(0.5);
    EXPECT_FLOAT_EQ(panel.roulette->Pointer->localEulerAngles().z, angle);
}

// --------------------------------------------------------------------------------- tutorials

TEST_F(LevelInterfaceTest, TheFirstMoveTutorialLeadsTheFirstDrops) {
    for (const int steps : {1, 2}) {
        SCOPED_TRACE(steps);
        // Has to be set before Start, because the tutorial takes hold while the level loads.
        firstMoveTutorial = true;
        Start(R"({"tutorSteps": )" + std::to_string(steps) + "}", 0);
        game::UniversalTutor& tutor = *Ui().universalTutor.Get();
        game::TutorArm& arm = *tutor.tutorArm.Get();
        ASSERT_EQ(tutor.ActiveCell(), game::UniversalTutor::FirstTutorCell);
        runner().Advance(0.7);
        EXPECT_TRUE(arm.IsShown());
        EXPECT_GT(arm.Alpha(), 0) << "the hand fades in after half a second";
        // A drop elsewhere is refused and the step stays.
        Drag(0, {1, 1});
        Release();
        runner().Advance(0.5);
        EXPECT_EQ(Session().GetTilesPlaced(), 0);
        EXPECT_TRUE(arm.IsShown());
        Drop(0, {1, 2});
        EXPECT_EQ(Session().GetTilesPlaced(), 1);
        // The cell refused in the first step, (1, 1), is the one the second step asks for. After
        // the last configured step the active cell and the hand are both gone, so with one step a
        // single drop ends the tutorial.
        if (steps == 2) {
            EXPECT_EQ(tutor.ActiveCell(), game::UniversalTutor::SecondTutorCell);
            Drop(0, {1, 1});
            EXPECT_EQ(Session().GetTilesPlaced(), 2);
        }
        EXPECT_FALSE(tutor.ActiveCell().has_value());
        EXPECT_FALSE(arm.IsShown());
    }
}

TEST_F(LevelInterfaceTest, OnlyTheFirstCampaignLevelShowsTheHand) {
    firstMoveTutorial = true;
    // The flag is on, but index 1 is the second level. A first drop on (1, 1), which the tutorial
    // refuses, is taken here.
    Start("{}", 1);
    EXPECT_FALSE(Ui().universalTutor->ActiveCell().has_value());
    Drop(0, {1, 1});
    EXPECT_EQ(Session().GetTilesPlaced(), 1);
}

TEST_F(LevelInterfaceTest, TheLogicTileTutorialArmsOnlyWhereTheLevelHasOne) {
    constexpr std::string_view withTutor = R"(#Board
0,0,0
0_1,0,0_2
#BoardTiles
1
0

2
1
#ForcedTiles
0

1

3
#Targets
0=3
#LogicTileTutor
Type=4
TargetX=1
TargetY=0
#Settings
MaxColors=6
Seed=7
)";
    struct Case {
        const char* config;
        std::string_view level;
        bool shown;
    };
    // Two conditions must hold together: the config enables logic tiles and the level has a
    // LogicTileTutor section. The second and third cases each take one of them away.
    for (const Case c : {Case{R"({"logicTilesEnabled": true})", withTutor, true},
                         Case{R"({"logicTilesEnabled": false})", withTutor, false},
                         Case{R"({"logicTilesEnabled": true})", kSmallLevel, false}}) {
        SCOPED_TRACE(c.config);
        Start(c.config, 4, c.level);
        game::LogicTileTutor& tutor = *Ui().logicTileTutor.Get();
        EXPECT_EQ(tutor.IsActive(), c.shown);
        auto& slots = Board().GetBoard().GetTilesPickupArea().GetActiveSlots();
        // The second slot is read only when there is one; a missing or an empty slot both count as
        // no logic tile.
        const auto* tile = slots.size() > 1 ? slots[1].GetMovableTile() : nullptr;
        const bool logicInSlot = tile != nullptr && tile->GetTileType() == game::MovableTileType::Logic;
        EXPECT_EQ(logicInSlot, c.shown);
        if (c.shown) {
            EXPECT_TRUE(slots[0].GetMovableTile()->IsPickupBlocked()) << "only the second slot is picked up";
            runner().Advance(0.7);
            EXPECT_TRUE(tutor.tutorArm->IsShown());
        }
    }
}

// ---------------------------------------------------------------------------------- ad break

TEST_F(LevelInterfaceTest, TheAdBreakWaitsItsTimeAndTheRightMoment) {
    constexpr const char* config = R"({"adsConfig": {"adBreakStartLevel": 20}, "enableInterstitials": true})";
    // Tries the limit from both sides: index 18 is level 19, index 19 is level 20, the configured
    // start.
    Start(config, 18);
    EXPECT_FALSE(Ui().GetAdBreakPanel()->enabled()) << "level 19 is below the start";
    Start(config, 19);
    game::AdBreakPanel& panel = *Ui().GetAdBreakPanel();
    ASSERT_TRUE(panel.enabled());
    EXPECT_NEAR(panel.TimeToBreak(), 30, 0.1);
    // Nothing collected yet: the first attempt waits another 100 s.
    runner().Advance(30.1);
    EXPECT_FALSE(panel.IsBreakShown());
    EXPECT_NEAR(panel.TimeToBreak(), 100, 0.2);
    Drop(0, {1, 1});  // three of the five target parts
    // A finger on the screen at the attempt puts it off 5 s.
    const Vector2 empty = Screen(CellWorld({1, 2}));
    Pointer(PointerPhase::Down, empty);
    // The finger goes down while most of the 100 s are still to run and stays down. What puts the
    // break off is that it is down when the countdown ends.
    ASSERT_TRUE(AwaitAttempt(panel));
    EXPECT_FALSE(panel.IsBreakShown());
    EXPECT_NEAR(panel.TimeToBreak(), 5, 0.1);
    Pointer(PointerPhase::Up, empty);
    // No interstitial ready: every 5 s again.
    ads_->interstitialReady = false;
    ASSERT_TRUE(AwaitAttempt(panel));
    EXPECT_FALSE(panel.IsBreakShown());
    EXPECT_NEAR(panel.TimeToBreak(), 5, 0.1);
    ads_->interstitialReady = true;
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsBreakShown(); }, 400));
    // The overlay comes first and the ad later: nothing has been requested when the break appears,
    // and one interstitial has after 1.6 s. At 3.1 s the next countdown already runs from 10, and
    // by 3.7 s the overlay is gone.
    EXPECT_TRUE(ads_->interstitials.empty());
    runner().Advance(1.6);
    EXPECT_EQ(ads_->interstitials, std::vector<std::string>{"ad_interstitial_ad_break"});
    runner().Advance(1.5);
    EXPECT_NEAR(panel.TimeToBreak(), 10, 0.2) << "the next wait starts as the overlay goes";
    runner().Advance(0.6);
    EXPECT_FALSE(panel.IsBreakShown());
}

TEST_F(LevelInterfaceTest, NoAdBreakForPlayersWithoutAdsOrWithANegativeStart) {
    // The purchase goes into beforeLoad because the panel's state is settled by the time the level
    // has loaded. A start of 1 would otherwise allow breaks at level 5. In the second run -1
    // switches them off; read as a plain lower limit it would allow them at any level.
    Start(R"({"adsConfig": {"adBreakStartLevel": 1}})", 4, kSmallLevel,
          [] { GameData::Inst().NoAdsPurchased(); });
    EXPECT_FALSE(Ui().GetAdBreakPanel()->enabled());
    Start(R"({"adsConfig": {"adBreakStartLevel": -1}})");
    EXPECT_FALSE(Ui().GetAdBreakPanel()->enabled());
}

// ---------------------------------------------------------------------- targets, combo, streak

TEST_F(LevelInterfaceTest, TheAnyColourCounterCountsPartsCollectedWithAColoursLast) {
    SetUpScenes();
    Load(R"(#Board
0,0,0
0_1,0,0_2
#BoardTiles
1
0

2
0
#ForcedTiles
0

3
#Targets
0=1
-1=4
#Settings
MaxColors=6
Seed=7
)");
    game::LevelTargetsWidget& strip = *Ui().GetGamePanel()->GetLevelTargetsWidget();
    // A part flies to its colour's counter, else to the any-colour one.
    EXPECT_EQ(strip.ObtainTargetPartFlightTarget(0).colorId, 0);
    EXPECT_EQ(strip.ObtainTargetPartFlightTarget(4).colorId, -1);
    Drop(0, {1, 0});
    runner().Advance(1.5);  // the collected parts have flown to their counters
    // Three parts of colour 0 are collected. That colour's own counter needs one and stops at 0,
    // while the any-colour counter takes all three, including the one the other counted: 4 - 3 =
    // 1, shown as 3 of 4.
    ASSERT_EQ(strip.Targets().size(), 2u);
    EXPECT_EQ(strip.Targets()[0].amount, 0);
    EXPECT_EQ(strip.Targets()[1].amount, 1);
    EXPECT_EQ(strip.Targets()[1].labelAmount->text(), "<b>3/4</b>");
}

TEST_F(LevelInterfaceTest, ACounterCountsAndTicksOnlyOnceItsPartsHaveLandedOnIt) {
    SetUpScenes();
    Load(kSmallLevel);
    game::LevelTargetsWidget& strip = *Ui().GetGamePanel()->GetLevelTargetsWidget();
    ASSERT_EQ(strip.Targets()[0].amount, 3);
    Drag(0, {1, 1});
    Release();
    // Two counts run apart here: the watcher drops the target when the merge happens, the strip
    // when the flying parts arrive. The test looks at the frames in between, where the watcher is
    // done and the strip still shows 3.
    const game::LevelCompletionWatcher& watcher = *Manager().Watcher();
    ASSERT_TRUE(runner().RunUntil([&] { return !watcher.HasRemainingTarget(0); }, 120))
        << "the three 0s merge";
    runner().Step();
    EXPECT_EQ(strip.Targets()[0].amount, 3) << "the parts are on their way";
    EXPECT_FALSE(strip.Targets()[0].imgCompleted->activeSelf());
    const auto& parts = Manager().GetBoard()->DetachedBlomps();
    ASSERT_TRUE(std::any_of(parts.begin(), parts.end(),
                            [](const auto& part) { return part->FlyTarget().has_value(); }));
    ASSERT_TRUE(runner().RunUntil([&] { return strip.Targets()[0].amount == 0; }, 120));
    EXPECT_TRUE(strip.Targets()[0].imgCompleted->activeSelf());
    // DestroyEndsAt is the board time at which a part's flight is over. With the counter at 0, no
    // part of colour 0 may have an end that still lies ahead of the board's clock.
    EXPECT_TRUE(std::none_of(parts.begin(), parts.end(), [&](const auto& part) {
        return part->GetId() == 0 && part->DestroyEndsAt() > Board().Now();
    })) << "not before the last of them has landed";
}

TEST_F(LevelInterfaceTest, AStripWithoutThePartsCounterOrAnAnyColourOneHasNoTarget) {
    SetUpScenes();
    // A strip of colour 1 only, out of step with a board that still counts colour 0.
    Load(kSmallLevel);
    game::LevelTargetsWidget& small = *Ui().GetGamePanel()->GetLevelTargetsWidget();
    game::LevelInfo onlyOnes = game::GameManager::Instance()->GetCurrentLevelInfo();
    onlyOnes.TargetsInfo.GetTargets().erase(onlyOnes.TargetsInfo.GetTargets().begin());
    small.Init(onlyOnes, false);
    // Caught by hand so that the text can be compared too; ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        (void)small.ObtainTargetPartFlightTarget(4);
        ADD_FAILURE() << "no counter for 4 and none for any colour";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "No target for id: 4");
    }
    // Asked through the board, the same gap gives an empty result and one logged exception, and
    // nothing is thrown at the caller. Colour 1, which the strip still has, gets a point as usual.
    EXPECT_EQ(Board().TargetCounterPoint(0), std::nullopt) << "the board's question is answered, not thrown";
    EXPECT_EQ(CountLogged(engine::LogType::Exception, "No target for id: 0"), 1);
    EXPECT_TRUE(Board().TargetCounterPoint(1).has_value());
}

TEST_F(LevelInterfaceTest, ACascadeFromItsThirdPhasePaysOneCoinLessThanItsMultiplier) {
    SetUpScenes();
    Load(kSmallLevel);
    game::ComboWidget& combo = *Ui().GetGamePanel()->GetComboWidget();
    const int coins = GameData::Inst().GetCoins();
    // A turn that stops at its second phase shows and pays nothing.
    Session().OnMergePhaseStarted(0);
    Session().OnMergePhaseStarted(1);
    Session().OnMergePhaseCompleted();
    EXPECT_FALSE(combo.IsComboInProcess());
    EXPECT_EQ(GameData::Inst().GetCoins(), coins);
    // The phase events are sent by hand, without a merge on the board. Phases count from 0, so 0
    // to 3 are four in all and read as x4; completing them adds 2 coins and ends the combo.
    for (int phase = 0; phase < 4; ++phase) {
        Session().OnMergePhaseStarted(phase);
    }
    EXPECT_TRUE(combo.IsComboInProcess());
    EXPECT_EQ(combo.labelComboValue->text(), "<b>x4</b>");
    Session().OnMergePhaseCompleted();
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 2);
    EXPECT_FALSE(combo.IsComboInProcess());
    // A turn of rockets from outside shows no combo.
    Session().SuppressCombo = true;
    Session().OnMergePhaseStarted(2);
    EXPECT_FALSE(combo.IsComboInProcess());
}

TEST_F(LevelInterfaceTest, TheStreakBadgeFliesAtTheLevelsStartOnlyWithAStreak) {
    struct Case {
        int streak;
        bool unlocked;
        bool shown;
        bool flies;
    };
    for (const Case c :
         {Case{0, true, true, false}, Case{2, true, true, true}, Case{2, false, false, false}}) {
        SCOPED_TRACE(c.streak);
        Start(c.unlocked ? R"({"winstreakUnlockLevel": 1})" : R"({"winstreakUnlockLevel": 99})", 4,
              kSmallLevel, [&] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(c.streak); });
        game::WinstreakWidget& badge = *Ui().GetGamePanel()->GetWinstreakWidget();
        EXPECT_EQ(badge.gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(badge.StatusText->text(), "<b>" + std::to_string(c.streak) + "/3</b>");
        }
        // The left side is also true for a hidden badge, so one line covers the three cases. A
        // shown badge with streak 0 has finished its start by now, and one with streak 2 is still
        // busy.
        EXPECT_EQ(badge.IsStartShown() || !c.shown, !c.flies) << "a level-0 streak completes at once";
        if (c.flies) {
            // Read before the flight moves the badge. A second later it is enlarged and the start
            // queue is still waiting for it; when the queue is done it must be back at this x.
            const Vector3 home = badge.transform().position();
            runner().Advance(1.0);
            EXPECT_GT(badge.transform().localScale().x, 1.3f);
            EXPECT_FALSE(Ui().IsLevelStartQueueDone());
            ASSERT_TRUE(runner().RunUntil([&] { return Ui().IsLevelStartQueueDone(); }, 300));
            EXPECT_NEAR(badge.transform().position().x, home.x, 0.5f);
        }
    }
}

TEST_F(LevelInterfaceTest, SparksFollowTheStreakBadgeWhileItFliesAndGoASecondAfterItIsBack) {
    for (const int streak : {0, 2}) {
        SCOPED_TRACE(streak);
        Start(R"({"winstreakUnlockLevel": 1})", 4, kSmallLevel,
              [&] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(streak); });
        game::WinstreakTrailParticles& trail = *Ui().winstreakTrailParticles.Get();
        game::WinstreakWidget& badge = *Ui().GetGamePanel()->GetWinstreakWidget();
        ASSERT_EQ(badge.trail.Get(), &trail) << "handed in by the level interface";
        if (streak == 0) {
            runner().Advance(3);
            EXPECT_FALSE(trail.gameObject().activeSelf()) << "no flight, no sparks";
            continue;
        }
        EXPECT_TRUE(trail.gameObject().activeSelf());
        const engine::Camera& camera = *engine::Camera::main();
        int sparks = 0;
        float farthest = 0;
        // The condition doubles as a probe that runs while waiting: it checks the trail's depth,
        // keeps the largest distance and spark count seen, and ends the wait once the start queue
        // is done.
        ASSERT_TRUE(runner().RunUntil(
            [&] {
                // On the plane in front of the board, under the badge's middle.
                const Vector3 at = trail.transform().position();
                EXPECT_NEAR(at.z, game::WinstreakTrailParticles::kPlaneZ, 1e-3f);
                const Vector3 screen = camera.WorldToScreenPoint(at);
                const Vector2 centre = engine::ui::RectOf(badge.transform())->screenRect().center();
                // Compared in screen coordinates, because the badge belongs to the interface and
                // the trail lies in the world on a plane of its own; their world positions need
                // not match.
                farthest = std::max(farthest, (Vector2{screen.x, screen.y} - centre).Magnitude());
                sparks = std::max(sparks, trail.sparks->particleCount());
                return Ui().IsLevelStartQueueDone();
            },
            300));
        EXPECT_LT(farthest, 1.0f);
        EXPECT_GT(sparks, 10) << "a line of sparks along the flight";
        EXPECT_TRUE(trail.gameObject().activeSelf());
        // The trail object outlives the badge's return by about a second: still active at 0.9 s,
        // though its particles have died out, and inactive at 1.1 s.
        runner().Advance(0.9);
        EXPECT_TRUE(trail.gameObject().activeSelf());
        EXPECT_EQ(trail.sparks->particleCount(), 0) << "a badge at rest leaves none";
        runner().Advance(0.2);
        EXPECT_FALSE(trail.gameObject().activeSelf());
    }
}

// Six single-part tiles of colours 2 to 4 with no two side by side, and a target colour the board
// does not hold: rockets take whole tiles off and nothing merges or wins.
constexpr std::string_view kRocketLevel = R"(#Board
0_1,0,0_2,0
0,0_3,0,0_4
0_5,0,0_6,0
#BoardTiles
1
2

2
3

3
4

4
2

5
3

6
4
#ForcedTiles
0

1
#Targets
0=3
#Settings
MaxColors=6
Seed=7
)";

// What the test saw of each rocket launched from outside the board, frame by frame.
struct SeenRocket {
    // Serves only to recognise a rocket from one frame to the next. The board drops rockets from
    // its list when they are done, so this must not be dereferenced later.
    const game::RocketEntity* rocket = nullptr;
    // True for a rocket without a launch effect, which is how the tests tell a skill's rockets
    // from the streak's.
    bool skill = false;
    // Board time, as is the next field; -1 means it has not happened yet.
    double launchedAt = -1;
    double explodedAt = -1;
};

// Runs the launches at a level's start to their end and keeps a record of each rocket, because the
// board no longer lists a rocket once it is done and could not be asked about it afterwards.
class LevelStartRocketsTest : public LevelInterfaceTest {
  protected:
    // Steps until the board takes input again with no launch waiting, noting every rocket.
    bool RunLaunchesOut(int maxFrames = 900) {
        return runner().RunUntil(
            [&] {
                // Noted before the exit test, so the last frame is recorded as well. The long
                // condition is needed because the board can look free between the streak's launch
                // and a skill launch that is still waiting its turn.
                Note();
                const game::WinstreakRocketGroup& group = *Manager().GetWinstreakRocketGroup();
                return Session().State == GameState::PlayerInput && !Board().HasFigureInProcess() &&
                       !group.IsStreakLaunchPending() && !group.IsSkillLaunchWaiting() &&
                       Board().Effects().Rockets().empty();
            },
            maxFrames);
    }
    // Adds rockets not seen before and refreshes the times of the listed ones. A rocket that has
    // left the list keeps what was noted last, so this has to run on each frame or a short-lived
    // state is missed.
    void Note() {
        for (const auto& rocket : Board().Effects().Rockets()) {
            auto found = std::find_if(seen.begin(), seen.end(),
                                      [&](const SeenRocket& r) { return r.rocket == rocket.get(); });
            if (found == seen.end()) {
                // push_back may move the vector's storage and invalidate the iterator, so it is
                // taken again from the end.
                seen.push_back({rocket.get(), !rocket->ShowsLaunchEffect()});
                found = seen.end() - 1;
            }
            if (const auto at = rocket->LaunchedAt()) {
                found->launchedAt = *at;
            }
            if (const auto at = rocket->ExplodedAt()) {
                found->explodedAt = *at;
            }
        }
    }
    int FilledCells() {
        int filled = 0;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                filled += State(x, y).IsFilled() ? 1 : 0;
            }
        }
        return filled;
    }
    // The default interval of 10 moves keeps the move-driven launch out of tests that look only at
    // the level's start.
    static std::unique_ptr<game::Skill> Rockets(int count, int starting, int interval = 10) {
        auto skill = std::make_unique<game::SkillRockets>();
        skill->RocketCount = count;
        skill->StartingRocketCount = starting;
        skill->movesInterval = interval;
        skill->WidgetIcon = "rockets";
        return skill;
    }

    std::vector<SeenRocket> seen;
};

TEST_F(LevelStartRocketsTest, EachStreakLevelLaunchesItsRocketsAtTheBestPartsSideBySide) {
    constexpr double kFrame = 1.0 / 60;
    struct Case {
        int streak;
        double wait;
        std::vector<float> offsets;
    };
    // One streak level gives two rockets, two and three give four. The third waits 0.4 s longer,
    // 1.3 s against 0.9 s. The offsets are 0.4 apart and lie evenly about zero.
    const Case cases[] = {
        {1, 0.9, {-0.2f, 0.2f}},
        {2, 0.9, {-0.6f, -0.2f, 0.2f, 0.6f}},
        {3, 1.3, {-0.6f, -0.2f, 0.2f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        Start(R"({"winstreakUnlockLevel": 1})", 4, kRocketLevel,
              [&] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(c.streak); });
        const double start = Board().Now();
        const int count = static_cast<int>(c.offsets.size());
        EXPECT_EQ(Manager().GetWinstreakRocketGroup()->RocketsCount(), count);
        EXPECT_EQ(Session().State, GameState::TurnAnimation) << "the board is held for the launch";
        const auto expected = game::RocketTargetSearchUtil::TryFindTargetsForWinstreakRocket(Board(), count);
        ASSERT_EQ(static_cast<int>(expected.size()), count);
        // The targets were found by the same search the launch is held to, while the board is held
        // and cannot change. Their cells are copied out as coordinates because the parts
        // themselves are gone after the hits.
        std::vector<GridPos> hitCells;
        for (const game::BlompEntity* part : expected) {
            hitCells.push_back({part->GetTile()->GetCellX(), part->GetTile()->GetCellY()});
        }
        ASSERT_TRUE(runner().RunUntil([&] { return !Board().Effects().Rockets().empty(); }, 200));
        // A wait ends on the first frame at or after its time, so it can be up to a frame late;
        // the other half frame is slack.
        EXPECT_NEAR(Board().Now() - start, c.wait, 1.5 * kFrame);
        const auto& rockets = Board().Effects().Rockets();
        ASSERT_EQ(static_cast<int>(rockets.size()), count);
        const Vector3 icon = Ui().GetGamePanel()->GetWinstreakWidget()->GetIconWorldPosition();
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(rockets[static_cast<std::size_t>(i)]->GetTarget(),
                      expected[static_cast<std::size_t>(i)]);
        }
        const game::RocketEntity& last = *rockets.back();
        ASSERT_TRUE(runner().RunUntil([&] { return last.LaunchedAt().has_value(); }, 120));
        // Set 0.2 s before the first launch, so that the first pass of the loop meets the spacing
        // check without a special case.
        double previous = *rockets.front()->LaunchedAt() - 0.2;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const game::RocketEntity& rocket = *rockets[static_cast<std::size_t>(i)];
            const double at = *rocket.LaunchedAt();
            // 0.2 s apart, give or take the frame the wait ends on.
            EXPECT_GE(at - previous, 0.2 - 1e-6);
            EXPECT_LE(at - previous, 0.2 + 1.5 * kFrame);
            previous = at;
            const Vector3 from = rocket.WorldPositionAt(at);
            EXPECT_NEAR(from.x, icon.x, 1e-3f);
            EXPECT_NEAR(from.y, icon.y, 1e-3f);
            // A rocket's position can be asked for any time. Between its launch and the end of the
            // lift it rises by 0.8 and moves sideways by its own offset, so rockets that all start
            // at the badge's icon end up side by side.
            const Vector3 shift = rocket.WorldPositionAt(at + game::RocketEntity::kLiftDuration) - from;
            EXPECT_NEAR(shift.x, c.offsets[static_cast<std::size_t>(i)], 1e-3f);
            EXPECT_NEAR(shift.y, 0.8f, 1e-3f);
            EXPECT_TRUE(rocket.ShowsLaunchEffect());
        }
        ASSERT_TRUE(RunLaunchesOut());
        for (const GridPos cell : hitCells) {
            EXPECT_TRUE(State(cell.x, cell.y).IsFree()) << cell.x << "," << cell.y;
        }
        // No two tiles touch, so each rocket takes one whole tile and no merge changes the count:
        // 6 - 2 = 4 for the first streak level, 6 - 4 = 2 for the others.
        EXPECT_EQ(FilledCells(), 6 - count);
    }
}

TEST_F(LevelStartRocketsTest,
       AtTheTopOfTheStreakTheFirstTrayFiguresCarryDoubleRocketsThatFlyInBeforeTheLaunch) {
    constexpr double kFrame = 1.0 / 60;
    Start(R"({"winstreakUnlockLevel": 1})", 4, kRocketLevel,
          [] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(3); });
    const double start = Board().Now();
    auto& slots = Board().GetBoard().GetTilesPickupArea().GetActiveSlots();
    std::vector<game::RocketGroup*> groups;
    for (auto& slot : slots) {
        auto* figure = dynamic_cast<game::MovableTileEntity*>(slot.GetMovableTile());
        ASSERT_NE(figure, nullptr);
        for (const auto& linked : figure->GetTileEntities()) {
            const game::RocketGroup* found = nullptr;
            // One part of each tile must carry the group: a second one trips the check inside the
            // loop, and none at all trips the ASSERT after it.
            for (const auto& [id, part] : linked.TileEntity->GetUniqueBlomps()) {
                if (const auto* group = dynamic_cast<const game::RocketGroup*>(part->GetAttachedEntity())) {
                    EXPECT_EQ(found, nullptr) << "one group per tile";
                    found = group;
                    groups.push_back(const_cast<game::RocketGroup*>(group));
                }
            }
            ASSERT_NE(found, nullptr) << "every tile of the first figures";
            EXPECT_EQ(found->GetType(), game::RocketBoosterType::Double);
        }
    }
    const auto& kept = Session().GetRocketGroupsSpawnedOnTilesByWinStreak();
    ASSERT_EQ(kept.size(), groups.size());
    // The session must list the same groups in the order of this walk, slot by slot and tile by
    // tile.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(kept[g].Get(), groups[g]);
        EXPECT_TRUE(groups[g]->RocketsHidden() || !groups[g]->GetRocket(0).IsShownAt(start))
            << "not seen until the launch flies them in";
    }
    // Frame by frame until the streak's own rockets appear: when each tray rocket is first seen,
    // where, and where the badge's icon is then (flying to the middle of the screen by then).
    struct Seen {
        double at = -1;
        Vector3 from;
        Vector3 icon;
    };
    // Two entries for each group, one per rocket of a Double. A time of -1 marks a rocket not seen
    // yet, so each entry is filled once, on the first frame that shows it.
    std::vector<std::vector<Seen>> shown(groups.size(), std::vector<Seen>(2));
    const game::WinstreakWidget& badge = *Ui().GetGamePanel()->GetWinstreakWidget();
    ASSERT_TRUE(runner().RunUntil(
        [&] {
            const double now = Board().Now();
            for (std::size_t g = 0; g < groups.size(); ++g) {
                for (std::size_t i = 0; i < 2; ++i) {
                    const game::RocketEntity& rocket = groups[g]->GetRocket(i);
                    if (shown[g][i].at < 0 && !groups[g]->RocketsHidden() && rocket.IsShownAt(now)) {
                        shown[g][i] = {now, rocket.WorldPositionAt(now), badge.GetIconWorldPosition()};
                    }
                }
            }
            return !Board().Effects().Rockets().empty();
        },
        200));
    EXPECT_NEAR(Board().Now() - start, 1.3, 1.5 * kFrame);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "group " << g << " rocket " << i);
            const Seen& seen = shown[g][i];
            // The first rocket of each pair sets off at 0.75 s and the second at 1.0 s, the same
            // for all groups.
            EXPECT_NEAR(seen.at - start, 0.75 + 0.25 * static_cast<double>(i), 1.5 * kFrame);
            // Within the badge's move of one frame.
            EXPECT_NEAR(seen.from.x, seen.icon.x, 0.1f);
            EXPECT_NEAR(seen.from.y, seen.icon.y, 0.1f);
            const game::RocketEntity& rocket = groups[g]->GetRocket(i);
            // Sampled halfway through and at the end of the 0.4 s flight. An ease that is
            // symmetrical in and out is exactly halfway at half time, so the middle must be the
            // mean of the two ends.
            const Vector3 middle = rocket.WorldPositionAt(seen.at + 0.2);
            const Vector3 home = rocket.WorldPositionAt(seen.at + 0.4);
            EXPECT_NEAR(middle.x, (seen.from.x + home.x) / 2, 1e-3f) << "eased in and out over 0.4 s";
            EXPECT_NEAR(middle.y, (seen.from.y + home.y) / 2, 1e-3f);
        }
    }
    ASSERT_TRUE(RunLaunchesOut());
    // This is the fixture's list again, filled by RunLaunchesOut; the loop above had a local of
    // the same name.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const SeenRocket& r) { return r.explodedAt >= 0; }),
              4)
        << "then the streak's four rockets hit";
    for (game::RocketGroup* group : groups) {
        EXPECT_FALSE(group->RocketsHidden());
        for (std::size_t i = 0; i < group->Count(); ++i) {
            const game::RocketEntity& rocket = group->GetRocket(i);
            EXPECT_EQ(rocket.GetPhase(), game::RocketEntity::Phase::Idle) << "they ride on their figure";
            const Vector3 part = group->AnchorAt(Board().Now());
            const Vector3 at = rocket.WorldPositionAt(Board().Now());
            EXPECT_NEAR(at.x, part.x, 0.2f) << "back on its part";
            EXPECT_NEAR(at.y, part.y, 0.2f);
        }
    }
}

TEST_F(LevelStartRocketsTest, AtTheTopOfTheStreakAComboDoubleRocketsSecondFliesInFromTheBadge) {
    Start(R"({"winstreakUnlockLevel": 1})", 4, kRocketLevel,
          [] { GameData::Inst().GetWinstreakData().ForceSetWinStreak(3); });
    ASSERT_TRUE(RunLaunchesOut());
    // Waits until the badge is at rest as well, so that the icon position read once below still
    // holds for the later samples.
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().IsLevelStartQueueDone(); }, 300));
    std::vector<game::BlompEntity*> parts;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (State(x, y).IsFilled()) {
                parts.push_back(State(x, y).GetTile()->GetUniqueBlomps().begin()->second.get());
            }
        }
    }
    // Six tiles less the streak's four rockets leave two, one part for each pass of the loop
    // below.
    ASSERT_EQ(parts.size(), 2u);
    const Vector3 icon = Ui().GetGamePanel()->GetWinstreakWidget()->GetIconWorldPosition();
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated);
        game::RocketGroup* group = parts[animated ? 1 : 0]->ActivateRocketBooster(
            game::RocketBoosterType::Double, Board(), nullptr, animated);
        ASSERT_NE(group, nullptr);
        const double now = Board().Now();
        const game::RocketEntity& first = group->GetRocket(0);
        const game::RocketEntity& second = group->GetRocket(1);
        // Five seconds on is well past the flight, so this is the second rocket's resting place on
        // its part.
        const Vector3 place = second.WorldPositionAt(now + 5);
        EXPECT_TRUE(first.IsShownAt(now)) << "the first rocket never moves";
        if (!animated) {
            EXPECT_TRUE(second.IsShownAt(now));
            EXPECT_NEAR(second.WorldPositionAt(now).x, place.x, 1e-4f);
            EXPECT_FALSE(second.ShowsComboTrailAt(now));
            continue;
        }
        // The second rocket stays hidden for 0.4 s, then appears at the icon and reaches its place
        // at 0.9 s, a flight of half a second.
        EXPECT_FALSE(second.IsShownAt(now + 0.39));
        const Vector3 start = second.WorldPositionAt(now + 0.4);
        EXPECT_NEAR(start.x, icon.x, 1e-3f);
        EXPECT_NEAR(start.y, icon.y, 1e-3f);
        const Vector3 landed = second.WorldPositionAt(now + 0.9);
        EXPECT_NEAR(landed.x, place.x, 1e-4f);
        EXPECT_NEAR(landed.y, place.y, 1e-4f);
        // From the activation the three waits end at 0.5, 2.3 and 2.6 s. Landing at 0.9 s plus 1.6
        // s of trail makes 2.5 s, so the trail is on at the first two and off at the third.
        runner().Advance(0.5);
        EXPECT_TRUE(second.ShowsComboTrailAt(Board().Now())) << "its trail on as it leaves the badge";
        runner().Advance(1.8);
        EXPECT_TRUE(second.ShowsComboTrailAt(Board().Now())) << "and again as it lands";
        runner().Advance(0.3);
        EXPECT_FALSE(second.ShowsComboTrailAt(Board().Now())) << "1.6 s after landing";
    }
}

TEST_F(LevelStartRocketsTest, BelowTheTopOfTheStreakOrInAChallengeTheTrayHasNoRockets) {
    struct Case {
        const char* name;
        int streak;
        bool challenge;
    };
    // The challenge case has the top streak of 3, which gives tray rockets in a campaign level, so
    // the challenge mode alone accounts for their absence.
    for (const Case c :
         {Case{"StreakOne", 1, false}, Case{"StreakTwo", 2, false}, Case{"Challenge", 3, true}}) {
        SCOPED_TRACE(c.name);
        Start(R"({"winstreakUnlockLevel": 1})", 4, kRocketLevel, [&] {
            GameData::Inst().GetWinstreakData().ForceSetWinStreak(c.streak);
            if (c.challenge) {
                game::ChallengeEventData::ChallengeModeForNextLaunch = 0;
            }
        });
        EXPECT_TRUE(Session().GetRocketGroupsSpawnedOnTilesByWinStreak().empty());
        for (auto& slot : Board().GetBoard().GetTilesPickupArea().GetActiveSlots()) {
            auto* figure = dynamic_cast<game::MovableTileEntity*>(slot.GetMovableTile());
            ASSERT_NE(figure, nullptr);
            for (const auto& linked : figure->GetTileEntities()) {
                EXPECT_FALSE(linked.TileEntity->HasAttachments());
            }
        }
    }
}

TEST_F(LevelStartRocketsTest, AStreakAndARocketSkillAtTheStartBothLaunchTheSkillAfterTheStreak) {
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "skillsFromLevel": 1})");
    GameData::Inst().SetCurrentLevelIndex(4);
    GameData::Inst().GetSkillsData().LevelWon();
    GameData::Inst().GetWinstreakData().ForceSetWinStreak(1);
    std::vector<std::unique_ptr<game::Skill>> skills;
    // The recorded win puts the skill level at 1, so the second entry, with two starting rockets,
    // is the one in play. The streak of 1 brings two more of its own.
    skills.push_back(Rockets(2, 0));
    skills.push_back(Rockets(2, 2));
    LoadWithSkills(kRocketLevel, std::move(skills));
    const game::WinstreakRocketGroup& group = *Manager().GetWinstreakRocketGroup();
    EXPECT_TRUE(group.IsStreakLaunchPending());
    EXPECT_TRUE(group.IsSkillLaunchWaiting()) << "the skill waits for the streak's turn";
    ASSERT_TRUE(RunLaunchesOut());
    const auto streak = std::count_if(seen.begin(), seen.end(), [](const SeenRocket& r) { return !r.skill; });
    const auto skill = std::count_if(seen.begin(), seen.end(), [](const SeenRocket& r) { return r.skill; });
    EXPECT_EQ(streak, 2);
    EXPECT_EQ(skill, 2);
    // Keeps the latest streak hit and the earliest skill launch. If the second is greater than the
    // first, no skill rocket set off before the last streak rocket had hit.
    double streakHits = 0;
    double skillLaunch = 1e9;
    for (const SeenRocket& r : seen) {
        EXPECT_GE(r.explodedAt, 0) << "every rocket hits";
        if (r.skill) {
            skillLaunch = std::min(skillLaunch, r.launchedAt);
        } else {
            streakHits = std::max(streakHits, r.explodedAt);
        }
    }
    EXPECT_GT(skillLaunch, streakHits);
    // Two streak and two skill rockets each took a different tile: 6 - 4 = 2.
    EXPECT_EQ(FilledCells(), 2);
    EXPECT_EQ(Session().State, GameState::PlayerInput);
}

TEST_F(LevelStartRocketsTest, SkillRocketsBeyondTheTargetsEndTheirTurnAllTheSame) {
    // Six parts, then none: three to five rockets.
    struct Case {
        const char* name;
        int rockets;
        std::string_view level;
        int launched;
    };
    constexpr std::string_view empty = R"(#Board
0,0,0,0
0,0,0,0
0,0,0,0
#ForcedTiles
0

1
#Targets
0=3
#Settings
MaxColors=6
Seed=7
)";
    const Case cases[] = {
        {"ThreeOnSixParts", 3, kRocketLevel, 3},
        {"FiveOnSixParts", 5, kRocketLevel, 5},
        {"FourOnNoPart", 4, empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same teardown as in Start, repeated because the skill list must go in between the
        // scene and the level, and Start leaves no room for that.
        if (started_) {
            ResetGameState();
            Relaunch();
            game::BackButtonHandler::ResetForTests();
        }
        started_ = true;
        // The entries point at rockets of the previous run. A new rocket could get the same
        // address and be taken for an old one.
        seen.clear();
        SetUpScenes(R"({"winstreakUnlockLevel": 99, "skillsFromLevel": 1})");
        GameData::Inst().SetCurrentLevelIndex(4);
        GameData::Inst().GetSkillsData().LevelWon();
        std::vector<std::unique_ptr<game::Skill>> skills;
        skills.push_back(Rockets(2, 0));
        skills.push_back(Rockets(2, c.rockets));
        LoadWithSkills(c.level, std::move(skills));
        ASSERT_TRUE(RunLaunchesOut());
        // Without a part to aim at nothing is launched, but the skill's turn has to close all the
        // same. If it stayed open, the session would never return to PlayerInput and
        // RunLaunchesOut would time out.
        EXPECT_EQ(static_cast<int>(seen.size()), c.launched);
        for (const SeenRocket& r : seen) {
            EXPECT_TRUE(r.skill);
            EXPECT_GE(r.explodedAt, 0);
        }
        EXPECT_EQ(Session().State, GameState::PlayerInput);
        EXPECT_FALSE(Board().HasFigureInProcess());
    }
}

TEST_F(LevelStartRocketsTest, TheRowOfRocketsKeepsTheTableWhileItFitsAndCentresBeyond) {
    struct Case {
        int first;
        int count;
        std::vector<float> offsets;
    };
    // Each case gives the first place, the count and the expected offsets. The table has four
    // places, -0.6 to 0.6. While first + count is at most 4 it is used as it stands: first 0 with
    // two rockets takes -0.6 and -0.2. Beyond that, as with 1 + 4 = 5, the row is centred with the
    // same 0.4 spacing, so six rockets span -1.0 to 1.0.
    const Case cases[] = {
        {1, 2, {-0.2f, 0.2f}},
        {0, 2, {-0.6f, -0.2f}},
        {0, 4, {-0.6f, -0.2f, 0.2f, 0.6f}},
        // Four rockets from the inner place, or six: no room in the table.
        {1, 4, {-0.6f, -0.2f, 0.2f, 0.6f}},
        {0, 6, {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            EXPECT_NEAR(game::WinstreakRocketGroup::TakeOffOffset(c.first, i, c.count),
                        c.offsets[static_cast<std::size_t>(i)], 1e-5f)
                << c.first << " " << c.count << " " << i;
        }
    }
}

TEST_F(LevelInterfaceTest, TheFirstWinShowsTheStreakUnlockedAndTheFirstSkill) {
    Start(R"({"winstreakUnlockLevel": 1, "skillsFromLevel": 1})", 4, kSmallLevel);
    // Skills: the list is the designers'; here two hammers.
    game::WinstreakWidget& streak = *Ui().GetGamePanel()->GetWinstreakWidget();
    EXPECT_EQ(streak.DisplayedWinstreak(), 0);
    game::WinPanelNormalMode& panel = *Ui().winPanelNormalMode.Get();
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsShown(); }, 600));
    // The stored level has already risen when the panel appears. The badge is updated as part of
    // the win screen's sequence, so it is checked only after the reward is shown.
    EXPECT_EQ(GameData::Inst().GetWinstreakData().GetWinStreakLevel(), 1);
    ASSERT_TRUE(runner().RunUntil([&] { return panel.winstreakLabel->color().a > 0.5f; }, 120))
        << "the first streak level is announced";
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsRewardShown(); }, 600));
    EXPECT_EQ(streak.DisplayedWinstreak(), 1);
    EXPECT_EQ(streak.StatusText->text(), "<b>1/3</b>");
    EXPECT_TRUE(streak.WinstreakIcons[0]->activeSelf());
}

TEST_F(LevelInterfaceTest, TheWinScreenRevealsANewSkillLevel) {
    SetUpScenes(R"({"skillsFromLevel": 1})");
    GameData::Inst().SetCurrentLevelIndex(4);
    std::vector<std::unique_ptr<game::Skill>> skills;
    skills.push_back(Hammer(10));
    // The win raises the level to 1, the last entry of the list, so the badge reads max. Its text
    // and its interval must come from this entry: 0/7, not 0/10.
    skills.push_back(Hammer(7));
    skills.back()->UpgradeText = "A hammer every 7 moves";
    LoadWithSkills(kSmallLevel, std::move(skills));
    game::SkillDisplayWidget& badge = *Ui().GetGamePanel()->GetSkillDisplayWidget();
    EXPECT_FALSE(badge.gameObject().activeSelf()) << "skill level 0";
    game::WinPanelNormalMode& panel = *Ui().winPanelNormalMode.Get();
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    ASSERT_TRUE(runner().RunUntil([&] { return panel.IsRewardShown(); }, 900));
    EXPECT_EQ(GameData::Inst().GetSkillsData().GetSkillLevelUnclamped(), 1);
    EXPECT_TRUE(badge.gameObject().activeSelf());
    EXPECT_EQ(badge.SkillLevel(), 1);
    EXPECT_EQ(badge.LevelText->text(), "<b>max</b>") << "the last of two";
    EXPECT_EQ(badge.UpgradeText->text(), "<b>A hammer every 7 moves</b>");
    EXPECT_EQ(badge.ProgressText->text(), "<b>0/7</b>");
}

TEST_F(LevelInterfaceTest, TheRecordingHandPressesWithTheTilesAndTheCursorFollows) {
    SetUpScenes();
    Load(kSmallLevel);
    auto& hand = engine::ui::MakeRect(*Ui().propsRoot.Get(), "Hand", {100, 100})
                     .gameObject()
                     .AddComponent<game::CreoHandAnimation>();
    auto& cursor = engine().CreateGameObject("Cursor").AddComponent<game::CursorCreo>();
    cursor.zDist = -2;
    engine::ui::Text& label = engine::ui::MakeText(*Ui().propsRoot.Get(), "", {200, 80});
    auto& number = label.gameObject().AddComponent<game::CreoIQNum>();
    number.text = &label;
    // The label rounds and does not cut off: 141.6 reads 142.
    number.num = 141.6f;
    runner().Step();
    EXPECT_EQ(label.text(), "142");
    EXPECT_FALSE(hand.IsListening()) << "a second passes first";
    // The hand follows presses only after its first second, so the drag has to come later.
    runner().Advance(1.1);
    ASSERT_TRUE(hand.IsListening());
    Drag(0, {1, 1});
    EXPECT_TRUE(hand.IsDown());
    Release();
    EXPECT_FALSE(hand.IsDown());
    runner().Advance(1.5);
    // The depth passed in is the camera's distance from the plane z = 0, for example 10 for a
    // camera at z = -10, so the target lies on that plane under the last pointer position. The
    // cursor keeps its own depth, zDist, and is compared with the target in x and y only.
    const Vector3 target = engine::Camera::main()->ScreenToWorldPoint(
        {last_.x, last_.y, -engine::Camera::main()->transform().position().z});
    EXPECT_NEAR(cursor.transform().position().x, target.x, 0.05f);
    EXPECT_NEAR(cursor.transform().position().y, target.y, 0.05f);
    EXPECT_FLOAT_EQ(cursor.transform().position().z, -2);
}

}  // namespace
