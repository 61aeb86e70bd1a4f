/*
 * Takes pictures of the lobby, its reward panel, badges and popups in running scenes. Game data is
 * set first, the lobby is then entered, and a picture follows once the clock has moved a little
 * and, for popups, after a pointer click. A picture passes when the number Shoot answers is above
 * 10000; the image's content is not compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/events/lobby_level_widget.h"
#include "game/events/lobby_skill_widget.h"
#include "game/events/lobby_winstreak_widget.h"
#include "game/flow/meta/lobby_fixture.h"
#include "game/meta/lobby_main_panel.h"
#include "game/shop/content_reward_panel.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"
#include "support/screenshot_camera.h"

namespace {

// Draws the lobby's screens with the software renderer and writes them as PNG, into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
class LobbyScreenshotTest : public test::LobbyFixture {
  protected:
    std::uintmax_t Shoot(const std::string& name) { return camera_.Shoot(runner(), name); }

    // Built together with the fixture, so engine() must already work before a test body runs.
    test::ScreenshotCamera camera_{engine()};
};

TEST_F(LobbyScreenshotTest, TheLobbyItsRewardPanelAndTheLivesPopup) {
    ASSERT_TRUE(camera_.Ready());
    SetUpScenes(R"({"lobbyUnlockedFromLevel": 3, "enableLivesFromLevelIndex": 3})");
    game::GameData::Inst().SetCurrentLevelIndex(13);
    game::GameData::Inst().ChangeCoins(1250, "test");
    SetLives(2);
    EnterLobby();
    runner().Advance(0.6);
    EXPECT_GT(Shoot("lobby_top_bar.png"), 10000u);

    game::RewardRemoteConfig reward(150, 2, 1);
    reward.livesSeconds = 1800;
    // The true asks for a claim button, which keeps the panel open until the click below.
    game::RewardUtility::GiveRewardShowingRewardPanel(reward, game::RewardUtility::SourceChainOffer, true,
                                                      {});
    runner().Advance(0.6);
    EXPECT_GT(Shoot("reward_panel.png"), 10000u);
    Click(*LobbyUi().GetContentRewardPanel()->claimButton.Get());
    runner().Advance(0.75);
    EXPECT_GT(Shoot("reward_fly_in.png"), 10000u);
    runner().Advance(2);

    // The reward's 1800 s started infinite lives, which would let play go ahead with none left;
    // both must be gone for the out-of-lives popup.
    game::GameData::Inst().GetLivesData().ResetInfiniteLives();
    SetLives(0);
    runner().Step();
    Click(*LobbyPanel().playButton.Get());
    runner().Advance(0.4);
    EXPECT_GT(Shoot("out_of_lives.png"), 10000u);
}

}  // namespace

namespace {

TEST_F(LobbyScreenshotTest, TheLevelWidgetsStreakAndSkillBadgesAndTheirPopups) {
    ASSERT_TRUE(camera_.Ready());
    std::filesystem::create_directories(env_.resources() / "Settings");
    // Written before SetUpScenes, so the skills are in place when the scenes start. Hammer appears
    // twice, as the first and third entry.
    env_.Write(
        "Settings/SkillLevels.json",
        std::string(R"({"skills": [{"kind": "Hammer", "WidgetIcon": "hammer"},)") +
            R"({"kind": "Rockets", "WidgetIcon": "rockets"}, {"kind": "Hammer", "WidgetIcon": "hammer"}]})");
    SetUpScenes(R"({"lobbyUnlockedFromLevel": 3, "winstreakUnlockLevel": 1, "skillsFromLevel": 1})");
    game::GameData::Inst().SetCurrentLevelIndex(13);
    game::GameData::Inst().GetWinstreakData().ForceSetWinStreak(2);
    game::GameData::Inst().GetSkillsData().LevelWon();
    EnterLobby();
    runner().Advance(0.6);
    EXPECT_GT(Shoot("lobby_badges.png"), 10000u);
    game::LobbyLevelWidget& level = *LobbyUi().Find<game::LobbyLevelWidget>();
    Click(*level.WinstreakWidget()->GetComponent<game::LobbyWinstreakWidget>()->button.Get());
    runner().Advance(0.6);
    EXPECT_GT(Shoot("winstreak_info.png"), 10000u);
    // The streak popup is closed and given time to go before the skill badge is clicked.
    Click(*LobbyUi().Find<game::WinstreakInfoPanel>()->btnExit.Get());
    runner().Advance(0.6);
    Click(*level.SkillWidget()->GetComponent<game::LobbySkillWidget>()->button.Get());
    runner().Advance(0.6);
    EXPECT_GT(Shoot("skill_info.png"), 10000u);
}

}  // namespace
