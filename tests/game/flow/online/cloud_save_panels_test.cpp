/*
 * Checks the cloud save panels against a simulated cloud, Google sign-in and Facebook login. The
 * first tests fix the plain rules: the conflict text, the side offered first and the status line.
 * The conflict tests then have a second device on the same account write to the cloud, sign in
 * here, and answer the popup by pointer, reading the cloud back through such a second device.
 * Scripted sign-in answers are set before the sign-in is started, and the manager is placed after
 * the scenes are set up. Status changes are awaited by stepping frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/game_panel.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/online/account_sheet_panel.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_save_sign_in_panel.h"
#include "game/services/cloud_save_manager.h"
#include "game/services/cloud_snapshot.h"
#include "game/services/google_sign_in_helper.h"
#include "game/state/game_data.h"
#include "tests/game/flow/online/online_scene_fixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::CloudSaveConflictPanel;
using game::CloudSaveManager;
using game::CloudSaveStatus;
using game::CloudSnapshot;
using game::GameData;
using platform::CloudWrite;

constexpr const char* kCloudOn = R"({"cloudSaveEnabled": true, "lobbyUnlockedFromLevel": 1})";

TEST(CloudSaveConflictRulesTest, EachSideShowsItsProgressAndTheOneAheadIsOfferedFirst) {
    // InfoText prints the level it is given; the step from index 5 to level 6 seen in the scene
    // tests happens before it. Dates are day first on a 24-hour clock, with the seconds dropped.
    EXPECT_EQ(CloudSaveConflictPanel::InfoText(5, 120, DateTime(2024, 3, 5, 14, 7, 0, DateTimeKind::Utc)),
              "Level: 5\nCoins: 120\nDate: 05/03/2024 14:07");
    EXPECT_EQ(CloudSaveConflictPanel::InfoText(12, 0, DateTime(2023, 11, 30, 0, 59, 0)),
              "Level: 12\nCoins: 0\nDate: 30/11/2023 00:59");
    struct Case {
        int deviceLevel;
        int deviceCoins;
        int cloudLevel;
        int cloudCoins;
        int side;
    };
    // The higher level wins and coins break a tie: 5 with 79 loses to 5 with 80, yet 6 with 0
    // beats 5 with 999. A full tie goes to the device.
    for (const Case& c : {
             Case{5, 120, 5, 80, CloudSaveConflictPanel::DeviceSide},  // level with more coins
             Case{5, 80, 5, 80, CloudSaveConflictPanel::DeviceSide},   // level with as many
             Case{5, 79, 5, 80, CloudSaveConflictPanel::CloudSide},
             Case{6, 0, 5, 999, CloudSaveConflictPanel::DeviceSide},  // ahead, whatever the coins
             Case{6, 500, 9, 10, CloudSaveConflictPanel::CloudSide},
         }) {
        EXPECT_EQ(
            CloudSaveConflictPanel::PreselectedSide(c.deviceLevel, c.deviceCoins, c.cloudLevel, c.cloudCoins),
            c.side)
            << c.deviceLevel << "/" << c.deviceCoins << " against " << c.cloudLevel << "/" << c.cloudCoins;
    }
}

TEST(CloudSaveStatusTextTest, TheSignInLineNamesEachStatus) {
    struct Case {
        CloudSaveStatus status;
        const char* text;
    };
    for (const Case& c :
         {Case{CloudSaveStatus::NotInitialized, "Sign in"}, Case{CloudSaveStatus::SigningIn, "Signing in..."},
          Case{CloudSaveStatus::Syncing, "Syncing..."},
          Case{CloudSaveStatus::WaitingForConflictResolution, "Syncing..."},
          Case{CloudSaveStatus::Synced, "Synced"}, Case{CloudSaveStatus::FailedToConnect, "Failed"},
          Case{CloudSaveStatus::WriteLockFailed, "Multiple device error"}}) {
        // Two statuses share the text "Syncing...", so the failure message carries the status name
        // to tell them apart.
        EXPECT_STREQ(game::CloudSaveStatusText(c.status), c.text) << game::CloudSaveStatusName(c.status);
    }
}

class CloudSavePanelsTest : public online_test::OnlineSceneTest {
  protected:
    // Dereferences the instance at once, so CloudSaveManager::Place must have run before this or
    // Status is called.
    CloudSaveManager& Manager() { return *CloudSaveManager::Instance(); }
    CloudSaveStatus Status() { return Manager().Status(); }
    platform::GoogleSignIn& Google() { return *platform::Current().googleSignIn; }

    // The player's other device, signed in with the same Google account.
    std::shared_ptr<platform::CloudService> OtherDevice() {
        std::filesystem::create_directories(env_.data().parent_path() / "other-device");
        auto device = std::make_shared<platform::CloudService>(env_.data().parent_path() / "other-device");
        Await<platform::Nothing>([&](auto done) { device->Initialize({}, std::move(done)); });
        const auto token = device->IssueProviderToken("google", "desk-player");
        // EXPECT is used because a googletest ASSERT needs a function returning void; a failed
        // sign-in is recorded and the device is handed back all the same.
        EXPECT_TRUE(Await<platform::Nothing>([&](auto done) {
                        device->SignInWithGoogle(token, std::move(done));
                    }).ok());
        return device;
    }
    void CloudHolds(int levelIndex, int coins) {
        auto other = OtherDevice();
        // Level and coins travel as text, the level as an index: 3 here is shown to the player as
        // level 4.
        platform::CloudWrites writes{
            {CloudSnapshot::KeyLevelIndex, CloudWrite::Unlocked(std::to_string(levelIndex))},
            {CloudSnapshot::KeyCoins, CloudWrite::Unlocked(std::to_string(coins))},
            {CloudSnapshot::KeySaveDate, CloudWrite::Creating("1717400000")}};
        // A failure here leaves this helper and marks the test failed, but its caller carries on.
        ASSERT_TRUE(
            Await<platform::CloudLocks>([&](auto done) { other->SaveItems(writes, std::move(done)); }).ok());
    }
    platform::CloudItems CloudItems() {
        // Signs in a new device for each call and loads from the cloud, so the values are what was
        // stored there and not this device's own copy.
        auto other = OtherDevice();
        return Await<platform::CloudItems>([&](auto done) { other->LoadItems(std::move(done)); }).value;
    }

    // The device at level index 5 with 120 coins, the cloud at 3 with 80; a silent sign-in finds
    // the conflict before the lobby opens.
    void ConflictAtStart() {
        SetUpScenes(kCloudOn);
        CloudSaveManager::Place(engine());
        GameData::Inst().SetCurrentLevelIndex(5);
        // ChangeCoins takes a difference; from 50 coins this would add 70, so the balance ends at
        // 120 whatever it was.
        GameData::Inst().ChangeCoins(120 - GameData::Inst().GetCoins(), "test");
        // The cloud is filled before the sign-in, which is when the two sides are compared.
        CloudHolds(3, 80);
        AwaitOnline();
        Google().ScriptSilent(platform::GoogleSignIn::Outcome{});
        game::GoogleSignInHelper::SignInSilently([] {});
        ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::WaitingForConflictResolution; }));
    }

    // Needs a loaded lobby, and the panel belongs to that lobby: after a reload it has to be
    // looked up again.
    CloudSaveConflictPanel& LobbyConflictPanel() {
        return *game::LobbyManager::Instance()->GetUiManager().Find<CloudSaveConflictPanel>();
    }
    bool QueueRunsConflict() {
        const auto running = game::LobbyManager::Instance()->GetUiManager().GetOpenQueue().Running();
        return running == game::LobbyQueueSlot::CloudSaveConflict;
    }
};

TEST_F(CloudSavePanelsTest, KeepingTheDeviceSavesItOverTheCloudAndTheQueueGoesOn) {
    ConflictAtStart();
    LoadLobby();
    CloudSaveConflictPanel& panel = LobbyConflictPanel();
    ASSERT_TRUE(panel.IsShown()) << "first in the opening queue";
    EXPECT_TRUE(QueueRunsConflict());
    EXPECT_EQ(panel.Shown().cloudLevel, 4);
    // rfind with position 0 tests for a prefix, which leaves out the date. Index 5 appears as
    // level 6.
    EXPECT_EQ(panel.localInfo->text().rfind("Level: 6\nCoins: 120\nDate: ", 0), 0u)
        << panel.localInfo->text();
    EXPECT_EQ(panel.cloudInfo->text().rfind("Level: 4\nCoins: 80\nDate: ", 0), 0u) << panel.cloudInfo->text();
    EXPECT_EQ(panel.SelectedIndex(), CloudSaveConflictPanel::DeviceSide) << "the device is ahead";

    runner().Advance(0.6);
    Click(*panel.choseButton.Get());
    EXPECT_FALSE(panel.IsShown());
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::Synced; }));
    EXPECT_EQ(CloudItems().at(CloudSnapshot::KeyLevelIndex).value, "5");
    EXPECT_EQ(CloudItems().at(CloudSnapshot::KeyCoins).value, "120");
    runner().StepFrames(2);
    EXPECT_FALSE(QueueRunsConflict()) << "the opening queue goes on";
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 5);
}

TEST_F(CloudSavePanelsTest, TakingTheCloudLoadsItAndTheConfirmButtonStaysOff) {
    ConflictAtStart();
    LoadLobby();
    CloudSaveConflictPanel& panel = LobbyConflictPanel();
    ASSERT_TRUE(panel.IsShown());
    runner().Advance(0.6);
    Click(*panel.cloudButton.Get());
    EXPECT_EQ(panel.SelectedIndex(), CloudSaveConflictPanel::CloudSide);
    runner().Advance(0.5);
    // Entry 1 of these lists is the cloud's and entry 0 the device's; by 0.5 s the check mark
    // stands at full scale on one and at nothing on the other.
    EXPECT_FLOAT_EQ(panel.chainChecks[1]->localScale().x, 1);
    EXPECT_FLOAT_EQ(panel.chainChecks[0]->localScale().x, 0);
    EXPECT_FLOAT_EQ(panel.chainActiveBgs[1]->color().a, 1);

    // Kept for comparing addresses; the old lobby is destroyed on reload, so it must not be
    // dereferenced afterwards.
    game::LobbyManager* before = game::LobbyManager::Instance();
    Click(*panel.choseButton.Get());
    // Off while the cloud's data is loading, so a second click cannot start the load again.
    EXPECT_FALSE(panel.choseButton->interactable());
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::Synced; }));
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 3);
    EXPECT_EQ(GameData::Inst().GetCoins(), 80);
    ASSERT_TRUE(runner().RunUntil(
        [&] { return game::LobbyManager::Instance() != nullptr && game::LobbyManager::Instance() != before; },
        120))
        << "the changed progress reloads the lobby";
}

TEST_F(CloudSavePanelsTest, ClosingWithoutAChoiceCallsNothingAndSavesWaitForTheAnswer) {
    ConflictAtStart();
    LoadLobby();
    CloudSaveConflictPanel& panel = LobbyConflictPanel();
    ASSERT_TRUE(panel.IsShown());
    // Counted once the lobby is open, so calls made by the sign-in do not disturb the comparison.
    const auto calls = Cloud().Calls().size();
    runner().Advance(0.6);  // the close button pops in
    Click(*panel.closeButton.Get());
    EXPECT_FALSE(panel.IsShown());
    runner().StepFrames(3);
    EXPECT_FALSE(QueueRunsConflict());
    EXPECT_EQ(Cloud().Calls().size(), calls) << "no cloud call";
    EXPECT_EQ(Status(), CloudSaveStatus::WaitingForConflictResolution);

    // A win before the answer leaves the cloud's side alone; the popup does not come back.
    runner().Advance(CloudSaveManager::SaveInterval + 1);
    // The save interval has passed, so it cannot be what holds these saves back; the open conflict
    // is. Both values of the argument are tried, and the cloud stays at index 3.
    Manager().SaveAllToCloud(false);
    Manager().SaveAllToCloud(true);
    runner().StepFrames(5);
    EXPECT_EQ(CloudItems().at(CloudSnapshot::KeyLevelIndex).value, "3");
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(CloudSavePanelsTest, AConflictDuringALevelShowsOnItsNextFrame) {
    SetUpScenes(kCloudOn);
    Load(test::kSmallLevel);
    CloudSaveConflictPanel& panel = *Ui().cloudSaveConflictPanel.Get();
    EXPECT_FALSE(panel.IsShown());
    // The call names no panel; the request waits until the next frame shows it, with cloud level 9
    // ahead of the device.
    CloudSaveConflictPanel::ShowWhenAvailable(9, 40, DateTime(2024, 6, 1, 8, 30, 0, DateTimeKind::Utc));
    runner().Step();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.cloudInfo->text(), "Level: 9\nCoins: 40\nDate: 01/06/2024 08:30");
    EXPECT_EQ(panel.SelectedIndex(), CloudSaveConflictPanel::CloudSide);
    runner().Advance(0.6);
    ClickBackground(*panel.background.Get());
    EXPECT_FALSE(panel.IsShown()) << "a click beside the popup closes it";
    // A request that was not used up by the first showing would open the panel again in these
    // frames.
    runner().StepFrames(3);
    EXPECT_FALSE(panel.IsShown()) << "and it stays closed";
}

TEST_F(CloudSavePanelsTest, TheSignInBlockFollowsTheStatusAndSignsInOnlyWhenItMay) {
    SetUpScenes(kCloudOn);
    CloudSaveManager::Place(engine());
    Load(test::kSmallLevel);
    game::SettingsPanel& settings = *Ui().GetSettingsPanel();
    game::CloudSaveSignInPanel& block = *settings.signInPanel.Get();
    Click(*Ui().GetGamePanel()->btnSettings.Get());
    runner().Advance(0.4);
    EXPECT_EQ(block.statusText->text(), "Sign in");
    // activeInHierarchy also needs the parents active, so the settings panel has to be open by
    // now.
    ASSERT_TRUE(block.signInButton->gameObject().activeInHierarchy());

    Click(*block.signInButton.Get());
    ASSERT_TRUE(StepUntil([&] { return block.statusText->text() == "Synced"; }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    // Taken after the first sign-in has finished, so a difference can come from the second click
    // alone.
    const auto signIns = Google().Calls().size();
    Click(*block.signInButton.Get());
    runner().StepFrames(3);
    EXPECT_EQ(Google().Calls().size(), signIns) << "no second sign-in while synced";
}

TEST_F(CloudSavePanelsTest, WithTheCloudSaveOffTheSignInButtonsAreHidden) {
    SetUpScenes(R"({"cloudSaveEnabled": false})");
    Load(test::kSmallLevel);
    game::CloudSaveSignInPanel& block = *Ui().GetSettingsPanel()->signInPanel.Get();
    // The settings panel is not opened in this test, so the buttons' own flags are read and not
    // their visibility in the hierarchy.
    EXPECT_FALSE(block.signInButton->gameObject().activeSelf());
    EXPECT_FALSE(block.signInFbButton->gameObject().activeSelf());
    runner().Step();
    EXPECT_EQ(block.statusText->text(), "Sign in");
}

TEST_F(CloudSavePanelsTest, AFacebookLoginSignsInToTheCloudOrIsLoggedAsCancelled) {
    SetUpScenes(kCloudOn);
    CloudSaveManager::Place(engine());
    Load(test::kSmallLevel);
    auto& facebook = *platform::Current().facebookLogin;
    runner().StepFrames(2);
    EXPECT_TRUE(facebook.IsInitialized());
    const auto activated = [&] {
        for (const auto& call : facebook.Calls()) {
            if (call.value("call", "") == "ActivateApp") {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(activated()) << "the SDK start activates the app";
    game::CloudSaveSignInPanel& block = *Ui().GetSettingsPanel()->signInPanel.Get();

    facebook.ScriptLogin({platform::FacebookLogin::Kind::Cancelled, {}, 0});
    block.SignInFb();
    ASSERT_TRUE(
        StepUntil([&] { return Logged(engine::LogType::Log, "[Facebook Login] User cancelled login"); }));
    EXPECT_EQ(Status(), CloudSaveStatus::NotInitialized);

    facebook.ScriptLogin({});
    block.SignInFb();
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::Synced; }));
    for (const auto& line : log_) {
        EXPECT_EQ(line.message.find(facebook.AccessToken()), std::string::npos)
            << "the token is never logged";
    }
    bool permissions = false;
    for (const auto& call : facebook.Calls()) {
        // The name is tested first, so permissions is not read from other calls; the list has to
        // match in order as well.
        permissions |= call.value("call", "") == "LogInWithReadPermissions" &&
                       call["permissions"] == engine::Json::array({"public_profile", "email"});
    }
    EXPECT_TRUE(permissions);

    // The argument tells whether the game is on show: false stops time at scale 0 and true brings
    // it back to 1.
    facebook.SimulateHideGame(false);
    EXPECT_EQ(engine().time().timeScale, 0);
    facebook.SimulateHideGame(true);
    EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(CloudSavePanelsTest, TheAccountSheetAnswersTheSignInAndAGoneSheetCancelsIt) {
    SetUpScenes(kCloudOn);
    CloudSaveManager::Place(engine());
    // Installs the on-screen sheet as the source of the answer, so the clicks below decide the
    // outcome.
    Google().SetAccountSheet(game::AccountSheetPanel::Sheet());
    Load(test::kSmallLevel);

    game::GoogleSignInHelper::SignInExplicitly();
    runner().Step();
    auto* sheet = engine().FindObjectOfType<game::AccountSheetPanel>();
    ASSERT_NE(sheet, nullptr);
    auto* cancel = sheet->transform().Find("Sheet/Cancel");
    ASSERT_NE(cancel, nullptr);
    Click(*cancel->gameObject().GetComponent<engine::ui::Button>());
    ASSERT_TRUE(StepUntil([&] { return !messages_.empty(); }));
    EXPECT_EQ(messages_, std::vector<std::string>{"Sign in cancelled"});

    game::GoogleSignInHelper::SignInExplicitly();
    runner().Step();
    sheet = engine().FindObjectOfType<game::AccountSheetPanel>();
    ASSERT_NE(sheet, nullptr);
    Click(*sheet->transform().Find("Sheet/Continue")->gameObject().GetComponent<engine::ui::Button>());
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::Synced; }));

    // A sheet that goes unanswered (its scene torn down) answers Cancel.
    messages_.clear();
    Google().ScriptInteractive({});
    game::GoogleSignInHelper::SignInExplicitly();
    runner().Step();
    sheet = engine().FindObjectOfType<game::AccountSheetPanel>();
    ASSERT_NE(sheet, nullptr);
    engine::Destroy(sheet->gameObject());
    // The messages were emptied above; the earlier cancellation would otherwise end this wait at
    // once. Destroying the sheet must itself produce an answer, or the sign-in would stay pending.
    ASSERT_TRUE(StepUntil([&] { return !messages_.empty(); }));
    EXPECT_EQ(messages_, std::vector<std::string>{"Sign in cancelled"});
}

}  // namespace
