/*
 * Runs the battle pass through its seasons with a settable clock and seasons given as JSON.
 * GetState does more than read: it selects the season for the current time, grants what a season
 * left behind still owes and credits due dailies, so tests move the clock, query the state and
 * only then look at balances. BootWith begins a test, and RelaunchWith starts the game again on
 * the saved progress. PendingReward holds the bundle for the lobby to show, while the balances are
 * credited independently of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/events/battle_pass_data.h"
#include "game/meta/lives_logic.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::BattlePassData;
using game::BattlePassState;
using game::GameData;

// Season 3: 1 to 11 May, stages of 0, 2 and 3 levels. Season 4: 20 to 30 May.
constexpr const char* kSeasons = R"({"battlePassFromLevel": 1, "maxLives": 5, "maxLivesBattlePass": 8,
  "battlePass": {"dailyReward": {"wheelSpins": 1}, "seasons": [
    {"id": 3, "productId": "BattlePass3", "startTime": "2024-05-01T12:00:00", "endTime": "2024-05-11T12:00:00",
     "stages": [{"levels": 0, "freeReward": {"coins": 10}, "paidReward": {"coins": 100}},
                {"levels": 2, "freeReward": {"hammers": 1}, "paidReward": {"shuffles": 1}},
                {"levels": 3, "freeReward": {"coins": 30}, "paidReward": {"coins": 300}}]},
    {"id": 4, "productId": "BattlePass4", "startTime": "2024-05-20T12:00:00", "endTime": "2024-05-30T12:00:00",
     "stages": [{"levels": 1, "freeReward": {"coins": 1}, "paidReward": {"coins": 2}}]}]}})";

class BattlePassTest : public test::MetaTest {
  protected:
    // Looked up anew on each call, so no test carries a reference over a relaunch.
    static BattlePassData& Pass() { return GameData::Inst().GetBattlePassData(); }
    // The year is fixed to 2024, the year of the seasons in the test configs.
    void At(int month, int day, int hour, int minute = 0) {
        clock_->Set(DateTime(2024, month, day, hour, minute, 0, DateTimeKind::Local));
    }
    // The daily reward is one wheel spin, so this count equals the number of dailies credited.
    static int Spins() { return GameData::Inst().GetWheelOfFortuneData().SpinTokensCount(); }
    // Reports wins to the pass only; the current level index does not move.
    void WinLevels(int count) {
        for (int i = 0; i < count; ++i) {
            Pass().LevelWon();
        }
    }
};

TEST_F(BattlePassTest, TheShippedSeasonIsLocked) {
    BootWith("{}");
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked);
    RelaunchWith(R"({"battlePassFromLevel": 1})");
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked) << "the shipped season lies in the past";
    At(5, 10, 9);
    RelaunchWith(R"({"battlePassFromLevel": 5})");
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked) << "below the level";
    // The index starts at 0, so index 4 is level 5, the level this config asks for.
    GameData::Inst().SetCurrentLevelIndex(4);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
}

// Follows one season without a purchase. It starts on 1 May at 12:00, exactly three days after the
// first clock setting, and the start moment itself already counts as active.
TEST_F(BattlePassTest, ASeasonFromCooldownToCompletedAndTheSwitchToTheNext) {
    At(4, 28, 12);
    BootWith(kSeasons);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    EXPECT_EQ(Pass().SeasonId(), 3);
    EXPECT_EQ(Pass().GetCooldownRemaining(), TimeSpan::FromDays(3));
    WinLevels(2);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 0) << "not counted before the start";

    At(5, 1, 12);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_TRUE(Pass().IsStageReached(0)) << "a stage of 0 levels is reached at once";
    EXPECT_TRUE(Pass().IsStageActive(1));
    EXPECT_TRUE(Pass().HasAnyUnclaimedReward());
    EXPECT_EQ(Pass().GetTimeRemaining(), TimeSpan::FromDays(10));
    EXPECT_FALSE(Pass().ClaimPaidReward(0)) << "not bought";
    EXPECT_FALSE(Pass().ClaimFreeReward(1)) << "not reached";
    EXPECT_TRUE(Pass().ClaimFreeReward(0));
    EXPECT_FALSE(Pass().ClaimFreeReward(0)) << "claimed once";
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Sent({"soft_income"}).back(),
              R"(soft_income {"amount":10,"total":10,"place":"battle_pass_3"})");
    ASSERT_EQ(Sent({"pass_claimed_free"}).size(), 1u);
    EXPECT_NE(Sent({"pass_claimed_free"})[0].find(R"("season":3,"stage":0)"), std::string::npos);

    // Stage 1 takes 2 of the 3 wins and the third goes to stage 2, which needs 3: hence active
    // stage 2, one level in, progress 1/3.
    WinLevels(3);
    EXPECT_TRUE(Pass().ShouldFlyKeyAnimation);
    EXPECT_EQ(Pass().CurrentActiveStage(), 2);
    EXPECT_EQ(Pass().LevelsSinceLastStage(), 1);
    EXPECT_FLOAT_EQ(Pass().GetStageProgress(), 1.0f / 3.0f);
    // The saved counterparts keep the standing from before the wins until UpdatedSavedLevels is
    // called, as it is further down.
    EXPECT_EQ(Pass().LevelsSinceLastStageSaved(), 0);
    EXPECT_FLOAT_EQ(Pass().GetStageProgressSaved(), 0.0f);
    WinLevels(2);
    // Five wins cover 0 + 2 + 3 levels, so the active stage is 3, one past the last index. Callers
    // must expect an index without a stage behind it.
    EXPECT_EQ(Pass().CurrentActiveStage(), 3) << "every stage reached";
    EXPECT_EQ(Pass().LevelsSinceLastStage(), 0);
    EXPECT_EQ(Pass().GetLevelsForStage(3), 0);
    EXPECT_FLOAT_EQ(Pass().GetStageProgress(), 1.0f) << "no division by the missing stage";
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active) << "rewards still to claim";
    EXPECT_TRUE(Pass().ClaimFreeReward(1));
    EXPECT_TRUE(Pass().ClaimFreeReward(2));
    // The unclaimed paid rewards do not hold this back, because the pass was not bought.
    EXPECT_EQ(Pass().GetState(), BattlePassState::Completed);
    WinLevels(1);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 5) << "not counted once completed";
    Pass().UpdatedSavedLevels();
    EXPECT_EQ(Pass().CurrentActiveStageSaved(), 3);

    // Past the end the next season is selected; nothing was left to grant.
    At(5, 12, 9);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    EXPECT_EQ(Pass().SeasonId(), 4);
    EXPECT_FALSE(Pass().PendingReward.has_value());
    EXPECT_EQ(Pass().LevelsSaved(), 0);
    At(6, 1, 9);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked) << "no season runs now or later";
    EXPECT_EQ(Pass().SeasonId(), 4) << "the stored season stays";
    EXPECT_LT(Pass().GetTimeRemaining(), TimeSpan::Zero);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[GetTimeRemaining] Battle pass is not active"), 1);
}

// Two wins reach stages 0 and 1, which owe 10 coins and one hammer. The season ends before the
// relaunch, so both are granted by the first query afterwards, as a single bundle.
TEST_F(BattlePassTest, ASeasonLeftWithRewardsGrantsThemOnceOnTheFirstQueryOfTheNextRun) {
    At(5, 2, 12);
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    WinLevels(2);  // stages 0 and 1 reached, nothing claimed
    At(5, 15, 9);
    RelaunchWith(kSeasons);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    EXPECT_EQ(Pass().SeasonId(), 4);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Hammers(), 1);
    EXPECT_EQ(Shuffles(), 0) << "no paid rewards without the pass";
    EXPECT_EQ(Spins(), 0) << "no dailies without the pass";
    ASSERT_TRUE(Pass().PendingReward.has_value());
    EXPECT_EQ(*Pass().PendingReward, game::RewardRemoteConfig(10, 1, 0));
    EXPECT_EQ(Sent({"soft_income"}).back(),
              R"(soft_income {"amount":10,"total":10,"place":"battle_pass_3"})");
    // The second relaunch shows that the settlement was saved along with the coins; otherwise the
    // 10 coins would be paid again.
    RelaunchWith(kSeasons);
    (void)Pass().GetState();
    EXPECT_EQ(Coins(), 10) << "once";
}

TEST_F(BattlePassTest, ABuyerGetsOneDailyPerFullDayUpToTheSeasonsEnd) {
    At(5, 5, 0);  // three and a half days after the start
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(game::LivesLogic::ObtainData().GetMaxLives(), 5);
    ASSERT_TRUE(Pass().SetPassPurchased());
    EXPECT_EQ(game::LivesLogic::ObtainData().GetMaxLives(), 8) << "a bought pass raises the lives cap";
    // Three full days have passed since the start, but a late buyer gets one daily and not three.
    EXPECT_EQ(Spins(), 1) << "the first daily is due at once";
    EXPECT_TRUE(Pass().ClaimPaidReward(0));
    EXPECT_EQ(Coins(), 100);

    // The lobby shows the pending bundle and clears it; the next daily comes a day later.
    Pass().PendingReward.reset();
    // The next daily falls due 24 hours after the credit at 00:00 on the 5th, so a minute before
    // midnight there is none yet.
    At(5, 5, 23, 59);
    (void)Pass().GetState();
    EXPECT_EQ(Spins(), 1);
    Pass().PendingReward.reset();
    At(5, 6, 0);
    (void)Pass().GetState();
    EXPECT_EQ(Spins(), 2);

    // None past the end: from 6 May 00:00 the days end on the 7th ... 11th 00:00, the 12:00 end
    // leaves the last half day out; the claimed paid reward is not paid again.
    RelaunchWith(kSeasons);
    At(5, 25, 9);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(Pass().SeasonId(), 4);
    // The 2 spins from before, plus one for each midnight from the 7th to the 11th: 2 + 5 = 7.
    EXPECT_EQ(Spins(), 7);
    EXPECT_EQ(Coins(), 110) << "stage 0's free reward granted at the switch";
    EXPECT_FALSE(Pass().IsPassPurchased()) << "season 4 is not bought";
}

// Balances and bundle follow different rules: credits add up, while the bundle holds just the
// latest settlement. The first daily is in the balance already, so replacing its bundle loses
// nothing but its display.
TEST_F(BattlePassTest, TheSwitchsBundleReplacesAPendingOneTheLobbyHasNotShown) {
    At(5, 5, 0);
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    ASSERT_TRUE(Pass().SetPassPurchased());
    (void)Pass().GetState();
    ASSERT_TRUE(Pass().PendingReward.has_value());
    ASSERT_EQ(Pass().PendingReward->wheelSpins, 1) << "the first daily, not shown yet";

    At(5, 12, 9);  // the season ends in the same run
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    // After the daily of the 5th, the midnights of the 6th to the 11th give six more.
    EXPECT_EQ(Spins(), 7) << "both credited: the first daily and the six owed at the switch";
    // Stage 0 needs no wins, so it pays its free 10 and, to a buyer, its paid 100.
    EXPECT_EQ(Coins(), 110);
    ASSERT_TRUE(Pass().PendingReward.has_value());
    game::RewardRemoteConfig settled(110, 0, 0);
    settled.wheelSpins = 6;
    EXPECT_EQ(*Pass().PendingReward, settled) << "the lobby shows what the switch settled";
}

// With no reward left to claim, the dailies alone must still trigger a settlement at the switch.
// The ten days run from 1 May 12:00 to 11 May 12:00, and all ten arrive in one bundle.
TEST_F(BattlePassTest, ABuyerWithEveryRewardClaimedStillGetsTheDailiesOwed) {
    At(5, 1, 13);
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    ASSERT_TRUE(Pass().SetPassPurchased());
    (void)Pass().GetState();
    EXPECT_EQ(Spins(), 0) << "days count from the season's start: the first ends on the 2nd at 12:00";
    EXPECT_TRUE(Pass().ClaimFreeReward(0));
    EXPECT_TRUE(Pass().ClaimPaidReward(0));
    EXPECT_FALSE(Pass().HasAnyUnclaimedReward());
    At(5, 4, 14);
    RelaunchWith(kSeasons);
    At(5, 21, 9);  // the season ended while the app was closed
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(Pass().SeasonId(), 4);
    EXPECT_EQ(Spins(), 10) << "ten days up to the end on the 11th at 12:00";
    ASSERT_TRUE(Pass().PendingReward.has_value());
    // The expected bundle is built in a lambda because the spins are set through the field and not
    // through the constructor.
    EXPECT_EQ(*Pass().PendingReward, [] {
        game::RewardRemoteConfig dailies;
        dailies.wheelSpins = 10;
        return dailies;
    }());
}

// Covers the time before a season and the time after the last one; each refused purchase logs its
// own error, hence 2.
TEST_F(BattlePassTest, BuyingOutsideARunningSeasonIsRefused) {
    At(4, 28, 12);
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    EXPECT_FALSE(Pass().SetPassPurchased());
    EXPECT_FALSE(Pass().IsPassPurchased());
    At(6, 2, 12);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked);
    EXPECT_FALSE(Pass().SetPassPurchased());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Battle pass bought while no season runs"), 2);
}

TEST_F(BattlePassTest, AKilledClaimIsNeitherLostNorPaidTwice) {
    At(5, 2, 12);
    BootWith(kSeasons);
    ASSERT_EQ(Pass().GetState(), BattlePassState::Active);
    // The listener runs in the middle of the claim, when the coins change, so the snapshot holds
    // the disk as a kill at that moment would leave it.
    GameData::Inst().GetCoinsData().OnAmountChanged().Add([this](int) { SnapshotDisk(); });
    ASSERT_TRUE(Pass().ClaimFreeReward(0));
    RelaunchFromSnapshot(kSeasons);
    // Neither the coins nor the claimed mark may be on disk yet. With only one of them saved, the
    // reward would be lost or could be claimed twice.
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Pass().IsFreeClaimed(0));
    EXPECT_TRUE(Pass().ClaimFreeReward(0));
    RelaunchWith(kSeasons);
    EXPECT_FALSE(Pass().ClaimFreeReward(0));
    EXPECT_EQ(Coins(), 10);
}

// The state is queried twice, but the config errors may be logged only once. With no usable season
// the progress reads 1.
TEST_F(BattlePassTest, UnusableSeasonsAreLeftOutWithOneError) {
    At(5, 2, 12);
    BootWith(R"({"battlePassFromLevel": 1, "battlePass": {"seasons": [
        {"id": 1, "startTime": "2024-05-01T12:00:00", "endTime": "2024-05-11T12:00:00", "stages": []},
        {"id": 2, "startTime": "1 May", "endTime": "2024-05-11T12:00:00", "stages": [{"levels": 1}]}]}})");
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Locked);
    EXPECT_EQ(Pass().GetStageProgress(), 1.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "seasons[0]: it has no stages; seasons[0] is left out"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "seasons[1]: startTime \"1 May\" is not in the form"), 1);
}

// Season 10 runs a week from Wednesday 1 May and again every week after, as seasons 11, 12, ...
constexpr const char* kWeekly = R"({"battlePassFromLevel": 1, "battlePass": {"seasons": [
    {"id": 10, "productId": "BattlePass1", "startTime": "2024-05-01T00:00:00", "endTime": "2024-05-08T00:00:00",
     "repeatDays": 7,
     "stages": [{"levels": 0, "freeReward": {"coins": 10}, "paidReward": {"coins": 100}},
                {"levels": 2, "freeReward": {"coins": 20}, "paidReward": {"coins": 200}},
                {"levels": 5, "freeReward": {"coins": 50}, "paidReward": {"coins": 500}}]}]}})";

// Run n, counted from 0, starts 7 * n days after 1 May and has the id 10 + n. On 20 May that is n
// = 2, so season 12, which ends on the 22nd at 00:00, 39 hours later.
TEST_F(BattlePassTest, ARepeatingSeasonRunsAgainAsTheNextSeasonWithItsOwnProgress) {
    At(4, 20, 9);
    BootWith(kWeekly);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown) << "before its first run";
    EXPECT_EQ(Pass().SeasonId(), 10);

    At(5, 20, 9);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(Pass().SeasonId(), 12) << "the third run";
    EXPECT_EQ(Pass().GetTimeRemaining(), TimeSpan::FromHours(39));
    ASSERT_TRUE(Pass().ClaimFreeReward(0));
    WinLevels(2);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 2);
    // The first run's stage of 0 levels was reached, and granted when the pass moved on.
    EXPECT_EQ(Sent({"soft_income"}).back(),
              R"(soft_income {"amount":10,"total":20,"place":"battle_pass_12"})");

    RelaunchWith(kWeekly);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active) << "a later run is found again by its id";
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 2);
    EXPECT_TRUE(Pass().IsFreeClaimed(0));

    At(5, 22, 0, 1);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(Pass().SeasonId(), 13);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 0);
    EXPECT_FALSE(Pass().IsFreeClaimed(0)) << "the new run starts afresh";
    ASSERT_TRUE(Pass().PendingReward.has_value());
    EXPECT_EQ(Pass().PendingReward->coins, 20) << "the reached, unclaimed stage of the run left behind";
    // 20 coins from before plus 20 for stage 1, reached with two wins but not claimed.
    EXPECT_EQ(Coins(), 40);

    At(12, 31, 23, 59);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    // 31 December is 244 days after 1 May, and 244 / 7 gives 34 full weeks.
    EXPECT_EQ(Pass().SeasonId(), 10 + 34);
}

// A repeat that is negative or shorter than its season is dropped while the season itself still
// runs once. A valid repeat takes up the ids after its own, so season 20 claims 21 and the
// separate season 21 has to go.
TEST_F(BattlePassTest, ARepeatThatCannotWorkIsDroppedWithItsReason) {
    At(5, 2, 12);
    BootWith(R"({"battlePassFromLevel": 1, "battlePass": {"seasons": [
        {"id": 1, "startTime": "2024-05-01T00:00:00", "endTime": "2024-05-03T00:00:00", "repeatDays": -2,
         "stages": [{"levels": 1}]},
        {"id": 5, "startTime": "2024-06-01T00:00:00", "endTime": "2024-06-20T00:00:00", "repeatDays": 7,
         "stages": [{"levels": 1}]},
        {"id": 20, "startTime": "2024-07-01T00:00:00", "endTime": "2024-07-08T00:00:00", "repeatDays": 7,
         "stages": [{"levels": 1}]},
        {"id": 21, "startTime": "2024-08-01T00:00:00", "endTime": "2024-08-08T00:00:00",
         "stages": [{"levels": 1}]}]}})");
    EXPECT_EQ(Pass().GetState(), BattlePassState::Active);
    EXPECT_EQ(Pass().SeasonId(), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Battle pass season 1 repeats every -2 days"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Battle pass season 5 lasts longer than the 7 days"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Battle pass season 21 takes an id of season 20"), 1);

    At(5, 10, 12);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown) << "season 1 ran once";
    EXPECT_EQ(Pass().SeasonId(), 5);
    At(6, 25, 12);
    EXPECT_EQ(Pass().GetState(), BattlePassState::Cooldown);
    EXPECT_EQ(Pass().SeasonId(), 20) << "season 5 ran once, season 21 is left out";
}

}  // namespace
