/*
 * Checks the online data on its own, without scenes or a cloud service: the player's name as it is
 * created or repaired, the two boards' starting state, and the region read from the locale. The
 * constructor does the name work, so a test prepares the preferences before it creates the object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/state/leaderboard_data.h"
#include "game/state/online_services_data.h"
#include "game/state/state_fixture.h"

namespace {

class OnlineDataTest : public test::StateTest {};

TEST_F(OnlineDataTest, ANewPlayerGetsANumberedNameAndAStoredOneLosesItsSpaces) {
    BootWith("{}");
    {
        // Lives in its own block, so it is gone before the preference is overwritten and a second
        // object reads it.
        game::OnlineServicesData online;
        const std::string name = online.PlayerName();
        // Six letters of "Player" and four digits, as in Player1234.
        ASSERT_EQ(name.size(), 10u);
        EXPECT_EQ(name.substr(0, 6), "Player");
        const int number = std::stoi(name.substr(6));
        EXPECT_GE(number, 1000);
        EXPECT_LE(number, 9999);
        EXPECT_EQ(online.PlayerIcon(), 0);
    }
    engine().prefs().SetString("PlayerName", "john doe");
    game::OnlineServicesData online;
    EXPECT_EQ(online.PlayerName(), "john_doe");
    // The repaired name is written back, so the preference and the object agree.
    EXPECT_EQ(engine().prefs().GetString("PlayerName"), "john_doe");
}

TEST_F(OnlineDataTest, TheBoardsStartFailedAndOnlyTheWeeklyOneHasRewards) {
    BootWith(R"({"leaderboard": {"rewardsWeekly": [{"gold": {"coins": 7}}]}})");
    game::OnlineServicesData online;
    EXPECT_EQ(online.GlobalLeaderboard.LeaderboardId(), "global");
    EXPECT_FALSE(online.GlobalLeaderboard.RewardConfig().has_value());
    EXPECT_EQ(online.WeeklyLeaderboard.LeaderboardId(), "weekly");
    ASSERT_TRUE(online.WeeklyLeaderboard.RewardConfig().has_value());
    EXPECT_EQ(online.WeeklyLeaderboard.RewardConfig()->at(0).gold.coins, 7);
    EXPECT_EQ(online.WeeklyLeaderboard.State(), game::LeaderboardState::FailedToRefresh);

    std::vector<game::LeaderboardState> heard;
    online.WeeklyLeaderboard.StateChanged.Add([&](game::LeaderboardState s) { heard.push_back(s); });
    online.WeeklyLeaderboard.SetState(game::LeaderboardState::Ready);
    // Setting the same state again also calls the listeners, so a listener can't take a call as
    // proof of a change.
    online.WeeklyLeaderboard.SetState(game::LeaderboardState::Ready);
    EXPECT_EQ(heard.size(), 2u) << "every write is announced";
}

TEST(DeviceRegionTest, TheRegionComesFromTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "de_AT.UTF-8", 1);
    // The region stands between the underscore and the dot: de_AT.UTF-8 gives AT. The plain "C"
    // locale has none and falls back to US.
    EXPECT_EQ(game::OnlineServicesData::DeviceRegionCode(), "AT");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(game::OnlineServicesData::DeviceRegionCode(), "US");
    // An unset variable is removed again instead of being left empty, so later tests in the
    // process see the environment as it was.
    if (saved != nullptr) {
        ::setenv("LC_ALL", keep.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

}  // namespace
