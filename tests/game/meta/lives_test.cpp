/*
 * Drives the lives stock with a controllable wall clock and checks how lives come back, are spent,
 * are refilled for coins and are suspended by unlimited periods. Each test boots with a JSON
 * config, usually puts the stock and its reference time in place with Store, then runs
 * regeneration passes or single operations and compares amounts, times and events. Wall time moves
 * through clock_ and game time through runner(), independently of each other. A relaunch rebuilds
 * the game from what was stored, so the data is fetched anew through Lives() rather than kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/meta/lives_data.h"
#include "game/meta/lives_data_updater.h"
#include "game/meta/lives_logic.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::GameData;
using game::LivesData;
using game::LivesDataUpdater;
using game::LivesLogic;

class LivesTest : public test::MetaTest {
  protected:
    static LivesData& Lives() { return LivesLogic::ObtainData(); }
    // The stock and its reference time as the store holds them.
    void Store(int amount, TimeSpan referenceAgo) {
        // The amount goes first and the time second: Replenish with 0 lives leaves the amount
        // alone and overwrites the reference time, so the pair ends up as asked whatever Set did
        // to the time.
        Lives().Set(amount);
        Lives().Replenish(0, clock_->UtcNow() - referenceAgo);
    }
    // Where a test boots with this, its numbers are worked from a stock of 5 and one life per 1800
    // s.
    static constexpr const char* kConfig = R"({"maxLives": 5, "liveReplenishDurationSeconds": 1800})";
};

TEST_F(LivesTest, APassGivesBackTheLivesDueAndCarriesThePartialPeriodOver) {
    BootWith(kConfig);
    struct Case {
        int amount;
        int secondsAgo;
        int expectedAmount;
        int expectedReferenceAgo;  // seconds before now
    };
    // 3 of 5 with 4000 s elapsed fills the stock, so the reference is now (the algorithm, not the
    // "400 s ago" of the written example, which only holds while lives are still missing).
    for (const Case& c : {
             // Whole periods are granted and the rest stays on the clock. 4000 s is two periods
             // and 400 s, so 2 lives become 4 with the reference 400 s ago. At 5399 s the third
             // period lacks one second: 1 life becomes 3 and 1799 s carry over. 86400 s holds 48
             // periods, yet the stock stops at 5. A stock that was full beforehand is left alone,
             // its old reference included.
             Case{3, 4000, 5, 0},
             Case{2, 4000, 4, 400},
             Case{4, 4000, 5, 0},
             Case{0, 86400, 5, 0},
             Case{1, 5400, 4, 0},
             Case{1, 5399, 3, 1799},
             Case{3, 1000, 3, 1000},
             Case{5, 4000, 5, 4000},
         }) {
        Store(c.amount, TimeSpan::FromSeconds(c.secondsAgo));
        LivesDataUpdater::UpdateData(Lives());
        EXPECT_EQ(Lives().GetAmount(), c.expectedAmount) << c.amount << " lives, " << c.secondsAgo << " s";
        EXPECT_EQ(Lives().LastTimeReplenish(),
                  clock_->UtcNow() - TimeSpan::FromSeconds(c.expectedReferenceAgo))
            << c.amount << " lives, " << c.secondsAgo << " s";
    }
    // The loop ended on a full stock, so a partial one is stored again: 400 s of the next period
    // have run, and 1800 - 400 = 1400.
    Store(2, TimeSpan::FromSeconds(4000));
    LivesDataUpdater::UpdateData(Lives());
    EXPECT_EQ(Lives().GetTimeToReplenish(), TimeSpan::FromSeconds(1400)) << "the next life in 1400 s";
}

TEST_F(LivesTest, LosingALife) {
    BootWith(kConfig);
    std::vector<int> changes;
    Lives().OnLivesAmountChanged().Add([&](int amount) { changes.push_back(amount); });

    // From a full stock the regeneration clock starts at the loss.
    Store(5, TimeSpan::FromDays(1));
    // Storing the state can raise change events of its own; emptying the list leaves those of the
    // loss.
    changes.clear();
    Lives().Decrease();
    EXPECT_EQ(Lives().GetAmount(), 4);
    EXPECT_EQ(Lives().LastTimeReplenish(), clock_->UtcNow());
    EXPECT_EQ(changes, (std::vector<int>{4, 4})) << "the store's change, then the closing event";

    // Below full it keeps running.
    Store(3, TimeSpan::FromSeconds(600));
    Lives().Decrease();
    EXPECT_EQ(Lives().GetAmount(), 2);
    EXPECT_EQ(Lives().LastTimeReplenish(), clock_->UtcNow() - TimeSpan::FromSeconds(600));

    // At 0 the store refuses the -1 with its error; the count stays and is told once more.
    Store(0, TimeSpan::Zero);
    changes.clear();
    Lives().Decrease();
    EXPECT_EQ(Lives().GetAmount(), 0);
    EXPECT_EQ(
        CountLogged(engine::LogType::Error, "Attempt to set negative value | Key: LivesAmount | Value: -1"),
        1);
    // The refused write raises no change event, so the single 0 is the closing event, against the
    // pair of 4s after a real loss.
    EXPECT_EQ(changes, (std::vector<int>{0}));

    // A bonus stock above a lowered maximum drops to the maximum, with the error.
    engine().prefs().SetInt("LivesAmount", 8);
    RelaunchWith(kConfig);
    // One less than 8 is 7, still above the maximum of 5, so the loss ends in the cap and its
    // error.
    Lives().Decrease();
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Trying to set lives more than a maximum"), 1);

    // None during unlimited lives.
    Lives().AddInfiniteLivesTime(60);
    Lives().Decrease();
    EXPECT_EQ(Lives().GetAmount(), 5);
}

TEST_F(LivesTest, AddAndSetStopAtTheMaximum) {
    BootWith(kConfig);
    Lives().Set(1);
    // Add cuts 1 + 10 down to 5 quietly, while Set(9) below reaches the same 5 with an error;
    // hence the count after both.
    Lives().Add(10);
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_TRUE(Lives().HasMaxLives());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Trying to set lives more than a maximum"), 0);
    Lives().Set(9);
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Trying to set lives more than a maximum"), 1);
    Lives().Set(-1);
    EXPECT_EQ(Lives().GetAmount(), 5) << "refused by the store";
}

TEST_F(LivesTest, UnlimitedPeriodsStartExtendAndEnd) {
    BootWith(kConfig);
    EXPECT_FALSE(Lives().HasInfiniteLives()) << "a fresh install";
    std::vector<bool> states;
    Lives().OnInfiniteLivesStateChanged.Add([&](bool on) { states.push_back(on); });
    // Starting from 2 makes it visible that the start of an unlimited period fills the stock.
    Lives().Set(2);
    Lives().AddInfiniteLivesTime(3600);
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_EQ(Lives().InfiniteStartTime(), clock_->UtcNow());

    clock_->Advance(TimeSpan::FromMinutes(30));
    // An extension lengthens the period and keeps its start: 3600 + 600 s is 70 minutes, 30 have
    // gone, 40 remain.
    Lives().AddInfiniteLivesTime(600);
    EXPECT_EQ(Lives().InfiniteStartTime(), clock_->UtcNow() - TimeSpan::FromMinutes(30));
    EXPECT_EQ(Lives().GetInfiniteTimeRemaining(), TimeSpan::FromMinutes(40));
    EXPECT_FALSE(LivesLogic::IsOutOfLives());

    clock_->Advance(TimeSpan::FromMinutes(39));
    LivesDataUpdater::UpdateData(Lives());
    EXPECT_TRUE(Lives().HasInfiniteLives());
    clock_->Advance(TimeSpan::FromMinutes(1));
    LivesDataUpdater::UpdateData(Lives());
    EXPECT_FALSE(Lives().HasInfiniteLives());
    EXPECT_EQ(Lives().InfiniteDuration(), -1);
    // The extension announces nothing new, and the end is announced by the pass that finds all 70
    // minutes used up.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(LivesTest, TheTickerRunsWithItsSceneOnTheWallClockAndAcrossRestarts) {
    BootWith(kConfig);
    Store(1, TimeSpan::Zero);
    auto& manager = engine().CreateGameObject("Lobby").AddComponent<game::DataUpdateManager>();
    manager.Init();
    // One second short of the period: the passes run during the next game second, but game time
    // does not count towards a life.
    clock_->Advance(TimeSpan::FromSeconds(1799));
    runner().Advance(1.0);
    EXPECT_EQ(Lives().GetAmount(), 1);
    clock_->Advance(TimeSpan::FromSeconds(1));
    runner().Advance(0.5);
    EXPECT_EQ(Lives().GetAmount(), 2) << "the pass every 0.5 s of game time";

    // The scene goes: no more passes.
    engine().Destroy(manager.gameObject());
    runner().Step();
    clock_->Advance(TimeSpan::FromSeconds(1800));
    runner().Advance(1.0);
    EXPECT_EQ(Lives().GetAmount(), 2);

    // Closed for two periods and a half: the first pass of the next scene grants both.
    clock_->Advance(TimeSpan::FromSeconds(3600));
    RelaunchWith(kConfig);
    EXPECT_EQ(Lives().GetAmount(), 2);
    // Init makes a pass itself, with no frame run in between. The last grant lies 1800 + 3600 =
    // 5400 s back, which is three periods, so 2 lives become 5.
    engine().CreateGameObject("Game").AddComponent<game::DataUpdateManager>().Init();
    EXPECT_EQ(Lives().GetAmount(), 5);
}

TEST_F(LivesTest, AKillDuringAReplenishKeepsStockAndTimeInStep) {
    BootWith(kConfig);
    Store(2, TimeSpan::FromSeconds(1900));
    // Killed at the store's change event, before the closing one.
    bool killed = false;
    Lives().OnLivesAmountChanged().Add([&](int) {
        // std::exchange returns the old value, so the first event alone takes the snapshot; a
        // later one would replace the picture of the half-finished replenish.
        if (!std::exchange(killed, true)) {
            SnapshotDisk();
        }
    });
    LivesDataUpdater::UpdateData(Lives());
    EXPECT_EQ(Lives().GetAmount(), 3);
    RelaunchFromSnapshot(kConfig);
    // The snapshot holds the old pair, 2 lives and 1900 s. The repeated pass therefore grants one
    // life and carries 100 s over, leaving 1700 s. A new amount saved beside the old time would
    // have been granted again.
    EXPECT_EQ(Lives().GetAmount(), 2);
    LivesDataUpdater::UpdateData(Lives());
    EXPECT_EQ(Lives().GetAmount(), 3) << "granted once, not twice";
    EXPECT_EQ(Lives().GetTimeToReplenish(), TimeSpan::FromSeconds(1700));
}

TEST_F(LivesTest, OutOfLivesAndTheCoinRefill) {
    BootWith(R"({"maxLives": 5, "enableLivesFromLevelIndex": 20, "liveFullRestoreSoftPrice": 900})");
    Store(0, TimeSpan::Zero);
    EXPECT_FALSE(LivesLogic::IsEnabled());
    EXPECT_FALSE(LivesLogic::ShowOutOfLivesIfNeeded());
    // The unlock level counts as unlocked: index 20 is enough for a threshold of 20.
    GameData::Inst().SetCurrentLevelIndex(20);
    EXPECT_TRUE(LivesLogic::IsEnabled());
    EXPECT_TRUE(LivesLogic::IsOutOfLives());
    EXPECT_TRUE(LivesLogic::ShowOutOfLivesIfNeeded());
    EXPECT_EQ(LivesLogic::ObtainOutOfLivesRewardedPlacement(), "ad_rewarded_add_live");
    EXPECT_EQ(LivesLogic::EvalLivesFullRestoreSoftPrice(), 900);

    GameData::Inst().ChangeCoins(899, "x");
    EXPECT_FALSE(LivesLogic::TryLivesFullRestoreForSoft(900));
    EXPECT_EQ(Lives().GetAmount(), 0);
    EXPECT_EQ(Coins(), 899);

    // 899 coins were one short of the price and stayed untouched. With 101 more there are 1000, of
    // which 900 go; the event's total is the balance after paying.
    GameData::Inst().ChangeCoins(101, "x");
    EXPECT_TRUE(LivesLogic::TryLivesFullRestoreForSoft(900));
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_EQ(Coins(), 100);
    const auto spent = Sent({"soft_outcome"});
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0], R"(soft_outcome {"amount":900,"total":100,"place":"lives_restore"})");
    EXPECT_FALSE(LivesLogic::IsOutOfLives());

    Lives().Set(0);
    Lives().AddInfiniteLivesTime(60);
    // The new period has just filled the stock, so it is emptied again; otherwise the refusal
    // could be put down to the full stock.
    Lives().Set(0);
    EXPECT_FALSE(LivesLogic::ShowOutOfLivesIfNeeded()) << "unlimited lives run";
}

}  // namespace
