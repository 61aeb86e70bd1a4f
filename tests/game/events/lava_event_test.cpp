/*
 * Checks the lava event's cycle from an open window through a running chain to the cooldown and
 * the next window. LavaEventUtil::GetState does more than report: it closes a window that has run
 * out and opens a new one, so tests call it before StartEvent and after moving the clock. Wins
 * enter through LevelCompleted, which pays the steps and ends the chain, while LavaEventData keeps
 * the chain, the count and the seed of the offer. Fields such as PendingGift and LastSelectedChain
 * are static, so the lobby can still show a chain that has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"

namespace {

using engine::TimeSpan;
using game::GameData;
using game::LavaEventState;
using game::LavaEventUtil;

// Two chains of 5 (the second from level 20) and one of 7 with steps at 5 and 7.
constexpr const char* kLava = R"({"lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 720,
  "cooldownMinutes": 720,
  "chains5": [{"rewardLevels": [5], "rewards": [{"coins": 500}]},
              {"minLevel": 20, "rewardLevels": [5], "rewards": [{"coins": 50}]}],
  "chains7": [{"rewardLevels": [5, 7], "rewards": [{"coins": 300, "hammers": 1}, {"coins": 1000}]},
              {"rewardLevels": [9], "rewards": [{"coins": 9}]}]}})";

class LavaEventTest : public test::MetaTest {
  protected:
    static game::LavaEventData& Data() { return GameData::Inst().GetLavaEventData(); }
    // Each call counts as one won level. Once the chain has ended, further calls pay nothing.
    void WinLevels(int count) {
        for (int i = 0; i < count; ++i) {
            LavaEventUtil::LevelCompleted();
        }
    }
    [[nodiscard]] std::vector<std::string> LavaEvents() const {
        return Sent({"lava_start", "lava_fail", "lava_finish"});
    }
};

TEST_F(LavaEventTest, AFirstQueryOpensAWindowThatRunsOutIntoTheCooldown) {
    BootWith(kLava);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Available)
        << "the empty cycle of 2000 is closed at once";
    // The window is measured from this first query, so all 720 minutes are left.
    EXPECT_EQ(LavaEventUtil::GetRemainingTime(), TimeSpan::FromMinutes(720));
    EXPECT_TRUE(LavaEvents().empty()) << "no chain ran";

    // The first argument picks the chain length, true for 7 and false for 5, and the second is the
    // index in that list.
    Data().StartEvent(false, 0);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::InProgress);
    WinLevels(2);
    EXPECT_EQ(Data().LevelsCompleted(), 2);

    // One second past the end is enough, but the chain stays selected until the next GetState call
    // closes it.
    clock_->Advance(TimeSpan::FromMinutes(720) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_FALSE(Data().HasChainSelected());
    EXPECT_EQ(Data().LevelsCompleted(), 0);
    // The two events are the start and the end of the run. A chain is reported as its length and
    // index, so "5-0" is the first chain of 5.
    ASSERT_EQ(LavaEvents().size(), 2u);
    EXPECT_NE(LavaEvents()[1].find(R"("chain":"5-0","levels_completed":2)"), std::string::npos)
        << LavaEvents()[1];
    // The query came one second late, and that second is taken off the cooldown.
    EXPECT_EQ(LavaEventUtil::GetRemainingCooldown(), TimeSpan::FromMinutes(720) - TimeSpan::FromSeconds(1))
        << "counted from the moment the window closed";
    clock_->Advance(TimeSpan::FromMinutes(720));
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
}

TEST_F(LavaEventTest, AnAppClosedForDaysFindsAFreshWindow) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(true, 0);
    WinLevels(1);
    // Three days is 4320 minutes, far beyond the window and cooldown of 720 each, so one query has
    // to close the old run and open a new window.
    clock_->Advance(TimeSpan::FromDays(3));
    RelaunchWith(kLava);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    EXPECT_EQ(LavaEventUtil::GetRemainingTime(), TimeSpan::FromMinutes(720))
        << "a full window from this query";
    ASSERT_FALSE(LavaEvents().empty());
    // The run abandoned three days earlier is still reported, with its one completed level.
    EXPECT_NE(LavaEvents().back().find(R"("chain":"7-0","levels_completed":1)"), std::string::npos);
}

TEST_F(LavaEventTest, ASevenChainPaysAtItsStepsAndEndsAtTheLast) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(true, 0);
    // The first step of this chain is at 5, so four wins advance it and queue the animation
    // without paying.
    WinLevels(4);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(LavaEventUtil::ShowLevelCompleteAnimation);
    WinLevels(1);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Hammers(), 1);
    ASSERT_TRUE(LavaEventUtil::PendingGift.has_value());
    EXPECT_EQ(*LavaEventUtil::PendingGift, game::RewardRemoteConfig(300, 1, 0));
    EXPECT_EQ(LavaEventUtil::LastSelectedChain, 0);
    // The count at the payout is copied out for display, apart from the live count, which is reset
    // when a chain ends.
    EXPECT_EQ(LavaEventUtil::LastLevelsCompleted, 5);
    EXPECT_EQ(Sent({"soft_income"}).back(), R"(soft_income {"amount":300,"total":300,"place":"lava_event"})");
    WinLevels(1);
    EXPECT_EQ(Coins(), 300) << "no step at 6";
    WinLevels(1);
    // The step at 7 adds 1000 to the 300 already held. It is also the chain's last level, so the
    // cooldown begins with the same win.
    EXPECT_EQ(Coins(), 1300);
    EXPECT_EQ(LavaEventUtil::LastLevelsCompleted, 7);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_NE(LavaEvents().back().find(R"(lava_finish {)"), std::string::npos);
    EXPECT_NE(LavaEvents().back().find(R"("chain":"7-0")"), std::string::npos);

    // The lobby still finds the chain just ended.
    int count = 0;
    // The length comes back through the reference argument, even though no chain is selected any
    // more.
    EXPECT_TRUE(LavaEventUtil::GetCurrentChain(count).has_value());
    EXPECT_EQ(count, 7);
    WinLevels(1);
    EXPECT_EQ(Coins(), 1300) << "no chain runs";
}

TEST_F(LavaEventTest, AFullChainStillRunningReplaysItsLastStep) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(false, 0);
    // Sets up a chain that has all 5 levels but was never ended. The next win must not look for a
    // step at 6, which does not exist; it runs step 5 again and then closes the chain.
    Data().SetCurrentLevelsCompleted(5);
    WinLevels(1);
    EXPECT_EQ(Coins(), 500) << "the step's reward once more";
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_NE(LavaEvents().back().find(R"(lava_finish {)"), std::string::npos);
    EXPECT_NE(LavaEvents().back().find(R"("chain":"5-0")"), std::string::npos);
}

TEST_F(LavaEventTest, AChainWhoseStepsLieBeyondItsLengthStillEnds) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(true, 1);  // a step at 9 on a chain of 7
    // The end is decided by the chain's length. If it depended on reaching the last reward step,
    // the step at 9 would keep this chain open after its 7 levels.
    WinLevels(7);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_NE(LavaEvents().back().find(R"(lava_finish {)"), std::string::npos);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(LavaEventTest, TheOfferIsFixedForACycleAndAdmitsTheLevel) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    int index5 = 0;
    int index7 = 0;
    LavaEventUtil::GetAvailableChainIndexes(index5, index7);
    EXPECT_EQ(index5, 0) << "below level 20 only the first chain of 5";
    // Neither chain of 7 has a minLevel, so either may come up.
    EXPECT_TRUE(index7 == 0 || index7 == 1);

    // From level 20 both chains of 5 are offered; the same seed gives the same pair every time.
    GameData::Inst().SetCurrentLevelIndex(19);
    std::vector<std::pair<int, int>> offers;
    for (int cycle = 0; cycle < 12; ++cycle) {
        int a = 0;
        int b = 0;
        LavaEventUtil::GetAvailableChainIndexes(a, b);
        int again5 = 0;
        int again7 = 0;
        // Asking twice within a cycle must not use up randomness: the draw starts from the stored
        // seed each time.
        LavaEventUtil::GetAvailableChainIndexes(again5, again7);
        EXPECT_EQ(std::make_pair(a, b), std::make_pair(again5, again7));
        offers.emplace_back(a, b);
        // Without a new seed every turn of the loop would collect the same pair.
        Data().EndEvent(false);  // a new seed
    }
    bool secondOffered = false;
    for (const auto& [a, b] : offers) {
        secondOffered = secondOffered || a == 1;
    }
    EXPECT_TRUE(secondOffered);

    // Read after the loop, so this is the seed of the cycle now open and the one the relaunch must
    // find in the preferences.
    const int seed = Data().ChainsSelectionSeed();
    LavaEventUtil::GetAvailableChainIndexes(index5, index7);
    RelaunchWith(kLava);
    EXPECT_EQ(Data().ChainsSelectionSeed(), seed);
    int after5 = 0;
    int after7 = 0;
    LavaEventUtil::GetAvailableChainIndexes(after5, after7);
    EXPECT_EQ(std::make_pair(after5, after7), std::make_pair(index5, index7)) << "across a restart";
}

TEST_F(LavaEventTest, AStreakLossInsideTheWindowStartsTheCooldownNow) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(false, 0);
    clock_->Advance(TimeSpan::FromMinutes(100));
    // Called while the chain is still selected, so that its index can be copied to
    // LastSelectedChain for the animation.
    LavaEventUtil::QueueFailAnimation();
    EXPECT_TRUE(LavaEventUtil::ShowFailAnimation);
    EXPECT_EQ(LavaEventUtil::LastSelectedChain, 0);
    LavaEventUtil::SwitchToNextEvent();
    // The recorded end is the moment of the loss, not the planned end 620 minutes later. The full
    // 720 minutes of cooldown therefore start now.
    EXPECT_EQ(Data().LastEventEnd(), clock_->UtcNow());
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_EQ(LavaEventUtil::GetRemainingCooldown(), TimeSpan::FromMinutes(720));
}

TEST_F(LavaEventTest, AKilledStepIsNeitherLostNorPaidTwice) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    Data().StartEvent(false, 0);
    // Stops one win short of the paying step, so the snapshot below is taken during the fifth win.
    WinLevels(4);
    GameData::Inst().GetCoinsData().OnAmountChanged().Add([this](int) { SnapshotDisk(); });
    WinLevels(1);
    EXPECT_EQ(Coins(), 500);
    // The snapshot has to hold the state before the step as a whole: no coins, 4 levels and a
    // running chain. Coins saved on their own would be paid a second time by the win that follows.
    RelaunchFromSnapshot(kLava);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Data().LevelsCompleted(), 4);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::InProgress);
    WinLevels(1);
    EXPECT_EQ(Coins(), 500);
    RelaunchWith(kLava);
    // After a complete save the chain is over, so another win leaves the coins at 500.
    WinLevels(1);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
}

TEST_F(LavaEventTest, StartingRulesAndTheStartUpCorrection) {
    BootWith(kLava);
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    // An index of -1 stands for no chain of that length on offer, and starting it leaves the
    // window open and unused.
    Data().StartEvent(false, -1);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Available) << "no chain to play";
    Data().StartEvent(false, 0);
    // The second start is logged as an error but still takes effect: the chain of 7 replaces the
    // running chain of 5.
    Data().StartEvent(true, 0);
    // Counted here, before the further start below.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Starting lava event second time"), 1);
    EXPECT_TRUE(Data().Is7Chain());
    ASSERT_FALSE(LavaEvents().empty());
    EXPECT_NE(LavaEvents().back().find(R"(lava_start {)"), std::string::npos);
    EXPECT_NE(LavaEvents().back().find(R"("chain":"7-0")"), std::string::npos);

    // A count above the running chain's length is lowered when the data is first built.
    Data().StartEvent(false, 0);
    // Writes 6 straight to the preferences, past the chain's length of 5. The correction happens
    // on loading, so it takes a relaunch to see it.
    engine().prefs().SetInt("LELevels", 6);
    RelaunchWith(kLava);
    EXPECT_EQ(Data().LevelsCompleted(), 5);
}

TEST_F(LavaEventTest, SectionsThatCannotRunLeaveTheEventOff) {
    struct Case {
        const char* section;
        const char* error;  // logged once; none for an absent section
    };
    for (const Case& c : {
             // The cases are no chains at all, a chain without steps, two steps with a single
             // reward, and a null section, which turns the event off without an error.
             Case{R"({"durationMinutes": 5, "chains5": [], "chains7": []})", "has no chains to offer"},
             Case{R"({"chains5": [{"rewardLevels": [], "rewards": []}]})", "lacks reward steps"},
             Case{R"({"chains5": [{"rewardLevels": [3, 5], "rewards": [{}]}]})", "lacks reward steps"},
             Case{"null", nullptr},
         }) {
        RelaunchWith(std::string(R"({"lavaEventUnlockLevel": 1, "lavaEvent": )") + c.section + "}");
        EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Disabled) << c.section;
        // The second query checks that the error is not logged again, since the count below must
        // be 1.
        EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Disabled) << c.section;
        int count = 0;
        EXPECT_FALSE(LavaEventUtil::GetCurrentChain(count).has_value());
        if (c.error) {
            EXPECT_EQ(CountLogged(engine::LogType::Error, c.error), 1) << c.section;
        }
    }
    RelaunchWith("{}");
    // Locked differs from Disabled: the section can run, but the player's level is too low.
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Locked) << "shipped: locked at 9999999";
}

}  // namespace

namespace {

TEST_F(LavaEventTest, ASeedGivesTheSameOfferOnEveryRun) {
    // Three chains of 5 and two of 7, one draw each from the cycle's generator; pinned so that a
    // change of generator or of the draw order shows.
    const std::string config = R"({"lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 60,
      "chains5": [{"rewardLevels": [5], "rewards": [{}]}, {"rewardLevels": [5], "rewards": [{}]},
                  {"rewardLevels": [5], "rewards": [{}]}],
      "chains7": [{"rewardLevels": [7], "rewards": [{}]}, {"rewardLevels": [7], "rewards": [{}]}]}})";
    struct Case {
        // The pair is the offer expected for the seed, as indexes into the chains of 5 and of 7.
        int seed;
        int index5;
        int index7;
    };
    BootWith(config);
    // Closing a cycle draws a new seed, so the empty first cycle has to be closed before the loop
    // writes its own seeds, or they could be replaced.
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available) << "the empty cycle of 2000 closed";
    // The seeds run from 1 to 2147483646, one below the largest 32-bit int, and between them the
    // results differ in both positions.
    for (const Case& c : {Case{1, 0, 0}, Case{42, 2, 0}, Case{2147483646, 0, 1}}) {
        engine().prefs().SetInt("LEChainsSeed", c.seed);
        // The seed is read when the data is built, so the value just written takes effect with
        // this relaunch. The clock stands still, which keeps the window open and the seed in
        // place.
        RelaunchWith(config);
        int index5 = 0;
        int index7 = 0;
        LavaEventUtil::GetAvailableChainIndexes(index5, index7);
        EXPECT_EQ(index5, c.index5) << c.seed;
        EXPECT_EQ(index7, c.index7) << c.seed;
    }
}

}  // namespace
