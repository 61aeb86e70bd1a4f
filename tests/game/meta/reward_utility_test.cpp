/*
 * Pays reward bundles into a booted game, then reads back the balances in GameData, the economy
 * events sent and the errors logged. Each test boots first, because the amounts it expects count
 * from the state that boot leaves in the GameData singleton. One bundle is spread by RewardUtility
 * over coins, boosters, event tokens, wheel spins and unlimited lives. The last tests cover a kill
 * in the middle of a credit and a reward given with no panel to show it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"

namespace {

using engine::TimeSpan;
using game::GameData;
using game::RewardRemoteConfig;
using game::RewardUtility;

class RewardUtilityTest : public test::MetaTest {
  protected:
    // The constructor takes only the first three amounts, so the others are set as fields.
    // Bundle(0, 0, 0, 1, 0, 300) is one token and 300 seconds of lives.
    static RewardRemoteConfig Bundle(int coins, int hammers, int shuffles, int tokens, int spins, int lives) {
        RewardRemoteConfig reward(coins, hammers, shuffles);
        reward.tokens = tokens;
        reward.wheelSpins = spins;
        reward.livesSeconds = lives;
        return reward;
    }
    static int Tokens() { return GameData::Inst().GetChallengeEventData().TokensAmount(); }
    static int Spins() { return GameData::Inst().GetWheelOfFortuneData().SpinTokensCount(); }
    // Filter for Sent, so that events outside the economy cannot upset the counts and positions
    // checked below.
    const std::vector<std::string> economy_{"soft_income", "soft_outcome", "booster_added"};
};

TEST_F(RewardUtilityTest, AnEmptyBundleChangesNothingAndSendsNothing) {
    BootWith("{}");
    const int coins = Coins();
    RewardUtility::ApplyReward(RewardRemoteConfig::Empty(), "lava_event");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Hammers(), 0);
    EXPECT_EQ(Tokens(), 0);
    EXPECT_FALSE(GameData::Inst().GetLivesData().HasInfiniteLives());
    EXPECT_TRUE(Sent(economy_).empty());
}

TEST_F(RewardUtilityTest, CoinsThenBoostersWithTheirSource) {
    BootWith("{}");
    RewardUtility::ApplyReward(RewardRemoteConfig(100, 2, 0), RewardUtility::SourceLavaEvent);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Hammers(), 2);
    const auto sent = Sent(economy_);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], R"(soft_income {"amount":100,"total":100,"place":"lava_event"})");
    EXPECT_NE(sent[1].find("booster_added"), std::string::npos);
    EXPECT_NE(sent[1].find(R"("booster_type":"Hammer","amount":2,"source":"lava_event")"), std::string::npos)
        << sent[1];
}

TEST_F(RewardUtilityTest, EveryFieldReachesItsStore) {
    BootWith(R"({"maxLives": 5})");
    game::LivesData& lives = GameData::Inst().GetLivesData();
    // Starts below the maximum of 5, otherwise the refill by the reward could not be seen.
    lives.Set(2);
    std::vector<bool> infiniteEvents;
    lives.OnInfiniteLivesStateChanged.Add([&](bool on) { infiniteEvents.push_back(on); });

    // The six amounts all differ, so a field credited to the wrong store would show.
    RewardUtility::ApplyReward(Bundle(10, 1, 3, 2, 4, 600), "chain_offer");
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Hammers(), 1);
    EXPECT_EQ(Shuffles(), 3);
    EXPECT_EQ(Tokens(), 2);
    EXPECT_EQ(Spins(), 4);
    EXPECT_EQ(lives.GetAmount(), 5) << "a new unlimited period fills the lives";
    EXPECT_EQ(lives.InfiniteStartTime(), clock_->UtcNow());
    EXPECT_EQ(lives.GetInfiniteTimeRemaining(), TimeSpan::FromSeconds(600));
    EXPECT_EQ(infiniteEvents, (std::vector<bool>{true}));

    // A running period only grows: start and lives stay.
    clock_->Advance(TimeSpan::FromSeconds(100));
    // One life makes an unwanted second refill visible.
    lives.Set(1);
    RewardUtility::ApplyReward(Bundle(0, 0, 0, 1, 0, 300), "chain_offer");
    EXPECT_EQ(lives.GetAmount(), 1);
    EXPECT_EQ(lives.InfiniteStartTime(), clock_->UtcNow() - TimeSpan::FromSeconds(100));
    // 600 s granted, less 100 s elapsed, plus 300 s added gives 800 s.
    EXPECT_EQ(lives.GetInfiniteTimeRemaining(), TimeSpan::FromSeconds(800));
    // The state was already on, so extending it raises no second change event.
    EXPECT_EQ(infiniteEvents.size(), 1u);
    EXPECT_EQ(Tokens(), 3);
}

TEST_F(RewardUtilityTest, NegativeFieldsAreLoggedAndSkipped) {
    BootWith("{}");
    // Positive balances come first, so that a subtracted amount would show: coins stay at 100
    // instead of falling to 50, while hammers still grow from 2 to 3.
    RewardUtility::ApplyReward(RewardRemoteConfig(100, 2, 3), "x");
    RewardUtility::ApplyReward(Bundle(-50, 1, -2, -1, 2, -30), "iap_Pack0");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Hammers(), 3);
    EXPECT_EQ(Shuffles(), 3);
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(Spins(), 2);
    EXPECT_FALSE(GameData::Inst().GetLivesData().HasInfiniteLives());
    for (const char* field : {"coins (-50)", "shuffles (-2)", "tokens (-1)", "livesSeconds (-30)"}) {
        EXPECT_EQ(CountLogged(engine::LogType::Error, std::string("iap_Pack0 has a negative ") + field), 1)
            << field;
    }
    // The bad amounts must be caught by the bundle check, before a store has to refuse them.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Attempt to set negative value"), 0);
}

TEST_F(RewardUtilityTest, AKilledAppKeepsTheWholeBundleOrNone) {
    BootWith("{}");
    // These 500 coins are the state on disk that the interrupted credit must fall back to.
    RewardUtility::ApplyReward(RewardRemoteConfig(500), "x");
    // Killed while the bundle is being credited: its coins are in memory but not on disk yet.
    GameData::Inst()
        .GetBoostersData()
        .GetBoosterData(game::BoosterType::Hammer)
        .OnAmountChanged()
        .Add([this](int) { SnapshotDisk(); });
    // The hammer listener copies the disk in the middle of this call, when the coins are already
    // 600 in memory.
    RewardUtility::ApplyReward(RewardRemoteConfig(100, 2, 0), "x");
    EXPECT_EQ(Coins(), 600);
    RelaunchFromSnapshot("{}");
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Hammers(), 0);

    // The same bundle, this time left to finish before the relaunch: 500 + 100 coins and 2
    // hammers.
    RewardUtility::ApplyReward(RewardRemoteConfig(100, 2, 0), "x");
    RelaunchWith("{}");
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Hammers(), 2);
}

TEST_F(RewardUtilityTest, WithoutAPanelTheRewardIsCreditedAndNothingCompletes) {
    BootWith("{}");
    bool completed = false;
    RewardUtility::GiveRewardShowingRewardPanel(RewardRemoteConfig(0, 0, 2), "wheel_of_fortune", true,
                                                [&] { completed = true; });
    // Read without running a frame: the credit does not wait for a panel, while the callback does.
    EXPECT_EQ(Shuffles(), 2);
    EXPECT_FALSE(completed);
}

}  // namespace
