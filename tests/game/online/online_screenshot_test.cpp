/*
 * Walks through the level's and the lobby's panels as a player would and takes a picture of each.
 * A picture is not compared with a stored one: the test only asks that the number Shoot returns is
 * above 10000. Panels animate, so game time is advanced after each opening before the shot, and
 * after each closing so that the old panel is gone from the next picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/level_ui/debug_panel.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/hint_controller.h"
#include "game/level_ui/restart_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/online/account_sheet_panel.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_save_manager.h"
#include "game/online/cloud_save_sign_in_panel.h"
#include "game/online/leaderboard_entry_block.h"
#include "game/online/leaderboard_page.h"
#include "game/online/leaderboards_panel.h"
#include "game/online/name_change_panel.h"
#include "game/state/game_data.h"
#include "support/screenshot_camera.h"
#include "tests/game/online/online_scene_fixture.h"

namespace {

// Draws the online panels and the level's small panels with the software renderer and writes
// them as PNG, into $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
class OnlineScreenshotTest : public online_test::OnlineSceneTest {
  protected:
    std::uintmax_t Shoot(const std::string& name) { return camera_.Shoot(runner(), name); }

    // Built after the base fixture, whose engine it needs, and destroyed before it.
    test::ScreenshotCamera camera_{engine()};
};

TEST_F(OnlineScreenshotTest, TheLevelsSmallPanels) {
    ASSERT_TRUE(camera_.Ready());
    // The settings text is written before the scenes are set up, so that they start with it.
    std::filesystem::create_directories(env_.resources() / "Settings");
    env_.Write("Settings/GameSettings.json",
               R"({"matchColors": "Match the colours to collect the targets!"})");
    SetUpScenes(R"({"cloudSaveEnabled": true, "hammerUnlockLevel": 1, "shuffleUnlockLevel": 1})");
    game::CloudSaveManager::Place(engine());
    // A level past both boosters' unlock: the bar stands beside the tray, under the hint.
    game::GameData::Inst().SetCurrentLevelIndex(1);
    // The hint shows up only after some time in the level; 5.2 seconds are enough here, and the
    // ASSERT below makes sure of it before the shot.
    Load(test::kSmallLevel);
    runner().Advance(5.2);
    ASSERT_TRUE(Ui().GetHintController()->IsHintShown());
    Ui().GetDebugPanel()->gameObject().SetActive(true);  // as on a debug device
    EXPECT_GT(Shoot("level_hint.png"), 10000u);
    // Switched off again so that it does not appear in the later pictures.
    Ui().GetDebugPanel()->gameObject().SetActive(false);

    Click(*Ui().GetGamePanel()->btnSettings.Get());
    runner().Advance(0.4);
    game::CloudSaveSignInPanel& block = *Ui().GetSettingsPanel()->signInPanel.Get();
    Click(*block.signInButton.Get());
    // The sign-in and the sync finish through real I/O, so this waits for the status text instead
    // of advancing a fixed time.
    ASSERT_TRUE(StepUntil([&] { return block.statusText->text() == "Synced"; }));
    EXPECT_GT(Shoot("settings.png"), 10000u);
    Click(*Ui().GetSettingsPanel()->btnClose.Get());
    runner().Advance(0.4);

    Ui().GetRestartPanel()->Show();
    runner().Advance(0.4);
    EXPECT_GT(Shoot("restart.png"), 10000u);
    Click(*Ui().GetRestartPanel()->btnBackToGame.Get());
    runner().Advance(0.4);

    // The choice callback does nothing, because no account is picked; the sheet is only drawn.
    game::AccountSheetPanel::Show(engine(), {"Google", "Desk Player"}, [](platform::AccountSheetChoice) {});
    runner().Advance(0.2);
    EXPECT_GT(Shoot("account_sheet.png"), 10000u);
}

TEST_F(OnlineScreenshotTest, TheLobbysOnlinePanels) {
    ASSERT_TRUE(camera_.Ready());
    // The rivals must be on the boards before the online start-up, whose refresh is what brings
    // them to the panels.
    PlayTwelveRivals();
    SetUpScenes(R"({"leaderboardFromLevel": 1, "lobbyUnlockedFromLevel": 1, "leaderboard": {"rewardsWeekly": [
        {"gold": {"coins": 300, "hammers": 2}, "silver": {"coins": 200}, "bronze": {"coins": 100}}]}})");
    AwaitOnline();
    // Set after the start-up has ended, so these 14 levels are not sent to the global board as
    // levels won earlier.
    game::GameData::Inst().SetCurrentLevelIndex(14);
    game::LobbyUiManager& lobby = LoadLobby();
    runner().Advance(0.6);
    EXPECT_GT(Shoot("lobby.png"), 10000u);

    auto& leaderboards = *lobby.Find<game::LeaderboardsPanel>();
    leaderboards.Show();
    runner().Advance(0.5);
    EXPECT_GT(Shoot("leaderboards_global.png"), 10000u);
    Click(*leaderboards.weeklyButton.Get());
    runner().Advance(1.2);
    // The rows are fetched after the page has had time to fill; the first one is used below, so an
    // empty list has to end the test here.
    auto rows = leaderboards.weeklyPage->Entries();
    ASSERT_FALSE(rows.empty());
    Click(*rows[0]->BoxesRoot.Get());
    runner().Advance(0.4);
    EXPECT_GT(Shoot("leaderboards_weekly.png"), 10000u);
    Click(*leaderboards.closeButton.Get());
    runner().Advance(0.4);

    auto& names_ = *lobby.Find<game::NameChangePanel>();
    names_.Show();
    runner().Advance(0.4);
    EXPECT_GT(Shoot("name_popup.png"), 10000u);
    names_.Hide();
    runner().Advance(0.4);

    // This call asks for the panel instead of opening it directly, so the test gives it time and
    // checks that it is shown before taking the picture.
    game::CloudSaveConflictPanel::ShowWhenAvailable(
        9, 340, engine::DateTime(2024, 6, 1, 8, 30, 0, engine::DateTimeKind::Utc));
    runner().Advance(0.7);
    ASSERT_TRUE(lobby.Find<game::CloudSaveConflictPanel>()->IsShown());
    EXPECT_GT(Shoot("conflict.png"), 10000u);
}

}  // namespace
