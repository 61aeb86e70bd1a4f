/*
 * Runs the cloud save manager from sign-in through loading, applying and conflict handling to
 * saving, and judges it by status, game state, log lines and what a second device reads back. The
 * fixture boots the game and places one manager; a test sets the device's and the cloud's
 * progress, signs in, and steps frames until the asynchronous work settles. Both sides must be in
 * place before the sign-in, because that is when they are compared. Service answers can be
 * scripted and time is moved by hand, so failures and time limits come up on demand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "game/meta/iap_manager.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_save_manager.h"
#include "game/online/cloud_snapshot.h"
#include "game/online/google_sign_in_helper.h"
#include "game/online/online_settings.h"
#include "game/online/pending_cloud_conflict.h"
#include "game/state/game_data.h"
#include "tests/game/online/online_fixture.h"

namespace {

using game::CloudSaveManager;
using game::CloudSaveStatus;
using game::CloudSnapshot;
using game::GameData;
using platform::CloudWrite;

// Holds the manager under test and the helpers that drive it. The manager lives in the engine's
// scene, so the fixture keeps a plain pointer that has to be set again after a relaunch and must
// not be used once its game object is destroyed.
class CloudSaveTest : public online_test::OnlineTest {
  protected:
    CloudSaveTest() {
        WriteOnlineSettings(R"({"googleWebClientId": "client.test"})");
        BootWith("{}");
        manager_ = &PlaceManager();
    }

    CloudSaveManager& Manager() { return *manager_; }
    CloudSaveStatus Status() { return Manager().Status(); }

    // Settled means that no work is under way, not that it went well: a waiting conflict, a failed
    // connection and a failed write lock count too. Callers therefore check the exact status
    // afterwards.
    static bool Settled(CloudSaveStatus status) {
        return status != CloudSaveStatus::NotInitialized && status != CloudSaveStatus::SigningIn &&
               status != CloudSaveStatus::Syncing;
    }
    // Counts the log lines that start with the Google sign-in prefix; rfind with position 0
    // matches at the start of the line alone. Success, cancellation and error all log such a line,
    // so the count grows whatever the answer was.
    int GoogleOutcomes() const {
        int count = 0;
        for (const auto& line : log_) {
            count += line.message.rfind("GoogleSignIn ", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // Steps until the Google sign-in answered on its worker thread, its hand-over ran, and the
    // cloud sign-in (and the save that may follow it) ended.
    void SettleAfter(const std::function<void()>& start) {
        // Taken before the sign-in starts, so that the outcome of an earlier sign-in in the same
        // test cannot end the wait below.
        const int before = GoogleOutcomes();
        start();
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // to its own checks.
        ASSERT_TRUE(StepUntil([&] { return GoogleOutcomes() > before; }));
        runner().Step();  // the hand-over may have come just after this frame's step
        // On a repeated sign-in the old status, such as FailedToConnect, already counts as
        // settled. Without the extra step above, this wait could end before the new attempt has
        // begun.
        ASSERT_TRUE(StepUntil([&] { return Settled(Status()); }));
    }

    void SignInExplicitly() {
        SettleAfter([] { game::GoogleSignInHelper::SignInExplicitly(); });
    }
    void SignInSilently() {
        // A default outcome stands for a successful sign-in. It has to be scripted before the
        // call, because the silent sign-in takes its answer from the script.
        Google().ScriptSilent(platform::GoogleSignIn::Outcome{});
        SettleAfter([] { game::GoogleSignInHelper::SignInSilently([] {}); });
    }

    // What another device of the player has saved.
    void CloudHolds(platform::CloudWrites writes) {
        // The writes come in by value so that the save date can be added to them. That item
        // carries the write lock which later saves are checked against, while the progress items
        // are written unlocked.
        auto other = OtherDevice();
        writes.emplace(CloudSnapshot::KeySaveDate, CloudWrite::Creating("1717400000"));
        ASSERT_TRUE(
            Await<platform::CloudLocks>([&](auto done) { other->SaveItems(writes, std::move(done)); }).ok());
    }
    // The level is the zero-based index the game state uses, not the number shown to the player:
    // index 3 is level 4 in the conflict panel.
    static platform::CloudWrites Progress(int level, int coins) {
        return {{CloudSnapshot::KeyLevelIndex, CloudWrite::Unlocked(std::to_string(level))},
                {CloudSnapshot::KeyCoins, CloudWrite::Unlocked(std::to_string(coins))}};
    }

    // Counts the manager's own saves from its log line; what CloudHolds writes goes straight
    // through the service and is not counted. The count covers the whole log, so a test with
    // several runs compares it with an earlier value.
    int SavesMade() { return CountLogged(engine::LogType::Log, "Saved to CloudSave"); }

    CloudSaveManager* manager_ = nullptr;
};

TEST_F(CloudSaveTest, AFreshCloudAccountIsSyncedAndTheNextWinWritesEveryItem) {
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_TRUE(Logged(engine::LogType::Log, "No CloudSave found"));
    EXPECT_EQ(SavesMade(), 0) << "nothing was applied, so no save follows the sign-in";
    EXPECT_TRUE(Logged(engine::LogType::Log, "CloudSave: Signed in " + Cloud().PlayerId()));

    GameData::Inst().SetCurrentLevelIndex(6);
    // Moves past the limit on unforced saves, so that the save below cannot be held back by it.
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 1; }));
    const auto items = ItemsOf(*OtherDevice());
    // A save writes the full set of items, not just the level that changed since the sign-in. An
    // item added to the snapshot changes this number.
    EXPECT_EQ(items.size(), 11u);
    EXPECT_EQ(items.at("LevelIndex").value, "6");
    EXPECT_EQ(items.at("Hammers").value,
              std::to_string(
                  GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer).GetAmount()));
    EXPECT_EQ(items.at("SaveDate").value, CloudSnapshot::EncodeDate(engine::DateTime::UtcNow()));
}

// The device stands at index 5 and the cloud at 7. A silent sign-in loses no progress by taking
// the cloud, so it applies the snapshot without asking.
TEST_F(CloudSaveTest, ASilentSignInAppliesACloudThatIsAheadAndSavesAtOnce) {
    GameData::Inst().SetCurrentLevelIndex(5);
    auto writes = Progress(7, 300);
    writes.emplace(CloudSnapshot::KeyHammers, CloudWrite::Unlocked("4"));
    CloudHolds(writes);
    // Kept to show below that the device did not hold 300 coins to begin with; otherwise the coin
    // check would pass without anything being applied.
    const int coinsBefore = GameData::Inst().GetCoins();

    SignInSilently();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 7);
    EXPECT_EQ(GameData::Inst().GetCoins(), 300);
    EXPECT_NE(coinsBefore, 300);
    EXPECT_EQ(GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer).GetAmount(), 4);
    EXPECT_EQ(lobbyReturns_, 1) << "the running scene is asked to give way to the lobby";
    EXPECT_TRUE(Logged(engine::LogType::Log, "Loading from cloud"));
    EXPECT_TRUE(Logged(engine::LogType::Log, " (CloudSave load)"));
    EXPECT_EQ(SavesMade(), 1) << "a forced save follows the applied snapshot";
    EXPECT_FALSE(game::PendingCloudConflict::IsQueued());
}

// The two kinds of sign-in ask for different reasons. A silent one asks when the cloud is behind
// the device: 3 against 5 asks, 5 against 5 is applied. An explicit one asks even when the cloud
// is ahead: cloud index 1 against device 0 asks, while a cloud still at index 0 is applied.
TEST_F(CloudSaveTest, TheConflictTestDecidesBetweenApplyingAndAskingThePlayer) {
    struct Case {
        const char* what;
        bool silent;
        int deviceLevel;
        int cloudLevel;
        bool conflict;
    };
    for (const Case& c : {Case{"silent, the cloud behind", true, 5, 3, true},
                          Case{"silent, the cloud level", true, 5, 5, false},
                          Case{"explicit, the cloud ahead", false, 0, 1, true},
                          Case{"explicit, the cloud at the first level", false, 0, 0, false}}) {
        SCOPED_TRACE(c.what);
        // Each case is a new run against a cloud of its own.
        RelaunchWith("{}");
        ResetOnline();
        // The cloud's folder lies beside the device's data folder, not in it. Without this removal
        // a case could meet the save that the case before it left there.
        std::filesystem::remove_all(env_.data().parent_path() / platform::CloudService::DefaultFolderName);
        // The manager of the last run is gone after the relaunch, so the pointer must be renewed
        // before Status() or a sign-in helper is used.
        manager_ = &PlaceManager();
        GameData::Inst().SetCurrentLevelIndex(c.deviceLevel);
        CloudHolds(Progress(c.cloudLevel, 80));
        // Earlier cases that applied a snapshot also saved, so a conflict is checked against the
        // count at this point and not against zero.
        const int saves = SavesMade();
        c.silent ? SignInSilently() : SignInExplicitly();
        if (c.conflict) {
            EXPECT_EQ(Status(), CloudSaveStatus::WaitingForConflictResolution);
            ASSERT_TRUE(game::PendingCloudConflict::IsQueued());
            // The pending conflict holds the level as the player sees it, one above the index:
            // cloud index 3 is queued as level 4.
            EXPECT_EQ(game::PendingCloudConflict::Current().cloudLevel, c.cloudLevel + 1);
            EXPECT_EQ(game::PendingCloudConflict::Current().cloudCoins, 80);
            EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), c.deviceLevel) << "nothing applied";
            EXPECT_EQ(SavesMade(), saves) << "no save follows a conflict";
        } else {
            EXPECT_EQ(Status(), CloudSaveStatus::Synced);
            EXPECT_FALSE(game::PendingCloudConflict::IsQueued());
            EXPECT_EQ(GameData::Inst().GetCoins(), 80);
        }
    }
}

TEST_F(CloudSaveTest, WhileTheConflictWaitsNothingIsSavedUntilThePlayerChooses) {
    GameData::Inst().SetCurrentLevelIndex(5);
    CloudHolds(Progress(3, 80));
    SignInSilently();
    ASSERT_EQ(Status(), CloudSaveStatus::WaitingForConflictResolution);

    // A level won and a purchase before the answer: the cloud side stays as it is.
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    // Even a forced save is refused here. If it went through, the device's index 5 would replace
    // the cloud's 3 before the player had chosen between them.
    Manager().SaveAllToCloud(true);
    // Gives a save that was wrongly started the frames it needs to show up in the log and in the
    // cloud.
    runner().StepFrames(5);
    EXPECT_EQ(SavesMade(), 0);
    EXPECT_EQ(ItemsOf(*OtherDevice()).at("LevelIndex").value, "3");

    // The player keeps the device's progress.
    const auto keep = Manager().KeepDeviceProgress();
    // Keeping the device's side is itself a save that runs over several frames, so the status and
    // the cloud's content are read after it has ended.
    ASSERT_TRUE(StepUntil([&] { return !keep.IsRunning(); }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_EQ(ItemsOf(*OtherDevice()).at("LevelIndex").value, "5");
}

TEST_F(CloudSaveTest, TakingTheCloudSideAppliesItsSnapshot) {
    GameData::Inst().SetCurrentLevelIndex(5);
    CloudHolds(Progress(3, 80));
    // Before any sign-in there is no cloud side to take. The call is refused on the spot: the
    // handle it returns is not running, and the error names the state it was refused in.
    const auto early = Manager().TakeCloudProgress();
    EXPECT_FALSE(early.IsRunning());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Force loading from invalid stateNotInitialized"));

    SignInSilently();
    const auto take = Manager().TakeCloudProgress();
    ASSERT_TRUE(StepUntil([&] { return !take.IsRunning(); }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    // Once the player has chosen the cloud, the level may go down, here from 5 to 3. The queued
    // conflict, not the apply step, is what guards the device's higher level.
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 3);
    EXPECT_EQ(GameData::Inst().GetCoins(), 80);

    // Saves go on with the lock the forced load read.
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 1; }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
}

// Checks the snapshot rules directly, without a sign-in. Hammers are set to the cloud's count,
// shuffles and the win streak can only rise, and a missing booster counts as two. Apply returns
// whether anything changed, so equal values give false: with an empty cloud, 5 hammers and 1
// shuffle become 2 and 2, while 2 hammers and 6 shuffles stay as they are.
TEST_F(CloudSaveTest, TheSnapshotRulesOfEachItem) {
    auto& data = GameData::Inst();
    auto& hammer = data.GetBoostersData().GetBoosterData(game::BoosterType::Hammer);
    auto& shuffle = data.GetBoostersData().GetBoosterData(game::BoosterType::Shuffle);
    struct Case {
        const char* what;
        platform::CloudItems cloud;
        int hammers, shuffles, winstreak;  // on the device before
        int expectHammers, expectShuffles, expectWinstreak;
        bool changed;
    };
    // The second member is the write lock, which plays no part in applying.
    const auto item = [](std::string value) { return platform::CloudItem{std::move(value), ""}; };
    const std::vector<Case> cases{
        {"boosters missing: two hammers, shuffles raised to two", {}, 5, 1, 0, 2, 2, 0, true},
        {"boosters missing, more shuffles on the device", {}, 2, 6, 0, 2, 6, 0, false},
        {"a lower shuffle count and win streak keep the device's",
         {{"Hammers", item("2")}, {"Shuffles", item("1")}, {"Winstreak", item("1")}},
         2,
         4,
         3,
         2,
         4,
         3,
         false},
        {"a higher win streak is taken",
         {{"Hammers", item("2")}, {"Winstreak", item("9")}},
         2,
         2,
         3,
         2,
         2,
         9,
         true},
        {"a tutorial flag is a change whatever it holds",
         {{"FingTutLava", item("0")}},
         2,
         2,
         0,
         2,
         2,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and coins start from zero in each case, so neither of them can be the reason for a
        // reported change.
        data.SetCurrentLevelIndex(0);
        data.ChangeCoins(-data.GetCoins(), "test");
        engine::PlayerPrefs::SetInt("FingTutLava", 1);
        hammer.SetAmount(c.hammers);
        shuffle.SetAmount(c.shuffles);
        data.GetWinstreakData().ForceSetWinStreak(c.winstreak);
        // The fixture records the collectible progress handed over by a snapshot. It is cleared
        // here so that the check below sees this case alone; a cloud without those two items must
        // leave it empty.
        collectible_.reset();
        EXPECT_EQ(CloudSnapshot::Apply(c.cloud), c.changed);
        EXPECT_EQ(hammer.GetAmount(), c.expectHammers);
        EXPECT_EQ(shuffle.GetAmount(), c.expectShuffles);
        EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics(), c.expectWinstreak);
        EXPECT_FALSE(collectible_.has_value());
    }
    // The last case brought "0" for the flag that was set to 1 before it. The default of 1 makes a
    // missing key fail here as well, so the zero must really have been stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FingTutLava", 1), 0);

    // The device already holds two hammers and two shuffles from the last case, so the collectible
    // stage and count alone account for the reported change.
    EXPECT_TRUE(CloudSnapshot::Apply({{"Hammers", item("2")},
                                      {"Shuffles", item("2")},
                                      {"CollectStage", item("3")},
                                      {"CollectItems", item("4")}}));
    EXPECT_EQ(collectible_, std::make_pair(3, 4));

    // A value must be a whole number in plain digits, so "1e3" is refused like a word. The valid
    // level next to it stays unapplied too, which shows that all values are read before the first
    // one is stored.
    for (const std::string bad : {"lots", "", "1e3"}) {
        data.SetCurrentLevelIndex(4);
        EXPECT_THROW(CloudSnapshot::Apply({{"LevelIndex", item("1")}, {"Coins", item(bad)}}),
                     std::runtime_error)
            << bad;
        EXPECT_EQ(data.GetCurrentLevelIndex(), 4) << "a bad value leaves every item unapplied: " << bad;
    }
}

// Numbers from the cloud are read as the device reads its own store: outside the range of the
// value they restore they count as its nearest end, each with one warning naming the item.
TEST_F(CloudSaveTest, HostileCloudNumbersAreAppliedAsTheNearestEndOfTheirRange) {
    GameData::Inst().SetCurrentLevelIndex(5);
    CloudHolds({{CloudSnapshot::KeyLevelIndex, CloudWrite::Unlocked("2147483647")},
                {CloudSnapshot::KeyCoins, CloudWrite::Unlocked("-40")},
                {CloudSnapshot::KeyHammers, CloudWrite::Unlocked("99999999999")},
                {CloudSnapshot::KeyShuffles, CloudWrite::Unlocked("-1")},
                {CloudSnapshot::KeyWinstreak, CloudWrite::Unlocked("-3")},
                {CloudSnapshot::KeyCollectStage, CloudWrite::Unlocked("-2")},
                {CloudSnapshot::KeyCollectItems, CloudWrite::Unlocked("2147483648")},
                {"FingTutLava", CloudWrite::Unlocked("5")}});
    // The cloud's level is still far above the device's 5 after it is limited, so the silent
    // sign-in applies the snapshot instead of queuing a conflict.
    SignInSilently();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    auto& data = GameData::Inst();
    // The level has a limit of its own, well below the largest int: 2147483647 fits the type and
    // is still brought down to 999,999.
    EXPECT_EQ(data.GetCurrentLevelIndex(), 999'999);
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_EQ(data.GetBoostersData().GetBoosterData(game::BoosterType::Hammer).GetAmount(),
              std::numeric_limits<int>::max());
    EXPECT_EQ(data.GetBoostersData().GetBoosterData(game::BoosterType::Shuffle).GetAmount(), 0)
        << "the shuffle count is only ever raised";
    EXPECT_EQ(data.GetWinstreakData().GetWinStreakLevelUnclampedForAnalytics(), 0);
    // The stage of -2 rises to 0. The item count of 2147483648 is one more than an int holds and
    // becomes the largest int instead of wrapping to a negative number.
    EXPECT_EQ(collectible_, std::make_pair(0, std::numeric_limits<int>::max()));
    // A flag ranges from 0 to 1, so the cloud's 5 is stored as 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FingTutLava", 0), 1);
    for (const char* key : {"LevelIndex", "Coins", "Hammers", "Shuffles", "Winstreak", "CollectStage",
                            "CollectItems", "FingTutLava"}) {
        EXPECT_EQ(CountLogged(engine::LogType::Warning, std::string("Key: ") + key + " |"), 1) << key;
    }
}

TEST_F(CloudSaveTest, AHostileCloudLevelAndDateQueueAConflictTheGameCanShow) {
    GameData::Inst().SetCurrentLevelIndex(5);
    // Saves without CloudHolds, which would add an ordinary save date of its own; this test needs
    // one far out of range.
    auto other = OtherDevice();
    ASSERT_TRUE(Await<platform::CloudLocks>([&](auto done) {
                    other->SaveItems({{CloudSnapshot::KeyLevelIndex, CloudWrite::Unlocked("2147483647")},
                                      {CloudSnapshot::KeyCoins, CloudWrite::Unlocked("-2147483648")},
                                      {CloudSnapshot::KeySaveDate, CloudWrite::Creating("99999999999999")}},
                                     std::move(done));
                }).ok());
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::WaitingForConflictResolution);
    ASSERT_TRUE(game::PendingCloudConflict::IsQueued());
    const auto& conflict = game::PendingCloudConflict::Current();
    // The index is limited to 999,999 before one is added for display. Adding one to the raw
    // 2147483647 would overflow an int.
    EXPECT_EQ(conflict.cloudLevel, 1'000'000);
    EXPECT_EQ(conflict.cloudCoins, 0);
    // The date has an upper end as well, the start of the year 3000, so the panel gets a date it
    // can format.
    EXPECT_EQ(conflict.cloudDate, engine::DateTime(3000, 1, 1, engine::DateTimeKind::Utc));
    EXPECT_EQ(
        game::CloudSaveConflictPanel::InfoText(conflict.cloudLevel, conflict.cloudCoins, conflict.cloudDate),
        "Level: 1000000\nCoins: 0\nDate: 01/01/3000 00:00");
}

TEST_F(CloudSaveTest, TheCloudFolderIsASetting) {
    // The fixture has already booted and placed the manager, but the service is not started until
    // the first sign-in. Settings rewritten before that point still take effect.
    WriteOnlineSettings(R"({"googleWebClientId": "client.test", "cloudFolder": "team-cloud"})");
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_EQ(Cloud().Folder(), env_.data().parent_path() / "team-cloud");
    EXPECT_TRUE(std::filesystem::exists(env_.data().parent_path() / "team-cloud" / "cloud.sqlite"));
}

TEST_F(CloudSaveTest, AFacebookLoginSignsInToTheCloudSave) {
    auto& facebook = *platform::Current().facebookLogin;
    facebook.LogInWithReadPermissions({"public_profile", "email"}, [](const auto&) {});
    // The login answers during a frame, so the token cannot be read until one step has run.
    runner().Step();
    ASSERT_TRUE(facebook.IsLoggedIn());
    const std::string token = facebook.AccessToken();
    Manager().InitializeAndSignInFb(token, true);
    ASSERT_TRUE(StepUntil([&] { return Settled(Status()); }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_FALSE(Logged(engine::LogType::Log, "CloudSave: Signed in ")) << "the Facebook path names nobody";
    EXPECT_FALSE(LoggedAny(token));

    // Signed in, a second sign-in does nothing.
    Manager().InitializeAndSignInFb("other", true);
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
}

TEST_F(CloudSaveTest, ASnapshotThatCannotBeAppliedEndsInFailedToConnect) {
    GameData::Inst().SetCurrentLevelIndex(2);
    // Index 4 is ahead of the device's 2, so no conflict stops the load and the unreadable hammer
    // count is met while the snapshot is applied. The level stays at 2 although its own value was
    // valid.
    CloudHolds({{CloudSnapshot::KeyLevelIndex, CloudWrite::Unlocked("4")},
                {CloudSnapshot::KeyHammers, CloudWrite::Unlocked("many")}});
    SignInSilently();
    EXPECT_EQ(Status(), CloudSaveStatus::FailedToConnect) << "never a wait for ever";
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 2);
    EXPECT_TRUE(Logged(engine::LogType::Error, "CloudSave apply error: "));
    // A failure must end the loader's wait too, or the game would hang at startup on a bad
    // snapshot.
    EXPECT_TRUE(CloudSaveManager::IsStartupWaitOver(false));
}

TEST_F(CloudSaveTest, UnforcedSavesComeAtMostEveryTenSeconds) {
    SignInExplicitly();
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 1; }));

    // Three seconds are less than the interval, so the unforced request is dropped and the count
    // stays at 1 even after more frames.
    runner().Advance(3);
    Manager().SaveAllToCloud(false);
    runner().StepFrames(5);
    EXPECT_EQ(SavesMade(), 1) << "three seconds after a save";

    Manager().SaveAllToCloud(true);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 2; })) << "a forced save ignores the limit";

    // A coin change asks for a delayed unforced save through the game state's slot.
    runner().Advance(CloudSaveManager::SaveInterval);
    GameData::Inst().ChangeCoins(25, "test");
    // The save is delayed, so it is awaited over several frames. The interval was passed
    // beforehand, because this request is unforced and would otherwise be refused.
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 3; }));
    EXPECT_EQ(ItemsOf(*OtherDevice()).at("Coins").value, std::to_string(GameData::Inst().GetCoins()));

    // A save asked for while one runs is dropped.
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    // Being forced lifts the time limit but not the rule of one save at a time. The request is
    // dropped, not queued: the count goes from 3 to 4 and stays there.
    Manager().SaveAllToCloud(true);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 4; }));
    runner().StepFrames(5);
    EXPECT_EQ(SavesMade(), 4);
    EXPECT_TRUE(Logged(engine::LogType::Log, "Status CloudSave Syncing"));
}

TEST_F(CloudSaveTest, APurchaseIsSavedAtOnceWhateverTheLimit) {
    SignInExplicitly();
    runner().Advance(CloudSaveManager::SaveInterval);
    Manager().SaveAllToCloud(false);
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 1; }));
    // Inside the interval an unforced save would be dropped, so a second save can only come from a
    // forced request.
    runner().Advance(3);
    game::IAPManager::LogPurchaseSuccessful("CoinsTier1");
    ASSERT_TRUE(StepUntil([&] { return SavesMade() == 2; })) << "three seconds after a save, forced";
}

TEST_F(CloudSaveTest, AnotherDevicesSaveAfterOurLoadStopsOurSavesForTheRun) {
    // An index of 0 on both sides keeps the explicit sign-in clear of a conflict, so the manager
    // reaches Synced with a lock of its own.
    CloudHolds(Progress(0, 10));
    SignInExplicitly();
    ASSERT_EQ(Status(), CloudSaveStatus::Synced);
    const int saves = SavesMade();

    // The other device saves with the lock it holds.
    auto other = OtherDevice();
    // Read after the manager has settled, so this lock is current and the other device's write
    // goes through. That write replaces the lock, and the one the manager remembers is out of date
    // from then on.
    const auto lock = ItemsOf(*other).at("SaveDate").writeLock;
    ASSERT_TRUE(Await<platform::CloudLocks>([&](auto done) {
                    other->SaveItems({{"SaveDate", CloudWrite::Locked("1717500000", lock)}}, std::move(done));
                }).ok());

    Manager().SaveAllToCloud(true);
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::WriteLockFailed; }));
    EXPECT_TRUE(Logged(engine::LogType::Warning, "CloudSave conflict encountered"));
    // A further forced save is not even tried. The state is kept on purpose: saving again would
    // overwrite progress the player made on the other device.
    Manager().SaveAllToCloud(true);
    runner().StepFrames(5);
    EXPECT_EQ(SavesMade(), saves);
    EXPECT_EQ(Status(), CloudSaveStatus::WriteLockFailed);
    EXPECT_EQ(ItemsOf(*other).at("SaveDate").value, "1717500000");

    // Final for the run: no sign-in starts from it either.
    Manager().InitializeAnonymously(true);
    EXPECT_EQ(Status(), CloudSaveStatus::WriteLockFailed);
}

TEST_F(CloudSaveTest, TwoDevicesWithoutASaveCannotBothWrite) {
    SignInExplicitly();  // finds no save
    ASSERT_EQ(Status(), CloudSaveStatus::Synced);
    // The other device found none either and writes first: it creates the locked item.
    auto other = OtherDevice();
    ASSERT_TRUE(Await<platform::CloudLocks>([&](auto done) {
                    other->SaveItems({{"SaveDate", CloudWrite::Creating("1717500000")},
                                      {"LevelIndex", CloudWrite::Unlocked("9")}},
                                     std::move(done));
                }).ok());

    // The manager found no save and so has no lock to present; its save has to create the save
    // date. That fails because the other device has created it first.
    Manager().SaveAllToCloud(true);
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::WriteLockFailed; }));
    // The level is written unlocked, yet it still reads 9: when the save date is refused, the
    // items sent with it are refused as well.
    EXPECT_EQ(ItemsOf(*other).at("LevelIndex").value, "9") << "the first device's save stands";
}

TEST_F(CloudSaveTest, AFailedTransportEndsInFailedToConnectAndANewSignInRecovers) {
    // The script covers one call, so this sign-in fails while the next one is answered normally.
    Cloud().Script(platform::CloudCall::SignIn,
                   {platform::CloudError{platform::CloudErrorKind::Transport, "offline"}});
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::FailedToConnect);
    EXPECT_TRUE(Logged(engine::LogType::Error, "CloudSave sign in error: Transport: offline"));
    Manager().SaveAllToCloud(true);
    runner().StepFrames(3);
    EXPECT_EQ(SavesMade(), 0);
    EXPECT_TRUE(Logged(engine::LogType::Log, "Status CloudSave FailedToConnect"));

    // Unlike a failed write lock, a failed connection is not final: a new sign-in may start from
    // it.
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);

    // A load and a save that fail end there too.
    Cloud().Script(platform::CloudCall::SaveItems,
                   {platform::CloudError{platform::CloudErrorKind::Transport, "down"}});
    Manager().SaveAllToCloud(true);
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::FailedToConnect; }));
    EXPECT_TRUE(Logged(engine::LogType::Error, "CloudSave errorTransport: down"));
    Cloud().Script(platform::CloudCall::LoadItems,
                   {platform::CloudError{platform::CloudErrorKind::Service, "busy"}});
    SignInExplicitly();
    EXPECT_EQ(Status(), CloudSaveStatus::FailedToConnect);
    // The status was already FailedToConnect before this sign-in, so the log line is what shows
    // that the new attempt got as far as the load and failed there.
    EXPECT_TRUE(Logged(engine::LogType::Error, "CloudSave load errorService: busy"));
}

TEST_F(CloudSaveTest, ACloudThatNeverAnswersIsGivenUpOnInWallTime) {
    Cloud().Script(platform::CloudCall::SignIn, {std::nullopt, true});
    // Started directly, because SettleAfter waits for a settled status and this sign-in stays in
    // SigningIn.
    game::GoogleSignInHelper::SignInExplicitly();
    ASSERT_TRUE(StepUntil([&] { return Status() == CloudSaveStatus::SigningIn; }));
    runner().Advance(60);
    EXPECT_EQ(Status(), CloudSaveStatus::SigningIn) << "virtual time alone never runs the limit out";
    // The limit is measured on the wall clock, so game time that is advanced or stands still does
    // not affect it. One second past the default limit is enough, and the next frames notice it.
    wall_->Advance(game::OnlineSettings{}.cloudAnswerLimitSeconds + 1);
    runner().StepFrames(2);
    EXPECT_EQ(Status(), CloudSaveStatus::FailedToConnect);
}

TEST_F(CloudSaveTest, TheServiceIsStartedBeforeTheFirstSignIn) {
    // Nothing has built the game state (and so the profile) yet: the cloud save starts the
    // service itself.
    ASSERT_FALSE(Cloud().IsInitialized());
    SignInSilently();
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
}

TEST_F(CloudSaveTest, TheHandOverRunsOnlyTheLastActionAndNeverOnAGoneManager) {
    std::vector<int> ran;
    // The hand-over has one slot, run on the next frame. The second action replaces the first with
    // a warning, so 1 never runs and 2 does.
    Manager().DispatchOnMainThread([&] { ran.push_back(1); });
    EXPECT_TRUE(CloudSaveManager::DispatchToInstance([&] { ran.push_back(2); }));
    EXPECT_TRUE(ran.empty());
    runner().Step();
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "CloudSave: overriding DispatchOnMainThread"), 1);

    // Left waiting in the slot when the manager is destroyed. The action must go with it, as it
    // may refer to things that no longer exist.
    CloudSaveManager::DispatchToInstance([&] { ran.push_back(3); });
    engine().DestroyImmediate(Manager().gameObject());
    EXPECT_EQ(CloudSaveManager::Instance(), nullptr);
    // With no manager the action is not taken at all, and the false result tells the caller so.
    EXPECT_FALSE(CloudSaveManager::DispatchToInstance([&] { ran.push_back(4); }));
    runner().StepFrames(2);
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_EQ(game::Neighbours::CloudSave(), nullptr);
}

TEST_F(CloudSaveTest, ASecondManagerIsRemovedAndTheFirstKeepsItsState) {
    SignInExplicitly();
    auto& second = PlaceManager();
    // The handle turns false once its object is destroyed, so it can be asked safely after the
    // frames below; the plain reference cannot.
    engine::Handle<CloudSaveManager> handle(&second);
    runner().StepFrames(2);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Two CloudSaveHelper"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(CloudSaveManager::Instance(), &Manager());
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_EQ(game::Neighbours::CloudSave(), static_cast<game::ICloudSave*>(&Manager()));
}

// A silent attempt reports to the log alone, while an explicit one also shows the player a toast.
// SignInRequired is ordinary for a silent attempt, so it is logged as plain information there and
// as an error when the player asked to sign in.
TEST_F(CloudSaveTest, TheGoogleOutcomeReachesTheLoaderWaitAndThePlayer) {
    struct Case {
        const char* what;
        bool silent;
        platform::GoogleSignIn::Outcome outcome;
        const char* logged;
        std::vector<std::string> toasts;
        engine::LogType level = engine::LogType::Error;
    };
    using Kind = platform::GoogleSignIn::Kind;
    const std::vector<Case> cases{
        {"silent, cancelled", true, {Kind::Cancelled, {}, {}}, "GoogleSignIn canceled", {}},
        {"silent, never signed in",
         true,
         {Kind::Faulted, {{platform::GoogleSignIn::StatusCode::SignInRequired, "no account"}}, {}},
         "GoogleSignIn not signed in: SignInRequired no account",
         {},
         engine::LogType::Log},
        {"explicit, sign-in required",
         false,
         {Kind::Faulted, {{platform::GoogleSignIn::StatusCode::SignInRequired, "no account"}}, {}},
         "GoogleSignIn error: SignInRequired no account",
         {"Sign in failed"}},
        {"silent, failed",
         true,
         {Kind::Faulted, {{platform::GoogleSignIn::StatusCode::NetworkError, "offline"}}, {}},
         "GoogleSignIn error: NetworkError offline",
         {}},
        {"explicit, cancelled",
         false,
         {Kind::Cancelled, {}, {}},
         "GoogleSignIn canceled",
         {"Sign in cancelled"}},
        {"explicit, failed without details",
         false,
         {Kind::Faulted, {}, "broken"},
         "GoogleSignIn exception: broken",
         {"Sign in failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and log are emptied for each case. Two cases expect the same "canceled" line,
        // and the later one would otherwise pass on the earlier one's entry.
        messages_.clear();
        log_.clear();
        game::CloudSaveStartupWait wait;
        if (c.silent) {
            Google().ScriptSilent(c.outcome);
            wait.Begin();
        } else {
            Google().ScriptInteractive(c.outcome);
            game::GoogleSignInHelper::SignInExplicitly();
        }
        ASSERT_TRUE(StepUntil([&] { return Logged(c.level, c.logged); }));
        runner().StepFrames(2);
        if (c.level != engine::LogType::Error) {
            EXPECT_FALSE(Logged(engine::LogType::Error, "GoogleSignIn")) << "not an error";
        }
        if (c.silent) {
            EXPECT_TRUE(wait.IsOver()) << "the loader goes on at once";
        }
        EXPECT_EQ(messages_, c.toasts);
        // A Google sign-in that fails never reaches the cloud, so the manager is still in its
        // first state and a later attempt can start from it.
        EXPECT_EQ(Status(), CloudSaveStatus::NotInitialized);
    }
}

TEST_F(CloudSaveTest, ASuccessfulSignInIsLoggedWithoutTheNameAndEndsTheLoaderWait) {
    Google().SetAccount({"ann", "Ann Secret-Name"});
    game::CloudSaveStartupWait wait;
    Google().ScriptSilent(platform::GoogleSignIn::Outcome{});
    wait.Begin();
    // Beginning the wait starts the silent sign-in, whose answer comes on a later frame. The wait
    // must hold until then, and here it ends with the cloud save synced.
    EXPECT_FALSE(wait.IsOver());
    ASSERT_TRUE(StepUntil([&] { return wait.IsOver(); }));
    EXPECT_EQ(Status(), CloudSaveStatus::Synced);
    EXPECT_TRUE(Logged(engine::LogType::Log, "GoogleSignIn success"));
    EXPECT_FALSE(LoggedAny("Secret-Name")) << "the display name is never logged";
}

}  // namespace
