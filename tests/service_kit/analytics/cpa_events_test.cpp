/*
 * Checks the events that are sent to Adjust when a player reaches a configured count or completes
 * a level. Each test builds a service from a list of definitions, feeds it ordinary analytics
 * events and compares the tokens that went out. Progress and the mark for an already sent
 * threshold live in PlayerPrefs, so they outlast RelaunchKit, while the recorded Adjust calls
 * start empty again. Several tests depend on that difference.
 */
#include <gtest/gtest.h>

#include <limits>

#include "analytics_fixture.h"
#include "engine/player_prefs.h"
#include "service_kit/analytics/cpa_events_service.h"

namespace {

using analytics_test::AnalyticsTest;
using kit::CpaEvent;

class CpaEventsTest : public AnalyticsTest {
  protected:
    // One launch: the kit booted with a service over these definitions.
    std::shared_ptr<kit::AnalyticsService> Launch(std::vector<CpaEvent> definitions) {
        auto service = MakeService(std::move(definitions));
        BootWith(service);
        return service;
    }
    // Returns the tokens in sending order, so comparisons check the order as well as the number of
    // events.
    static std::vector<std::string> SentTokens() {
        std::vector<std::string> tokens;
        for (const auto& e : AdjustCalls("event")) {
            tokens.push_back(e["token"].get<std::string>());
        }
        return tokens;
    }
    static void CompleteLevel(kit::AnalyticsService& s, int level) {
        s.TrackEvent(kit::LevelCompleteEvent(level));
    }
};

TEST_F(CpaEventsTest, ALevelThresholdFiresOnceAcrossLaunches) {
    // The first definition fires once at three levels, the second on each newly completed level.
    // Levels 1 and 2 send "each" twice, level 3 sends "cpa-lvl3" and then "each", the replay of 2
    // sends nothing, and 4 sends "each".
    const std::vector<CpaEvent> definitions{{"level_count", 3, "cpa-lvl3"}, {"level_completed", 0, "each"}};
    {
        auto service = Launch(definitions);
        CompleteLevel(*service, 1);
        CompleteLevel(*service, 2);
        EXPECT_EQ(SentTokens(), (std::vector<std::string>{"each", "each"}));
        CompleteLevel(*service, 3);
        CompleteLevel(*service, 2);  // a replay counts for nothing
        CompleteLevel(*service, 4);
        EXPECT_EQ(SentTokens(), (std::vector<std::string>{"each", "each", "cpa-lvl3", "each", "each"}));
        // This stored mark is what keeps the threshold from being sent again after a relaunch.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("AdjustCpaTracker.Events.cpa-lvl3"), 1);
        // The log shows only the last two characters of a token, so "cpa-lvl3" becomes "***l3".
        EXPECT_TRUE(Logged(engine::LogType::Log, "[CPA ***l3] Level count:3/3"));
        EXPECT_FALSE(Logged(engine::LogType::Log, "cpa-lvl3")) << "tokens are never logged whole";
    }
    RelaunchKit();
    {
        auto service = Launch(definitions);
        EXPECT_TRUE(SentTokens().empty()) << "nothing at start-up: the threshold was sent before";
        // Level 4 was completed in the previous launch and still counts as a replay; only level 5
        // is new, which leaves a single "each".
        CompleteLevel(*service, 4);
        CompleteLevel(*service, 5);
        EXPECT_EQ(SentTokens(), (std::vector<std::string>{"each"}));
    }
}

TEST_F(CpaEventsTest, AThresholdAlreadyPassedWhenItsDefinitionAppearsFiresAtTheNextStart) {
    {
        // With no definitions the impressions are still counted, so a definition added later can
        // look back at them.
        auto service = Launch({});
        for (int i = 0; i < 7; ++i) {
            service->TrackEvent(kit::AdShownEvent(kit::AdType::Interstitial, "p", true));
        }
        service->TrackEvent(kit::AdShownEvent(kit::AdType::Rewarded, "p", false));  // no reward: no count
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kit::CpaEventsService::AdImpressionsIntKey), 7);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kit::CpaEventsService::AdImpressionsRwdKey), 0);
    }
    RelaunchKit();
    auto service = MakeService({{"ad_int_count", 5, "int5"}, {"ad_rwd_count", 1, "rwd1"}});
    // The start-up pass runs before publication: its event waits in the queue.
    EXPECT_EQ(service->QueuedCount(), 1u);
    BootWith(service);
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Rewarded, "p", true));
    EXPECT_EQ(SentTokens(), (std::vector<std::string>{"int5", "rwd1"}));
    // An eighth interstitial is past the limit as well, but the threshold has been sent and must
    // stay silent.
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Interstitial, "p", true));
    EXPECT_EQ(SentTokens().size(), 2u);
}

// Counts left out of range by a damaged store: a negative one counts from 0, the top one stays.
TEST_F(CpaEventsTest, ImpressionCountsOutOfRangeCountOnWithoutWrapping) {
    // Adding one to the largest int would overflow, so the count has to stop there. The -40 is
    // treated as 0 and becomes 1 after one rewarded ad.
    engine::PlayerPrefs::SetInt(kit::CpaEventsService::AdImpressionsIntKey, std::numeric_limits<int>::max());
    engine::PlayerPrefs::SetInt(kit::CpaEventsService::AdImpressionsRwdKey, -40);
    auto service = Launch({});
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Interstitial, "p", true));
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Rewarded, "p", true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kit::CpaEventsService::AdImpressionsIntKey),
              std::numeric_limits<int>::max());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kit::CpaEventsService::AdImpressionsRwdKey), 1);
}

TEST_F(CpaEventsTest, ABadDefinitionBecomesANoopAfterAnExceptionEventAndTheRestStillWork) {
    struct Case {
        CpaEvent definition;
        std::string causeMessage;
    };
    // One bad definition of each sort: a limit that is not positive, an unknown type, and a key of
    // nothing but spaces, which counts as empty. The token in the first message is shortened as in
    // the log.
    const Case cases[] = {
        {{"level_count", 0, "zero-token"}, "targetLimit must be a positive number for event: ***en"},
        {{"mystery", 2, "m"}, "Unsupported CPA event type: mystery"},
        {{"level_completed", 0, "  "}, "Event key is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition.type);
        auto service = Launch({c.definition, {"level_completed", 0, "after"}});
        // The bad definition keeps its place as a "noop" tracker, so the list still has two
        // entries and the good one after it works.
        ASSERT_EQ(service->Cpa().trackers().size(), 2u);
        EXPECT_EQ(service->Cpa().trackers()[0]->eventKey(), "noop");
        service->TrackEvent(kit::LevelStartEvent(1));  // drains the queued exception event
        const auto exceptions = FirebaseEvents("zarnkit_exception");
        ASSERT_FALSE(exceptions.empty());
        EXPECT_EQ(Param(exceptions.back(), "message"),
                  "Failure while setup CPA event tracker @ " + c.definition.type);
        EXPECT_EQ(Param(exceptions.back(), "cause_type"), "std::invalid_argument");
        EXPECT_EQ(Param(exceptions.back(), "cause_message"), c.causeMessage);
        // The index gives levels 100, 101 and 102. Completed levels are remembered across
        // relaunches, so a repeated level would be a replay and "after" would not be sent.
        CompleteLevel(*service, 100 + static_cast<int>(&c - cases));
        EXPECT_EQ(SentTokens().back(), "after");
        RelaunchKit();
    }
}

}  // namespace
