/*
 * Opens the online panels one after another in a loaded lobby and hands each view to the
 * screenshot helper under a name of its own. One test has rivals on the boards and the other has
 * none, so that full and nearly empty lists are both seen. The helper does the layout checks, so
 * the tests themselves mostly steer: show, look, close, and wait until the popup is gone before
 * the next one opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level_ui/settings_panel.h"
#include "game/online/account_sheet_panel.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_save_manager.h"
#include "game/online/leaderboard_entry_block.h"
#include "game/online/leaderboard_page.h"
#include "game/online/leaderboards_panel.h"
#include "game/online/name_change_panel.h"
#include "game/state/game_data.h"
#include "support/panel_shots.h"
#include "tests/game/online/online_scene_fixture.h"

namespace {

// The online panels of the lobby on the shipped configuration, with other players on the boards
// or none, looked at on three screen shapes as the panel layout test looks at the others.
class OnlinePanelLayoutTest : public online_test::OnlineSceneTest,
                              public ::testing::WithParamInterface<test::ScreenShape> {
  protected:
    void Look(const std::string& name) { shots_.Look(runner(), name); }

    // Rivals on both boards, this week and the last, or nobody, then the lobby at level 26 (the
    // player's 25 won levels on the global board).
    game::LobbyUiManager& OpenLobbyWithRivals(bool rivals) {
        // The rivals' scores come before the clock is set and the scenes start, so the game finds
        // them when it goes online.
        if (rivals) {
            PlayTwelveRivals();
        }
        clock_->Set(engine::DateTime(2024, 6, 5, 12, 0, 0, engine::DateTimeKind::Utc));
        // Index 25 is level 26, counted from zero.
        game::GameData::Inst().SetCurrentLevelIndex(25);
        SetUpScenesWithTheStore();
        AwaitOnline();
        game::GameData::Inst().SetCurrentLevelIndex(25);
        game::LobbyUiManager& lobby = LoadLobby();
        // Closes whatever popups the lobby opens by itself, giving each 0.4 seconds to appear
        // before Escape. The loop stops after ten rounds even if the queue is not done, so it
        // can't hang.
        for (int i = 0; i < 10 && !lobby.GetOpenQueue().IsDone(); ++i) {
            runner().Advance(0.4);
            PressEscape();
        }
        runner().Advance(0.4);
        return lobby;
    }

    // Built after the base fixture, whose engine it needs, and for the screen shape of the current
    // run.
    test::PanelShots shots_{engine(), GetParam()};
};

TEST_P(OnlinePanelLayoutTest, TheLeaderboardsWithPlayersAndThePlayersOwnRow) {
    game::LobbyUiManager& lobby = OpenLobbyWithRivals(true);
    auto& leaderboards = *lobby.Find<game::LeaderboardsPanel>();
    leaderboards.Show();
    Look("leaderboards_global");
    Click(*leaderboards.weeklyButton.Get());
    runner().Advance(0.6);
    auto rows = leaderboards.weeklyPage->Entries();
    // Stops here when the page has no rows, since the next step clicks on the first one.
    ASSERT_FALSE(rows.empty());
    // Pops the gift tooltip of the first row, so the weekly picture includes it.
    Click(*rows[0]->BoxesRoot.Get());
    Look("leaderboards_weekly");
    Click(*leaderboards.closeButton.Get());
    runner().Advance(0.4);

    lobby.Find<game::NameChangePanel>()->Show();
    Look("name_popup");
    lobby.Find<game::NameChangePanel>()->Hide();
    runner().Advance(0.4);

    // Comes last because nothing here closes this panel again, and it would cover the ones after
    // it.
    game::CloudSaveConflictPanel::ShowWhenAvailable(
        9, 340, engine::DateTime(2024, 6, 1, 8, 30, 0, engine::DateTimeKind::Utc));
    Look("cloud_save_conflict");
}

TEST_P(OnlinePanelLayoutTest, TheLeaderboardsWithNobodyYetAndTheSettingsName) {
    game::LobbyUiManager& lobby = OpenLobbyWithRivals(false);
    auto& leaderboards = *lobby.Find<game::LeaderboardsPanel>();
    leaderboards.Show();
    Look("leaderboards_global_alone");
    Click(*leaderboards.weeklyButton.Get());
    Look("leaderboards_weekly_alone");
    Click(*leaderboards.closeButton.Get());
    runner().Advance(0.4);

    lobby.GetSettingsPanel()->Show();
    Look("settings_with_name");
    // The settings and the boards must take the name from the same place, whatever name this
    // player was given.
    EXPECT_EQ(lobby.GetSettingsPanel()->nameField->text(), game::GameData::Inst().OnlineData().PlayerName())
        << "the field shows the name the boards use";
    lobby.GetSettingsPanel()->btnClose->Press();
    runner().Advance(0.4);

    // The choice callback does nothing, as the sheet is looked at and never answered.
    game::AccountSheetPanel::Show(engine(), {"Google", "Desk Player"}, [](platform::AccountSheetChoice) {});
    Look("account_sheet");
}

// Runs both tests once per screen shape, with the shape in the test's name, so a failure tells
// which screen it belongs to.
INSTANTIATE_TEST_SUITE_P(Shapes, OnlinePanelLayoutTest, ::testing::ValuesIn(test::kScreenShapes),
                         test::ShapeName());

}  // namespace
