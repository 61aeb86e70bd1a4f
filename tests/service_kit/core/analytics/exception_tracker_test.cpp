/*
 * Checks the component that turns engine log entries into reports for the "exceptionReceiver"
 * callable. Entries logged before the kit runs are stored, then sent after the boot with the time
 * at which they were logged; later ones go out directly, unless the rate limit or the choice of
 * log kinds drops them. Two clocks are in play: the fixed clock supplies the timestamps and moves
 * only by hand, while the runner moves the engine time that the rate limit follows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics_fixture.h"
#include "engine/date_time.h"
#include "service_kit/core/exception_tracker.h"

namespace {

using analytics_test::AnalyticsTest;
using kit::ZarnKitExceptionTracker;

class ExceptionTrackerTest : public AnalyticsTest {
  protected:
    ExceptionTrackerTest()
        : clock_(std::make_shared<engine::FixedClock>(
              engine::DateTime(2026, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc))),
          scoped_(clock_) {}

    // The game object owns the component, so the reference is good only while the component
    // exists; after Disable a test has to check a Handle instead.
    ZarnKitExceptionTracker& AddTracker() {
        return engine().CreateGameObject("tracker").AddComponent<ZarnKitExceptionTracker>();
    }
    // The reports sent, each as its payload, for messages that contain `part`.
    static std::vector<engine::Json> Reports(const std::string& part) {
        // Calls may still be under way when the log function returns, so the list is read only
        // after they have settled.
        platform::Current().firebaseFunctions->WaitIdle();
        std::vector<engine::Json> out;
        for (const auto& call : platform::Current().firebaseFunctions->Calls()) {
            // Applies to all calls made so far, not only those that match `part`, so a call to
            // another callable fails any test that looks here.
            EXPECT_EQ(call["callable"], "exceptionReceiver");
            if (call["data"]["message"].get<std::string>().find(part) != std::string::npos) {
                out.push_back(call["data"]);
            }
        }
        return out;
    }

    // Declared before scoped_, since members are built in declaration order and scoped_ is made
    // from this clock.
    std::shared_ptr<engine::FixedClock> clock_;
    engine::ScopedClock scoped_;
};

TEST_F(ExceptionTrackerTest, AtMostOneReportPerTimeoutAndOnlyTheChosenKinds) {
    ASSERT_TRUE(Boot());
    auto& tracker = AddTracker();
    // At most one report in ten seconds, and only for entries of kind 4, which here lets
    // exceptions through; the tests that report LogError entries pass 0 instead.
    tracker.Init(10, {4});
    engine::Debug::LogException(std::runtime_error("first"));
    runner().Advance(2);
    engine::Debug::LogException(std::runtime_error("second"));
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error");
    EXPECT_EQ(Reports("first").size(), 1u);
    EXPECT_TRUE(Reports("second").empty()) << "two seconds later: rate-limited and lost";
    EXPECT_TRUE(Reports("warning").empty());
    EXPECT_TRUE(Reports("an error").empty());
    // Now 2 + 9 = 11 seconds after the first report, past the limit of 10, but only 9 after the
    // second. The third goes out, so a dropped entry does not restart the wait.
    runner().Advance(9);
    engine::Debug::LogException(std::runtime_error("third"));
    EXPECT_EQ(Reports("third").size(), 1u);
}

TEST_F(ExceptionTrackerTest, EntriesBeforeStartUpAreKeptAndSentWithTheirOwnTimeOnceTheKitRuns) {
    auto& tracker = AddTracker();
    tracker.Init(60, {0});
    const engine::DateTime loggedAt = engine::DateTime::UtcNow();
    engine::Debug::LogError("early failure");
    EXPECT_EQ(tracker.storage().Count(), 1u);
    EXPECT_TRUE(Reports("early failure").empty()) << "not sent while the kit starts";
    // Sets the time of logging and the time of sending five minutes apart, so the timestamp check
    // below can tell which one was used.
    clock_->Advance(engine::TimeSpan::FromMinutes(5));

    ASSERT_TRUE(Boot());
    // The stored entries are sent from a frame update, so one frame has to run after the boot.
    runner().Step();
    const auto reports = Reports("early failure");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["client_timestamp"], std::to_string(loggedAt.ToUnixSeconds()));
    EXPECT_EQ(reports[0]["app_id"], "blomp");
    EXPECT_EQ(reports[0]["zarnkit_version"], "1.2.17");
    EXPECT_EQ(reports[0]["platform"], "linux");
    EXPECT_FALSE(tracker.storage().HasEntries());
    // The rate limit counts from that batch.
    engine::Debug::LogError("right after");
    EXPECT_TRUE(Reports("right after").empty());
}

TEST_F(ExceptionTrackerTest, StorageBeforeStartUpIsBounded) {
    auto& tracker = AddTracker();
    // Init is not called: a new tracker stores entries at once. The 50 has to stay above
    // kMaxEntries, or the bound would not be reached.
    for (int i = 0; i < 50; ++i) {
        engine::Debug::LogError("e" + std::to_string(i));
    }
    EXPECT_EQ(tracker.storage().Count(), kit::ExceptionStorage::kMaxEntries);
}

TEST_F(ExceptionTrackerTest, ADisabledTrackerKeepsAndSendsNothing) {
    auto& tracker = AddTracker();
    // Tells whether the component still exists without touching the reference, which is no longer
    // valid once the component is gone.
    const engine::Handle<ZarnKitExceptionTracker> handle(&tracker);
    engine::Debug::LogError("stored, then forgotten");
    tracker.Disable();
    // One frame, so that the removal has taken effect before the handle is checked.
    runner().Step();
    EXPECT_FALSE(handle) << "the component is removed";
    ASSERT_TRUE(Boot());
    engine::Debug::LogError("after");
    EXPECT_TRUE(platform::Current().firebaseFunctions->Calls().empty());
}

TEST_F(ExceptionTrackerTest, AFailingCallableIsLoggedOnceAndItsOwnLineIsNotReported) {
    ASSERT_TRUE(Boot());
    auto& tracker = AddTracker();
    // A timeout of 0, so that the later "boom again" is not lost to the rate limit.
    tracker.Init(0, {0});
    // The call fails as it is being started, so the tracker meets the error directly and logs it.
    // That line is itself an error, the kind being reported, and must not lead to a report of its
    // own.
    platform::Current().firebaseFunctions->ScriptStartFailure(true);
    engine::Debug::LogError("boom");
    EXPECT_EQ(output_->Count("error [LoggerService] Error processing exception report"), 1);
    platform::Current().firebaseFunctions->ScriptStartFailure(false);
    runner().Advance(1);
    engine::Debug::LogError("boom again");
    EXPECT_EQ(Reports("boom again").size(), 1u);
    EXPECT_TRUE(Reports("Error processing exception report").empty());
}

TEST_F(ExceptionTrackerTest, AScriptedErrorAnswerIsNotObserved) {
    ASSERT_TRUE(Boot());
    AddTracker().Init(0, {0});
    // Here the call starts normally and only its answer is an error. The call is still recorded,
    // and since the answer is not looked at, nothing is logged.
    platform::Current().firebaseFunctions->ScriptError("internal");
    engine::Debug::LogError("answered with an error");
    EXPECT_EQ(Reports("answered with an error").size(), 1u);
    EXPECT_FALSE(output_->Has("Error processing exception report"));
}

TEST_F(ExceptionTrackerTest, TheReportRendersItsEightMembersInOrder) {
    kit::FirebaseReportBuilder builder;
    // 59.9 seconds after the Unix epoch gives "59": the fraction is cut off, not rounded up to 60.
    const auto report = builder.BuildReport(
        "msg", "trace", engine::DateTime(1970, 1, 1, 0, 0, 59, 900, engine::DateTimeKind::Utc));
    EXPECT_EQ(report.TimeStamp, "59");
    // ordered_json keeps the members in the order of the text; the plain json type would sort the
    // keys and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(report.Render());
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "platform", "app_version", "zarnkit_version",
                                              "message", "stack_trace", "client_timestamp", "client_id"}));
    EXPECT_EQ(json["message"], "msg");
    EXPECT_EQ(json["stack_trace"], "trace");
    EXPECT_EQ(kit::FirebaseReportBuilder::PlatformName("Android"), "android");
    EXPECT_EQ(kit::FirebaseReportBuilder::PlatformName("iOS"), "ios");
}

}  // namespace
