/*
 * Checks how Firebase events are put together and how they wait for Firebase. The first two tests
 * read a builder's own parameters and send nothing; the queue tests go through LogEvent and then
 * read what the platform's Firebase object recorded. An event logged before SetFirebaseReady(true)
 * goes into a static queue shared by the builders, and the next LogEvent after that call sends the
 * queued events first and then its own. The last test fixes the order of the context parameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics_fixture.h"

namespace {

using analytics_test::AnalyticsTest;
using kit::FirebaseEventBuilder;

TEST(FirebaseEventBuilderTruncate, CutsTextAtOneHundredCharactersAndNeverInsideOne) {
    const std::string e = "\xC3\xA9";  // é, two bytes
    struct Case {
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {std::string(100, 'a'), std::string(100, 'a')},
        {std::string(101, 'a'), std::string(100, 'a')},
        {std::string(99, 'a') + e + "b", std::string(99, 'a') + e},
        {std::string(99, 'a') + "\xF0\x9F\x98\x80" + "b", std::string(99, 'a') + "\xF0\x9F\x98\x80"},
        {std::string(150, '\xFF'), std::string(100, '\xFF')},  // stray bytes count one each
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseEventBuilder::Truncate(c.value), c.expected) << c.value.size();
    }
}

TEST(FirebaseEventBuilderParameters, OnlyTextIsCutAndGroupsAddTheirParameters) {
    FirebaseEventBuilder builder("e");
    builder.AddParameter(std::string(120, 'n'), std::string(120, 'v'))
        .AddParameter("count", 7)
        .AddParameter("ratio", 0.5)
        .OnLevel(std::nullopt)
        .OnLevel(3)
        .AdType(static_cast<kit::AdType>(9))
        .AdType(kit::AdType::MRec)
        .WithProgress(std::nullopt)
        .WithProgress(kit::LevelProgress{1.5f, 4});
    const auto& p = builder.parameters();
    // Three plain parameters, one for the missing level, two for level 3, one for each of the two
    // AdType calls, none for the missing progress and two for the given one: 3 + 1 + 2 + 2 + 0 + 2
    // = 10.
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[0].name.size(), 120u) << "names are never cut";
    EXPECT_EQ(std::get<std::string>(p[0].value).size(), 100u);
    EXPECT_EQ(std::get<std::int64_t>(p[1].value), 7);
    EXPECT_EQ(std::get<double>(p[2].value), 0.5);
    EXPECT_EQ(p[3].name, "game_type");  // without a level only the game type
    EXPECT_EQ(p[4].name, "game_type");
    EXPECT_EQ(p[5].name, "level_num");
    EXPECT_EQ(p[6].name, "ad_type");
    EXPECT_EQ(std::get<std::string>(p[6].value), "");
    EXPECT_EQ(std::get<std::string>(p[7].value), "mrec");
    EXPECT_EQ(p[8].name, "duration_sec");
    EXPECT_EQ(std::get<double>(p[8].value), 1.5);
    EXPECT_EQ(p[9].name, "move_count");
}

class FirebaseQueueTest : public AnalyticsTest {};

TEST_F(FirebaseQueueTest, EventsWaitUntilReadyAndGoOutInOrderWithTheNextEvent) {
    for (int i = 1; i <= 3; ++i) {
        FirebaseEventBuilder("queued").AddParameter("n", i).LogEvent();
    }
    EXPECT_EQ(FirebaseEventBuilder::QueuedCount(), 3u);
    FirebaseEventBuilder::SetFirebaseReady(true);
    EXPECT_TRUE(platform::Current().firebaseAnalytics->Events().empty()) << "readiness alone sends nothing";
    FirebaseEventBuilder("queued").AddParameter("n", 4).LogEvent();
    const auto events = platform::Current().firebaseAnalytics->Events();
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Param(events[static_cast<std::size_t>(i)], "n"), i + 1);
    }
    EXPECT_EQ(FirebaseEventBuilder::QueuedCount(), 0u);
}

TEST_F(FirebaseQueueTest, TheQueueKeepsTheFirstEventsWhenFirebaseNeverComes) {
    // The last five events find the queue full and are dropped, so after the flush the front is
    // still n = 0 and the total is the limit plus "last".
    for (std::size_t i = 0; i < FirebaseEventBuilder::kMaxQueuedEvents + 5; ++i) {
        FirebaseEventBuilder("queued").AddParameter("n", static_cast<int>(i)).LogEvent();
    }
    EXPECT_EQ(FirebaseEventBuilder::QueuedCount(), FirebaseEventBuilder::kMaxQueuedEvents);
    FirebaseEventBuilder::SetFirebaseReady(true);
    FirebaseEventBuilder("last").LogEvent();
    const auto events = platform::Current().firebaseAnalytics->Events();
    ASSERT_EQ(events.size(), FirebaseEventBuilder::kMaxQueuedEvents + 1);
    EXPECT_EQ(Param(events.front(), "n"), 0);
    EXPECT_EQ(events.back()["event"], "last");
}

TEST_F(FirebaseQueueTest, ContextParametersInTheirOrder) {
    ASSERT_TRUE(Boot());
    platform::Install({});  // an Adjust that was never started
    kit::GameContext context{"cur", "init", 4, 9, 12};
    FirebaseEventBuilder builder("e");
    builder.WithContext(context);
    std::vector<std::string> names;
    for (const auto& p : builder.parameters()) {
        names.push_back(p.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"initial_config_version", "current_config_version", "main_level_num",
                                        "session_event_id", "session_id", "adjust_id", "ua_campaign_type"}));
    // The parameters do not follow the member order of the context: "init" is its second member
    // but the first parameter, and 12, its last member, is the third parameter.
    EXPECT_EQ(std::get<std::string>(builder.parameters()[0].value), "init");
    EXPECT_EQ(std::get<std::int64_t>(builder.parameters()[2].value), 12);
    EXPECT_EQ(std::get<std::string>(builder.parameters()[5].value), "") << "Adjust was never started";
    EXPECT_EQ(std::get<std::string>(builder.parameters()[6].value), "Organic");
}

}  // namespace
