/*
 * Drives the challenge event through the GameData singleton: tokens earned by campaign wins, the
 * reward ladder, paying for a play, and configs that keep the event off. Each test boots with a
 * JSON remote config, acts through campaign or ladder calls, and relaunches where saved state
 * matters. A paid play travels through a static optional, ChallengeModeForNextLaunch, which is
 * emptied by taking it. Challenge() looks the data up at each call, so no reference is held across
 * a relaunch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/challenge_event_data.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using game::ChallengeEventData;
using game::GameData;
using game::RewardRemoteConfig;

// The config counts levels from 1 while the stored index counts from 0, so the event opens at
// index 4.
constexpr const char* kUnlocked = R"({"challengeEventFromLevel": 5})";

class ChallengeEventTest : public test::MetaTest {
  protected:
    static ChallengeEventData& Challenge() { return GameData::Inst().GetChallengeEventData(); }
    // A campaign win as the normal mode reports it: the index has already moved on.
    static void WinCampaignLevel() {
        // The index must move first, because OnNormalLevelCompleted judges the level now reached.
        // A win at index 3 makes it 4, level number 5, and so already pays.
        GameData::Inst().IncCurrentLevelIndex();
        Challenge().OnNormalLevelCompleted();
    }
};

TEST_F(ChallengeEventTest, TokensComeWithTheUnlockingWinAndThenEveryTenWins) {
    BootWith(kUnlocked);
    GameData::Inst().SetCurrentLevelIndex(2);
    WinCampaignLevel();  // level number 4: still locked
    EXPECT_EQ(Challenge().TokensAmount(), 0);
    // The counter starts one short of the 10 wins a token needs, and a win while locked leaves it
    // there.
    EXPECT_EQ(Challenge().LevelsCompletedForToken(), 9);
    WinCampaignLevel();
    EXPECT_EQ(Challenge().TokensAmount(), 1) << "the win that unlocks pays at once";
    EXPECT_EQ(Challenge().LevelsCompletedForToken(), 0);
    // Nine wins take the counter from 0 to 9; the tenth pays the second token and brings it back
    // to 0.
    for (int i = 0; i < 9; ++i) {
        WinCampaignLevel();
    }
    EXPECT_EQ(Challenge().TokensAmount(), 1);
    EXPECT_EQ(Challenge().LevelsCompletedForToken(), 9);
    WinCampaignLevel();
    EXPECT_EQ(Challenge().TokensAmount(), 2);
    RelaunchWith(kUnlocked);
    EXPECT_EQ(Challenge().TokensAmount(), 2);
    EXPECT_EQ(Challenge().LevelsCompletedForToken(), 0);
}

TEST_F(ChallengeEventTest, RewardsRunThroughTheFixedListThenOneShuffledOrderPerPass) {
    BootWith(kUnlocked);
    // kUnlocked has no challengeEventConfig section, so the default config is the one in force.
    const game::ChallengeEventConfig config = game::DefaultChallengeEvent();
    ASSERT_EQ(config.rewards.size(), 3u);
    ASSERT_EQ(config.rewardsInf.size(), 8u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Challenge().GetLevelReward(i), config.rewards[static_cast<std::size_t>(i)]);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<RewardRemoteConfig> order;
        // The three passes cover levels 3 to 10, 11 to 18 and 19 to 26.
        for (int i = 3 + 8 * pass; i < 11 + 8 * pass; ++i) {
            order.push_back(Challenge().GetLevelReward(i));
        }
        EXPECT_EQ(order[0], config.rewardsInf[0]) << "the first two never move";
        EXPECT_EQ(order[1], config.rewardsInf[1]);
        // This form reads order.size() entries from rewardsInf, which the size check of 8 above
        // makes valid.
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), config.rewardsInf.begin()));
    }
    const RewardRemoteConfig eleventh = Challenge().GetLevelReward(11);
    RelaunchWith(kUnlocked);
    EXPECT_EQ(Challenge().GetLevelReward(11), eleventh) << "the same on every run";
}

TEST_F(ChallengeEventTest, AWonLadderLevelPaysItsRewardAndMovesOnInOneSave) {
    BootWith(kUnlocked);
    Challenge().OnLevelCompleted();
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Hammers(), 2);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 1);
    EXPECT_EQ(Sent({"soft_income"}).back(),
              R"(soft_income {"amount":25,"total":25,"place":"challenge_level_completion"})");

    // The snapshot catches the disk while the coins are changing. Had the reward been written
    // ahead of the step, the relaunch would show 425 coins with index still 1, and the level would
    // pay again.
    GameData::Inst().GetCoinsData().OnAmountChanged().Add([this](int) { SnapshotDisk(); });
    Challenge().OnLevelCompleted();
    RelaunchFromSnapshot(kUnlocked);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 1) << "neither the reward nor the step";
    Challenge().OnLevelCompleted();
    EXPECT_EQ(Coins(), 425);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 2);
}

TEST_F(ChallengeEventTest, APlayCostsATokenOrAWatchedAdAndHandsTheLevelToTheNextLaunch) {
    BootWith(kUnlocked);
    GameData::Inst().SetCurrentLevelIndex(4);
    // Moves the ladder to index 1, so the level handed over below can be told from a default of 0.
    Challenge().OnLevelCompleted();
    EXPECT_FALSE(Challenge().PlayWithToken()) << "no token";
    EXPECT_FALSE(ChallengeEventData::ChallengeModeForNextLaunch.has_value());
    EXPECT_FALSE(Challenge().PlayAfterAd(false)) << "a failed ad plays nothing";
    EXPECT_FALSE(ChallengeEventData::ChallengeModeForNextLaunch.has_value());
    EXPECT_TRUE(Challenge().PlayAfterAd(true));
    EXPECT_EQ(ChallengeEventData::TakeChallengeModeForNextLaunch(), 1);
    EXPECT_FALSE(ChallengeEventData::TakeChallengeModeForNextLaunch().has_value()) << "taken once";

    Challenge().SetTokensAmount(1);
    const int lives = GameData::Inst().GetLivesData().GetAmount();
    EXPECT_TRUE(Challenge().PlayWithToken());
    EXPECT_EQ(Challenge().TokensAmount(), 0);
    EXPECT_EQ(GameData::Inst().GetLivesData().GetAmount(), lives) << "no life spent";
    EXPECT_EQ(ChallengeEventData::TakeChallengeModeForNextLaunch(), 1);

    // Index 2 is level 3, below the unlock level of 5. The refusal has to come before the token is
    // spent.
    GameData::Inst().SetCurrentLevelIndex(2);
    Challenge().SetTokensAmount(1);
    EXPECT_FALSE(Challenge().PlayWithToken()) << "locked";
    EXPECT_EQ(Challenge().TokensAmount(), 1);
}

TEST_F(ChallengeEventTest, TheDebugSetterMovesTheLadderEitherWayButNotBelowZero) {
    BootWith(kUnlocked);
    Challenge().DebugSetLevelIndex(7);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 7);
    Challenge().DebugSetLevelIndex(2);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 2);
    Challenge().DebugSetLevelIndex(-3);
    EXPECT_EQ(Challenge().CurrentChallengeLevelIndex(), 0);
}

TEST_F(ChallengeEventTest, ALadderWithoutEndlessLevelsOrRewardsStaysOff) {
    for (const char* section : {R"({"levelsInf": []})", R"({"rewardsInf": []})"}) {
        // With the unlock level at 1, the empty endless list is what keeps the event off.
        RelaunchWith(std::string(R"({"challengeEventFromLevel": 1, "challengeEventConfig": )") + section +
                     "}");
        EXPECT_FALSE(Challenge().IsUnlocked()) << section;
        EXPECT_EQ(CountLogged(engine::LogType::Error, "it has no endless levels or rewards"), 1);
        Challenge().SetTokensAmount(1);
        EXPECT_FALSE(Challenge().PlayWithToken());
    }
    // The last relaunch left rewardsInf empty, and index 40 lies past the 3 fixed rewards, so this
    // asks for an endless one.
    EXPECT_EQ(Challenge().GetLevelReward(40), RewardRemoteConfig()) << "no endless reward to divide by";
}

}  // namespace
