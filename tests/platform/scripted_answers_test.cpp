#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_fixture.h"

namespace {

using ::testing::HasSubstr;

// The brackets balance, so this is well-formed JSON whose fault is depth alone: 50,000 arrays
// inside one object.
std::string DeeplyNested() {
    return R"({"a": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
}

class ScriptedAnswersTest : public platform_test::PlatformTest {
  protected:
    // A stream does not create missing folders, hence the first step. An existing file is
    // replaced, and the temporary stream closes at the end of its statement, so the text is
    // complete before a worker can read it.
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() / name, std::ios::binary) << text;
    }
};

// The remote config answers from its file in the data folder.
struct RemoteConfigFile {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file
    bool ok;
    // What Values() must hold afterwards, as strings: the number 2 becomes "2", and an object
    // becomes its compact JSON text.
    std::map<std::string, std::string> values;
    // A piece of the expected reason, matched as a substring, so the full wording may vary.
    const char* error;
};

class RemoteConfigFileTest : public ScriptedAnswersTest,
                             public ::testing::WithParamInterface<RemoteConfigFile> {};

TEST_P(RemoteConfigFileTest, FetchAnswersOnAWorkerWithTheFilesValuesOrTheReason) {
    const RemoteConfigFile& c = GetParam();
    if (c.text) {
        WriteDataFile("firebase_remote_config.json", *c.text);
    }
    platform::FirebaseRemoteConfig config;
    std::optional<platform::FirebaseRemoteConfig::FetchResult> result;
    std::thread::id answeredOn;
    config.FetchAndActivateAsync([&](const platform::FirebaseRemoteConfig::FetchResult& r) {
        result = r;
        answeredOn = std::this_thread::get_id();
    });
    // Waits for the callback to finish; until then result and answeredOn may still be written by
    // the worker.
    config.WaitForWorkers();
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(result->ok, c.ok);
    EXPECT_THAT(result->error, HasSubstr(c.error));
    EXPECT_EQ(config.Values(), c.values);
    // Success and activation are separate: without a file the fetch is ok, yet it has no values
    // and activates nothing.
    EXPECT_EQ(result->activated, !c.values.empty());
}

// A missing file counts as success, while a file with the wrong root type, cut-off text or too
// much nesting fails, each with a reason of its own. The function at the end supplies the test
// names, which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigFileTest,
    ::testing::Values(RemoteConfigFile{"NoFile", std::nullopt, true, {}, ""},
                      RemoteConfigFile{"Values",
                                       R"({"text": "x", "number": 2, "object": {"on": true}})",
                                       true,
                                       {{"text", "x"}, {"number", "2"}, {"object", R"({"on":true})"}},
                                       ""},
                      RemoteConfigFile{"NotAnObject", "[1, 2]", false, {}, "not a JSON object"},
                      RemoteConfigFile{"Malformed", R"({"text": )", false, {}, "syntax error"},
                      RemoteConfigFile{
                          "NestedTooDeep", DeeplyNested(), false, {}, "nested deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<RemoteConfigFile>& info) { return info.param.name; });

TEST_F(ScriptedAnswersTest, ASecondFetchOfTheSameValuesActivatesNothing) {
    WriteDataFile("firebase_remote_config.json", R"({"a": "1"})");
    platform::FirebaseRemoteConfig config;
    std::vector<bool> activated;
    // Waiting inside the lambda finishes one fetch before the next starts, so the vector is never
    // touched by two threads at once and keeps the order of the calls.
    const auto fetch = [&] {
        config.FetchAndActivateAsync(
            [&](const platform::FirebaseRemoteConfig::FetchResult& r) { activated.push_back(r.activated); });
        config.WaitForWorkers();
    };
    fetch();
    fetch();
    WriteDataFile("firebase_remote_config.json", R"({"a": "2"})");
    fetch();
    // The first fetch brings a = "1" and activates, the second finds the same value and does not,
    // and the third sees "2" from the rewritten file and activates again.
    EXPECT_EQ(activated, (std::vector<bool>{true, false, true}));
}

// The attribution the network reports, from its file in the data folder.
struct AttributionFile {
    const char* name;
    std::string text;
    // When false, the callback must stay silent and an error must be logged.
    bool delivered;
};

class AttributionFileTest : public ScriptedAnswersTest,
                            public ::testing::WithParamInterface<AttributionFile> {};

TEST_P(AttributionFileTest, AStartDeliversAGoodFileOnAWorkerAndRefusesABadOne) {
    const AttributionFile& c = GetParam();
    WriteDataFile(platform::Adjust::AttributionFileName, c.text);
    platform::Adjust adjust;
    std::optional<platform::AdjustAttribution> got;
    std::thread::id deliveredOn;
    adjust.Start("token", "sandbox", [&](const platform::AdjustAttribution& a) {
        got = a;
        deliveredOn = std::this_thread::get_id();
    });
    // After this, got and deliveredOn are no longer written and can be read here.
    adjust.WaitIdle();
    runner().Step();  // worker threads' log lines arrive with the next frame
    EXPECT_EQ(got.has_value(), c.delivered);
    if (c.delivered) {
        EXPECT_NE(deliveredOn, std::this_thread::get_id());
        EXPECT_EQ(got->network, "Ads Net");
        EXPECT_EQ(got->costAmount, 0.25);
        EXPECT_EQ(adjust.Adid(), "adid-1");
    } else {
        EXPECT_TRUE(Logged(engine::LogType::Error, "is not an attribution document"));
        // A refused file leaves nothing behind in the object either.
        EXPECT_FALSE(adjust.Attribution().has_value());
    }
}

// Unlike the remote config cases, the three bad files lead to the same log message, so the table
// needs no column for the reason.
INSTANTIATE_TEST_SUITE_P(
    Files, AttributionFileTest,
    ::testing::Values(
        AttributionFile{"Good", R"({"adid": "adid-1", "network": "Ads Net", "costAmount": 0.25})", true},
        AttributionFile{"NotAnObject", R"(["adid-1"])", false},
        AttributionFile{"Malformed", R"({"adid": )", false},
        AttributionFile{"NestedTooDeep", DeeplyNested(), false}),
    [](const ::testing::TestParamInfo<AttributionFile>& info) { return info.param.name; });

TEST_F(ScriptedAnswersTest, AnAttributionStandInStartedWithoutATokenDeliversAndRecordsNothing) {
    // A well-formed file is in place, so a missing delivery cannot be blamed on the document.
    WriteDataFile(platform::Adjust::AttributionFileName, R"({"adid": "adid-1"})");
    platform::Adjust adjust;
    bool delivered = false;
    adjust.Start("", "sandbox", [&](const platform::AdjustAttribution&) { delivered = true; });
    adjust.TrackEvent("ev1");
    // Without this wait, a late delivery could go unnoticed by the check below.
    adjust.WaitIdle();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(adjust.IsEnabled());
    EXPECT_EQ(adjust.Calls().size(), 1U) << "the start only: events are dropped while disabled";
}

// The advertising-id lookup, read check by check as the publisher's start-up reads it.
struct LookupCase {
    const char* name;
    // In the table below its values are, in order, the id, the number of checks that still answer
    // running, and whether the lookup runs forever.
    platform::PublisherPlugin::AdvertisingLookup lookup;
    std::vector<bool> running;  // what each CheckIdfa() answers, in order
    std::string idfa;           // then
};

class AdvertisingLookupTest : public ScriptedAnswersTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AdvertisingLookupTest, RunsForItsScriptedChecksThenAnswersItsId) {
    const LookupCase& c = GetParam();
    platform::PublisherPlugin plugin;
    EXPECT_FALSE(plugin.CheckIdfa()) << "nothing runs before the lookup starts";
    EXPECT_EQ(plugin.Idfa(), "");
    // The script is set before the lookup starts, and the polling comes after both.
    plugin.SetAdvertisingLookup(c.lookup);
    plugin.DetermineAdvertisingInfo();
    std::vector<bool> running;
    // Polls as often as the case lists answers, which also bounds the lookup that never ends.
    for (std::size_t i = 0; i < c.running.size(); ++i) {
        running.push_back(plugin.CheckIdfa());
    }
    EXPECT_EQ(running, c.running);
    EXPECT_EQ(plugin.Idfa(), c.idfa);
}

// ThreeChecks with a count of 3 answers true three times, then false, and gives "ad-3". AtOnce
// with 0 is finished at its first check. NeverEnds also has 0 but keeps answering true, so the
// flag outweighs the count. Default shows that an unscripted lookup runs for one check and stays
// finished after it.
INSTANTIATE_TEST_SUITE_P(
    Lookups, AdvertisingLookupTest,
    ::testing::Values(LookupCase{"Default", {}, {true, false, false}, "00000000-0000-0000-0000-000000000000"},
                      LookupCase{"AtOnce", {"ad-1", 0, false}, {false}, "ad-1"},
                      LookupCase{"ThreeChecks", {"ad-3", 3, false}, {true, true, true, false}, "ad-3"},
                      LookupCase{"NeverEnds", {"ad-x", 0, true}, {true, true, true, true}, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST_F(ScriptedAnswersTest, TheReviewFlowAnswersItsScriptedOutcomeInTheNextFrame) {
    platform::ReviewManager review;
    // Scripts the request alone; the launch further down still succeeds.
    review.SetRequestOutcome({false, "store unavailable"});
    std::optional<platform::ReviewManager::Outcome> requested;
    review.RequestReviewFlow([&](const platform::ReviewManager::Outcome& o) { requested = o; });
    EXPECT_FALSE(requested.has_value()) << "never at once";
    runner().Step();
    ASSERT_TRUE(requested.has_value());
    EXPECT_FALSE(requested->ok);
    EXPECT_EQ(requested->error, "store unavailable");

    // Starts as false, so it can turn true only if the callback ran and reported success.
    bool launched = false;
    review.LaunchReviewFlow([&](const platform::ReviewManager::Outcome& o) { launched = o.ok; });
    runner().Step();
    EXPECT_TRUE(launched);
    // The failed request is counted too.
    EXPECT_EQ(review.requests(), 1);
    EXPECT_EQ(review.launches(), 1);
}

TEST_F(ScriptedAnswersTest, CloudFunctionsAnswerTheScriptedErrorOnAWorkerAndStillRecordTheCall) {
    platform::FirebaseFunctions functions;
    functions.ScriptError("internal");
    // get() blocks until the worker has answered, so the calls are recorded in the order they are
    // made here.
    const auto failed = functions.Call("report", {{"n", 1}}).get();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.error, "internal");
    functions.ScriptError(std::nullopt);
    EXPECT_TRUE(functions.Call("report", {{"n", 2}}).get().success);

    functions.ScriptStartFailure(true);
    // A start failure is thrown by Call itself and not delivered through the future, so there is
    // nothing to wait for.
    EXPECT_THROW((void)functions.Call("report", {{"n", 3}}), std::runtime_error);
    functions.WaitIdle();
    const auto calls = functions.Calls();
    // Three calls were tried. The one answered with an error (n = 1) and the successful one (n =
    // 2) are kept, and n = 3 is not.
    ASSERT_EQ(calls.size(), 2U) << "a call that could not start leaves no record";
    EXPECT_EQ(calls[0]["data"]["n"], 1);
    EXPECT_EQ(calls[1]["data"]["n"], 2);
}

TEST_F(ScriptedAnswersTest, AnalyticsThrowsItsScriptedFailureAndRecordsNothingMeanwhile) {
    platform::FirebaseAnalytics analytics;
    analytics.ScriptFailure("quota exceeded");
    // Written out instead of using EXPECT_THROW because the message is checked as well. FAIL ends
    // the test if nothing is thrown.
    try {
        analytics.LogEvent("lost", {});
        FAIL() << "a scripted failure throws";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "quota exceeded");
    }
    // Passing nullopt takes the scripted failure away, and events are recorded again from here on.
    analytics.ScriptFailure(std::nullopt);
    analytics.LogEvent("kept", {});
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events()[0]["event"], "kept");
}

TEST_F(ScriptedAnswersTest, TheDependencyCheckAnswersItsScriptedStatusOnAWorker) {
    platform::FirebaseApp app;
    app.SetDependencyStatus(platform::DependencyStatus::UnavailableMissing);
    std::optional<platform::DependencyStatus> status;
    std::thread::id answeredOn;
    app.CheckAndFixDependenciesAsync([&](platform::DependencyStatus s) {
        status = s;
        answeredOn = std::this_thread::get_id();
    });
    // Makes status and answeredOn readable here, as with the other worker answers.
    app.WaitForWorkers();
    EXPECT_EQ(status, platform::DependencyStatus::UnavailableMissing);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_STREQ(platform::DependencyStatusName(*status), "UnavailableMissing");
}

}  // namespace
