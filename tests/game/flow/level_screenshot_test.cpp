/*
 * Brings the game's scenes to a chosen moment and has the camera draw each one to a PNG. The cases
 * compare no pixels: they only expect the number Shoot answers to be above 10000. A level case
 * first checks that the camera is ready, then sets up the scenes with its config, then fills the
 * shared game data, and only then loads the level, so that the level starts from that data. After
 * that it plays by drops and clicks, letting time pass before each shot. The icon sheet skips the
 * level and draws on a canvas of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/rocket_group.h"
#include "game/flow/level_scene_fixture.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/booster_panel.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/skill.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/lobby_manager.h"
#include "game/state/game_data.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"
#include "support/screenshot_camera.h"

namespace {

// Draws the level scene's screens with the software renderer and writes them as PNG, into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
class LevelScreenshotTest : public test::LevelSceneFixture {
  protected:
    std::uintmax_t Shoot(const std::string& name) { return camera_.Shoot(runner(), name); }

    // Built from the fixture's engine, which works because the base class is constructed before
    // this member and destroyed after it.
    test::ScreenshotCamera camera_{engine()};
};

// One run through both endings: the small level is won, its next button leads on to the fill
// level, and that one is failed.
TEST_F(LevelScreenshotTest, TheLevelScreensFromStartToWinAndFail) {
    ASSERT_TRUE(camera_.Ready());
    // The streak's own rockets would take the parts these drops win with.
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "winstreakRocketCounts": [0, 0, 0]})");
    // The streak is there to be seen, while the zero rocket counts above keep it from touching the
    // board.
    game::GameData::Inst().GetWinstreakData().ForceSetWinStreak(2);
    game::GameData::Inst().ChangeCoins(1250, "test");
    Load(test::kSmallLevel);
    runner().Advance(1.0);
    EXPECT_GT(Shoot("level_start.png"), 10000u);

    Drop(0, {1, 1});
    Drop(1, {3, 2});
    // Waits for the reward itself rather than for a fixed time, and stops the case if it never
    // comes, since the clicks below need the win panel.
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().winPanelNormalMode->IsRewardShown(); }, 600));
    runner().Advance(0.8);
    EXPECT_GT(Shoot("win_panel.png"), 10000u);

    Click(*Ui().winPanelNormalMode->btnNext.Get());
    AwaitLevel(test::kFillLevel);
    runner().Advance(0.6);
    FailByFilling();
    runner().Advance(0.5);
    EXPECT_GT(Shoot("fail_panel.png"), 10000u);
    // The same close button steps through the fail panel: the first press leads to the lose page,
    // the second to the final one. Each page gets 0.3 to settle before its shot.
    Click(*Ui().GetFailPanel()->btnClose.Get());
    runner().Advance(0.3);
    EXPECT_GT(Shoot("fail_panel_lose.png"), 10000u);
    Click(*Ui().GetFailPanel()->btnClose.Get());
    runner().Advance(0.3);
    EXPECT_GT(Shoot("fail_panel_final.png"), 10000u);
}

TEST_F(LevelScreenshotTest, TheLevelWithItsBoosterBarStreakAndSkill) {
    ASSERT_TRUE(camera_.Ready());
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "hammerUnlockLevel": 1, "shuffleUnlockLevel": 1,
                    "skillsFromLevel": 1})");
    game::GameData& data = game::GameData::Inst();
    // Level index 4 lies past the unlock levels of 1 in the config, so streak, hammer, shuffle and
    // skills are all open.
    data.SetCurrentLevelIndex(4);
    data.GetWinstreakData().ForceSetWinStreak(2);
    data.GetSkillsData().LevelWon();
    data.GetSkillsData().LevelWon();
    data.GetBoostersData().GetBoosterData(game::BoosterType::Hammer).SetAmount(3);
    data.ChangeCoins(1250, "test");
    // The scene is loaded by hand instead of through Load, because the skills have to be put into
    // the manager after it exists and before the level is awaited.
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    ASSERT_TRUE(runner().RunUntil([] { return game::GameManager::Instance() != nullptr; }, 60));
    for (int i = 0; i < 3; ++i) {
        auto skill = std::make_unique<game::SkillHammer>();
        skill->movesInterval = 10;
        skill->WidgetIcon = "hammer";
        // The manager's list takes ownership; `skill` is null after the move, so its fields are
        // set before.
        Manager().selectedSkillLevels.push_back(std::move(skill));
    }
    AwaitLevel(test::kSmallLevel);
    // The rocket counts keep their defaults here, unlike in the first case, so the start may have
    // streak rockets to play before the drop.
    runner().Advance(3.5);
    Drop(0, {1, 2});
    runner().Advance(0.5);
    EXPECT_GT(Shoot("level_boosters.png"), 10000u);
    Click(*Ui().boosterPanel->btnHammer->btn.Get());
    runner().Advance(0.6);
    EXPECT_GT(Shoot("level_hammer.png"), 10000u);
    // Kept as a value, so that press and release hit the same point even if the board changes in
    // between. The tap spends the hammer picked up above on cell {1, 1}.
    const engine::Vector3 cell = Board().GetBoard().CellWorldPos({1, 1});
    Pointer(engine::PointerPhase::Down, Screen(cell));
    Pointer(engine::PointerPhase::Up, Screen(cell));
    runner().Advance(0.6);
    // This case gives the shuffle no amount, only the hammer; the popup shot shows what pressing
    // it brings up.
    Click(*Ui().boosterPanel->btnShuffle->btn.Get());
    runner().Advance(0.6);
    EXPECT_GT(Shoot("level_boosters_popup.png"), 10000u);
}

TEST_F(LevelScreenshotTest, TheFirstMoveHand) {
    ASSERT_TRUE(camera_.Ready());
    SetUpScenes();
    // Set before Load, since the hand belongs to the level's first move; no drop is made, so that
    // move is still to come when the shot is taken.
    firstMoveTutorial = true;
    Load(test::kSmallLevel);
    runner().Advance(1.0);
    EXPECT_GT(Shoot("first_move_hand.png"), 10000u);
}

TEST_F(LevelScreenshotTest, TheWinRouletteAndTheStreakOnTheWinScreen) {
    ASSERT_TRUE(camera_.Ready());
    // With a start level of 1 and an interval of 1 no level is skipped, so the roulette is due on
    // the win of this one.
    SetUpScenes(
        R"({"winstreakUnlockLevel": 1, "winstreakRocketCounts": [0, 0, 0], "winRouletteStartLevel": 1, "winRouletteLevelInterval": 1})");
    game::GameData::Inst().SetCurrentLevelIndex(4);
    game::GameData::Inst().GetWinstreakData().ForceSetWinStreak(1);
    Load(test::kSmallLevel);
    runner().Advance(3);
    Drop(0, {1, 1});
    Drop(1, {3, 2});
    // The wait ends as soon as the reward shows, so the limit of 900 costs time only in a failing
    // run.
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().winPanelNormalMode->IsRewardShown(); }, 900));
    runner().Advance(0.8);
    EXPECT_GT(Shoot("win_roulette.png"), 10000u);
}

TEST_F(LevelScreenshotTest, ThePopupsOfTheDisplayAndTheLobby) {
    ASSERT_TRUE(camera_.Ready());
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "lobbyUnlockedFromLevel": 3})");
    game::GameData::Inst().GetWinstreakData().ForceSetWinStreak(3);
    Load(test::kSmallLevel);
    runner().Advance(0.6);
    // With a streak of 3 to lose, the reset button asks first, and the question comes up in the
    // fail panel. Its close button below declines, which keeps the level standing for the settings
    // shot.
    Click(*Ui().GetGamePanel()->btnReset.Get());
    runner().Advance(0.4);
    EXPECT_GT(Shoot("exit_confirm.png"), 10000u);
    Click(*Ui().GetFailPanel()->btnClose.Get());
    runner().Advance(0.4);
    Click(*Ui().GetGamePanel()->btnSettings.Get());
    runner().Advance(0.4);
    EXPECT_GT(Shoot("settings.png"), 10000u);

    // Index 5 is past the lobby's unlock level of 3, and is set before the lobby scene loads and
    // reads it.
    game::GameData::Inst().SetCurrentLevelIndex(5);
    engine().LoadScene(1);
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 60));
    runner().Advance(0.6);
    EXPECT_GT(Shoot("lobby.png"), 10000u);
}

TEST_F(LevelScreenshotTest, TheStreakBadgeInFlightAndTheRocketsItSends) {
    ASSERT_TRUE(camera_.Ready());
    // The streak's own rockets would clear the board the combo rocket lands on.
    SetUpScenes(R"({"winstreakUnlockLevel": 1, "winstreakRocketCounts": [0, 0, 0]})");
    game::GameData::Inst().SetCurrentLevelIndex(4);
    game::GameData::Inst().GetWinstreakData().ForceSetWinStreak(3);
    Load(test::kSmallLevel);
    // Taken right after Load, as the zero point for the second shot.
    const double start = Board().Now();
    runner().Advance(0.6);
    EXPECT_GT(Shoot("streak_flight.png"), 10000u);
    // Advances by what is left up to 1.0 after the start, however far the first wait really went:
    // with a start at 2.0 and the clock now at 2.6, that is 0.4.
    runner().Advance(start + 1.0 - Board().Now());
    EXPECT_GT(Shoot("streak_tray_rockets.png"), 10000u);
    // The level's opening has to be over, or its own flights would mix with the combo rocket's.
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().IsLevelStartQueueDone(); }, 400));
    runner().Advance(1.5);
    // A combo's double rocket: its second rocket on its way in from the badge.
    game::BlompEntity* part = nullptr;
    // Takes the first filled cell, row by row from y = 0, whose tile carries no attachments. Both
    // loop conditions test `part`, so the find ends the outer loop as well. The pointer is
    // borrowed; the tile keeps the part.
    for (int y = 0; y < Board().GetBoard().GetFieldHeight() && part == nullptr; ++y) {
        for (int x = 0; x < Board().GetBoard().GetFieldWidth() && part == nullptr; ++x) {
            const game::CellState& state = Board().GetBoard().TryGetCell(x, y)->GetState();
            if (state.IsFilled() && !state.GetTile()->HasAttachments()) {
                part = state.GetTile()->GetUniqueBlomps().begin()->second.get();
            }
        }
    }
    // A board without such a tile stops the case here, before the pointer is used.
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->ActivateRocketBooster(game::RocketBoosterType::Double, Board(), nullptr, true), nullptr);
    runner().Advance(0.6);
    EXPECT_GT(Shoot("streak_combo_rocket.png"), 10000u);
}

TEST_F(LevelScreenshotTest, TheIconSheet) {
    ASSERT_TRUE(camera_.Ready());
    namespace ui = engine::ui;
    ui::Canvas& canvas = game::look::MakeSceneCanvas(engine(), "Icons", 0);
    ui::Image& back = ui::MakeBlocker(canvas.transform(), game::look::kPanel);
    (void)back;
    using Builder = std::function<ui::RectTransform&(engine::Transform&, float)>;
    const engine::Color ink = game::look::kSecondary;
    // Gives every icon the same call, parent and size, though some also need a colour; those
    // capture `ink` by copy. The return type is spelled out because a lambda would otherwise
    // deduce a plain value and lose the reference to the icon just built.
    const std::vector<Builder> builders{
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Coin(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Heart(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Hammer(p, s); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& {
            return game::icons::Shuffle(p, s, ink);
        },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Rocket(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Star(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Lock(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Chain(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Ice(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Gift(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Trophy(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Crown(p, s); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Gear(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::House(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Retry(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Close(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Plus(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Check(p, s, ink); },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& {
            return game::icons::Speaker(p, s, ink);
        },
        [ink](engine::Transform& p, float s) -> ui::RectTransform& {
            return game::icons::Vibration(p, s, ink);
        },
        [](engine::Transform& p, float s) -> ui::RectTransform& {
            return game::icons::Part(p, s, ui::Rgb(0x6BD66B));
        },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::AnyColor(p, s); },
        [](engine::Transform& p, float s) -> ui::RectTransform& { return game::icons::Hand(p, s); },
    };
    for (std::size_t i = 0; i < builders.size(); ++i) {
        ui::RectTransform& icon = builders[i](canvas.transform(), 200);
        // Four icons to a row, 250 apart across and 280 down, which leaves gaps of 50 and 80
        // around a size of 200. The division is done on integers before the cast, so it gives
        // whole rows: icon 6 is in column 2 of row 1, at (560, -340).
        ui::Place(icon, {0, 1},
                  {60 + static_cast<float>(i % 4) * 250, -60 - static_cast<float>(i / 4) * 280});
    }
    EXPECT_GT(Shoot("icons.png"), 10000u);
}

}  // namespace
