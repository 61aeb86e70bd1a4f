/*
 * Checks when the day-three CPA events go out, by simulating several launches of one player.
 * LaunchAt moves the clock, rebuilds the game state, boots the kit with a given config and asks
 * the service to send. The preferences survive from launch to launch, so FirstStart and
 * HasDay3Sent carry what one launch leaves for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"
#include "service_kit/base/kit_events.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::CustomCpaEventsService;

// A player at level 25 (index 24) on their third session.
constexpr const char* kTwoEvents = R"({"day3Events": [
    {"type": "day3_level_count", "value": 20, "eventKey": "tokA"},
    {"type": "day3_weird", "value": 1, "eventKey": "tokW"},
    {"type": "day3_session_count", "value": 5, "eventKey": "tokB"},
    {"type": "day3_level_count", "value": 25, "eventKey": "tokC"}]})";

class CpaEventsTest : public test::StateTest {
  protected:
    const DateTime firstStart_ = DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc);

    // A launch `sinceFirst` after the first one: the kit's session count is then `session`.
    void LaunchAt(TimeSpan sinceFirst, const char* config, int session = 3) {
        clock_->Set(firstStart_ + sinceFirst);
        ResetGameState();
        Relaunch();
        // Must come before BootWith: the kit counts the booting launch itself, so a stored 2 is
        // read as session 3.
        engine().prefs().SetInt("game.session_number", session - 1);
        BootWith(config);
        game::GameData::Inst().SetCurrentLevelIndex(24);
        CustomCpaEventsService::SendEventsIfNeeded();
    }
    [[nodiscard]] std::vector<std::string> SentKeys() const {
        std::vector<std::string> keys;
        // Holds the events of the latest launch in sending order, which is why the launch after a
        // successful one can expect an empty list.
        for (const auto* e : analytics_->Of<kit::CpaAnalyticsEvent>()) {
            keys.push_back(e->EventKey);
        }
        return keys;
    }
    [[nodiscard]] bool FlagSet() { return engine().prefs().GetInt("HasDay3Sent") == 1; }
};

TEST_F(CpaEventsTest, TheFirstLaunchPastThreeDaysSendsTheMetThresholdsOnce) {
    LaunchAt(TimeSpan::Zero, kTwoEvents);
    EXPECT_EQ(engine().prefs().GetString("FirstStart"), std::to_string(firstStart_.ToUnixSeconds()));
    EXPECT_TRUE(SentKeys().empty());

    LaunchAt(TimeSpan::FromHours(72), kTwoEvents);
    EXPECT_TRUE(SentKeys().empty()) << "exactly 72 hours is not past three days";
    EXPECT_FALSE(FlagSet());

    // One second over the limit is enough. tokC stands after the unknown type in the config, so an
    // unknown entry is logged and skipped without ending the run.
    LaunchAt(TimeSpan::FromHours(72) + TimeSpan::FromSeconds(1), kTwoEvents);
    EXPECT_EQ(SentKeys(), (std::vector<std::string>{"tokA", "tokC"}))
        << "level 25 meets 20 and 25, session 3 not 5";
    EXPECT_TRUE(FlagSet());
    EXPECT_TRUE(Logged(engine::LogType::Log, "CpaEvent day3_level_count, 20 is sent"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "Unknown cpa event type day3_weird"));

    // Session 7 would meet the threshold of 5 for tokB, but HasDay3Sent is already 1, so nothing
    // is evaluated again.
    LaunchAt(TimeSpan::FromDays(9), kTwoEvents, 7);
    EXPECT_TRUE(SentKeys().empty()) << "a threshold not met at that launch is never sent";
    EXPECT_EQ(engine().prefs().GetString("FirstStart"), std::to_string(firstStart_.ToUnixSeconds()));
}

TEST_F(CpaEventsTest, ALaunchWithoutDayThreeEventsLeavesTheEvaluationForLater) {
    LaunchAt(TimeSpan::Zero, "{}");
    // Day 4 is past the limit, yet an empty event list must not use up the one evaluation, or the
    // events that arrive on day 5 would be lost.
    LaunchAt(TimeSpan::FromDays(4), "{}");
    EXPECT_FALSE(FlagSet()) << "the config in force had no day-3 events";
    LaunchAt(TimeSpan::FromDays(5),
             R"({"day3Events": [{"type": "day3_session_count", "value": 3, "eventKey": "s"}]})");
    EXPECT_EQ(SentKeys(), std::vector<std::string>{"s"});
    EXPECT_TRUE(FlagSet());
}

}  // namespace
