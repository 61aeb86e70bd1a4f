/*
 * Drives the publisher SDK from Init to its Initialized state and checks the events, settings file
 * and log lines it leaves behind. Start-up looks up the advertising id, loads the remote
 * configuration, starts the plugin and sends app_start; events sent before that are dropped, while
 * attribution updates wait. Two clocks matter: runner() advances virtual time and runs frames,
 * while wall_ moves the wall time by which start-up gives up. Settings are kept in a JSON file, so
 * tests write it before Init or read it afterwards. The parameterised fixtures run one body over a
 * table of cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/log.h"
#include "platform/device_info.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"
#include "service_kit/publisher/quendo_debug.h"
#include "service_kit/publisher/quendo_remote_config.h"
#include "support/kit_fixture.h"
#include "tests/service_kit/publisher/publisher_test_support.h"

namespace {

using kit::Quendo;
using Event = platform::PublisherPlugin::Event;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace publisher_test;

class QuendoTest : public test::KitTest {
  protected:
    // An empty behaviour, there to have something on which to start a coroutine.
    struct Host final : engine::GameBehaviour {};

    // Looks the plugin up on each call, so the helpers keep working after the platform services
    // are replaced.
    static platform::PublisherPlugin& Plugin() { return *platform::Current().publisherPlugin; }
    std::filesystem::path SettingsFile() const { return env_.data() / Quendo::SettingsFileName; }

    // Init and the frames until the SDK is up.
    void InitQuendo() {
        // Init returns while start-up is still going on; frames have to run before the state
        // changes. ASSERT_TRUE in a helper leaves the helper, not the test that called it.
        Quendo::Init();
        ASSERT_TRUE(
            runner().RunUntil([] { return Quendo::CurrentState() == Quendo::State::Initialized; }, 60));
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Plugin().Events()) {
            names.push_back(e.name);
        }
        return names;
    }
    static std::vector<Event> EventsNamed(const std::string& name) {
        std::vector<Event> out;
        for (auto& e : Plugin().Events()) {
            if (e.name == name) {
                out.push_back(e);
            }
        }
        return out;
    }
    static Event LastEvent() {
        const auto events = Plugin().Events();
        // With nothing sent yet this gives a default Event, so a comparison fails on its values
        // instead of reading past an empty list.
        return events.empty() ? Event{} : events.back();
    }
};

TEST_F(QuendoTest, StartsThroughItsStatesAndDropsEventsUntilInitialized) {
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initial);
    Quendo::Init();
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initializing);
    ASSERT_NE(engine().Find("[Quendo]"), nullptr);
    // Dropped, not queued: after start-up app_start is the single event in the list.
    Quendo::SendEvent("too_early", "");

    ASSERT_TRUE(runner().RunUntil([] { return Quendo::CurrentState() == Quendo::State::Initialized; }, 60));
    EXPECT_THAT(EventNames(), ElementsAre("app_start"));
    const auto calls = Plugin().Calls();
    ASSERT_GE(calls.size(), 3U);
    // The lookup comes before the plugin's init, because the id has to be known by then.
    EXPECT_EQ(calls[0]["call"], "determineAdvertisingInfo");
    EXPECT_EQ(calls[1]["call"], "init");
    EXPECT_EQ(calls[1]["gameId"], "g1");

    // A second start is refused; the kit's wait ends at once.
    Quendo::Init();
    EXPECT_TRUE(Logged(engine::LogType::Warning, "already started"));
    auto& host = engine().CreateGameObject("host").AddComponent<Host>();
    // StartCoroutine runs the wait up to its first pause, and with the SDK already up there is
    // none, so it has ended without a frame.
    const auto wait = host.StartCoroutine(Quendo::WaitForInit());
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(EventsNamed("app_start").size(), 1U);
}

TEST_F(QuendoTest, TheKitsWaitStartsTheSdkAndGivesUpAtItsLimitOfWallTime) {
    // The last value makes the lookup hang, which keeps the SDK in Initializing for the whole
    // test.
    Plugin().SetAdvertisingLookup({"id", 0, true});
    auto& host = engine().CreateGameObject("host").AddComponent<Host>();
    const auto wait = host.StartCoroutine(Quendo::WaitForInit(0.1, 2.0));
    // The wait has called Init by itself; the test never does.
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initializing);
    // Frames alone, however many, take no wall time: headless they take microseconds.
    runner().Advance(30);
    EXPECT_TRUE(wait.IsRunning());
    // The limit is 2.0 s of wall time: 1.9 s is still within it, and the next 0.1 s reaches it.
    // The runner has to advance after each step, because the wait looks at the clock only when
    // frames run.
    wall_->Advance(1.9);
    runner().Advance(0.2);
    EXPECT_TRUE(wait.IsRunning());
    wall_->Advance(0.1);
    runner().Advance(0.2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_TRUE(Logged(engine::LogType::Error, "Quendo did not initialize within 2 s"));
}

TEST_F(QuendoTest, TheAdvertisingIdIsWaitedForFrameByFrame) {
    // The id becomes available after three frames: two frames in, it is still empty; after two
    // more, the SDK is up with it.
    Plugin().SetAdvertisingLookup({"ad-id-7", 3, false});
    Quendo::Init();
    runner().StepFrames(2);
    EXPECT_EQ(Quendo::deviceIDFA(), "");
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initializing);
    runner().StepFrames(2);
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initialized);
    EXPECT_EQ(Quendo::deviceIDFA(), "ad-id-7");
    // The app_start event already carries the id, which is why start-up waits for it.
    EXPECT_EQ(LastEvent().deviceIdfa, "ad-id-7");
}

TEST_F(QuendoTest, AnAdvertisingIdLookupThatNeverEndsIsGivenUpOn) {
    Plugin().SetAdvertisingLookup({"never", 0, true});
    Quendo::Init();
    // Four times the limit in virtual time changes nothing; the limit is measured in wall time, as
    // the next steps show by stopping half a second short of it and then reaching it.
    runner().Advance(Quendo::AdvertisingIdLimit * 4);
    wall_->Advance(Quendo::AdvertisingIdLimit - 0.5);
    runner().Advance(0.5);
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initializing);
    wall_->Advance(0.5);
    runner().Advance(0.5);
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initialized);
    EXPECT_TRUE(Logged(engine::LogType::Error, "advertising id lookup did not finish in time"));
    // Giving up is not fatal: the SDK starts with an empty id.
    EXPECT_EQ(Quendo::deviceIDFA(), "");
}

TEST_F(QuendoTest, ARemoteConfigurationThatNeverFinishesIsGivenUpOn) {
    LoopbackServer server;
    // The last value makes the server hold its answer back, so the version in the body must not
    // show up at the end.
    server.AnswerConfig({200, R"({"version": "late"})", true});
    // Init reads the server address and token from this file, so it has to be written first, once
    // the server knows its own address.
    env_.Write("AppSettings.json",
               R"({"quendo": {"configServerUrl": ")" + server.Url() + R"(", "appToken": "t"}})");
    Quendo::Init();
    // Virtual time alone, far past the limit, is no reason to give up on a live request.
    runner().Advance(Quendo::RemoteConfigLimit * 2);
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initializing);
    wall_->Advance(Quendo::RemoteConfigLimit);
    runner().Advance(0.5);
    EXPECT_EQ(Quendo::CurrentState(), Quendo::State::Initialized);
    EXPECT_TRUE(Logged(engine::LogType::Error, "remote configuration did not finish loading in time"));
    EXPECT_EQ(kit::QuendoRemoteConfig::version(), "");
}

TEST_F(QuendoTest, StartUpAppliesTheServersConfigurationAndNeverLogsTheToken) {
    LoopbackServer server;
    server.AnswerConfig({200, R"({"version": "cfg-9", "game_config": {}})", false});
    // The token has three parts so that the checks below can look for its middle one; that also
    // catches a token that was logged in pieces.
    const std::string token = "header.payload-secret.signature";
    env_.Write("AppSettings.json", R"({"quendo": {"configServerUrl": ")" + server.Url() +
                                       R"(", "appToken": ")" + token + R"("}})");
    Plugin().SetAdvertisingLookup({"idfa-x", 0, false});
    Quendo::Init();
    ASSERT_TRUE(StepUntil(runner(), [] { return Quendo::CurrentState() == Quendo::State::Initialized; }));

    EXPECT_EQ(server.Seen()->authorization, "Bearer " + token);
    // The configuration request carries the advertising id, so the lookup has to finish before the
    // request is sent.
    EXPECT_EQ(server.Seen()->params.find("device_idfa")->second, "idfa-x");
    EXPECT_EQ(server.Seen()->params.find("device_id")->second, Quendo::deviceId());
    // The version from the server's answer replaces the app version, and app_start, sent after it,
    // already has it.
    EXPECT_EQ(Quendo::appVersion(), "cfg-9");
    EXPECT_EQ(LastEvent().appVersion, "cfg-9");
    // The plugin's call record holds whether a token was given, not the token itself.
    EXPECT_EQ(Plugin().Calls()[1]["hasAppToken"], true);
    for (const auto& line : log_) {
        EXPECT_THAT(line.message, ::testing::Not(HasSubstr("payload-secret")));
    }
    EXPECT_THAT(ReadFile(env_.data() / "publisher_plugin.jsonl"),
                ::testing::Not(HasSubstr("payload-secret")));
}

TEST_F(QuendoTest, MissingAppSettingsMeanNoServerButAStart) {
    // Without the file the SDK logs an error, skips the server and still starts.
    env_.Remove("AppSettings.json");
    InitQuendo();
    EXPECT_TRUE(Logged(engine::LogType::Error, "App settings \"AppSettings\" not found"));
    EXPECT_EQ(Plugin().Calls()[1]["hasAppToken"], false);
}

TEST_F(QuendoTest, TheFirstLaunchWritesTheSettingsFileWithANewDeviceId) {
    InitQuendo();
    const std::string deviceId = platform::CurrentDevice().uniqueIdentifier;
    ASSERT_FALSE(deviceId.empty());
    EXPECT_EQ(Quendo::deviceId(), deviceId);
    // Compares the whole text, so a renamed, added or reordered key fails here, as does any change
    // to the compact form or to a default.
    EXPECT_EQ(ReadFile(SettingsFile()),
              R"({"deviceId":")" + deviceId +
                  R"(","source":"","campaign":"","creative":"","tracker":"","externalDeviceId":"",)"
                  R"("sourceAppId":"","level":0,"stage":0,"trackingPopupShown":false,"noads":false})");
    EXPECT_EQ(LastEvent().deviceId, deviceId);
    EXPECT_FALSE(LastEvent().device.empty());
    EXPECT_FALSE(LastEvent().deviceOs.empty());
}

TEST_F(QuendoTest, TheSettingsFileCarriesTheRecordIntoTheNextLaunch) {
    // The keys left out of the file take their defaults; the three given ones have to survive the
    // new launch along with what is set below.
    WriteFile(SettingsFile(), R"({"deviceId": "kept-id", "campaign": "spring", "trackingPopupShown": true})");
    InitQuendo();
    Quendo::LevelStart(7);
    Quendo::StageStart(7, 2);
    Quendo::NoAds();
    Quendo::SetUserSource("friends");

    // After the relaunch the values can come only from the settings file, which shows that each
    // call above saved its change.
    Relaunch();
    InitQuendo();
    const auto saved = Quendo::SavedSettings();
    EXPECT_EQ(saved.deviceId, "kept-id");
    EXPECT_EQ(saved.level, 7);
    EXPECT_EQ(saved.stage, 2);
    EXPECT_TRUE(saved.noads);
    EXPECT_TRUE(saved.trackingPopupShown);
    EXPECT_EQ(saved.campaign, "spring");
    EXPECT_EQ(Quendo::deviceId(), "kept-id");
    EXPECT_EQ(Quendo::source(), "friends");
    EXPECT_EQ(Quendo::campaign(), "spring");
    EXPECT_TRUE(Quendo::noAds());
    // The last event after start-up is app_start, and it has the saved values already, so the
    // settings are loaded before it is sent.
    const auto appStart = LastEvent();
    EXPECT_EQ(appStart.name, "app_start");
    EXPECT_EQ(appStart.level, 7);
    EXPECT_EQ(appStart.stage, 2);
    EXPECT_EQ(appStart.source, "friends");
    EXPECT_EQ(appStart.campaign, "spring");
}

TEST_F(QuendoTest, ACorruptSettingsFileLeavesTheDefaultsAndIsRewritten) {
    // Cut off in the middle of a string, as an interrupted write would leave it.
    WriteFile(SettingsFile(), "{\"deviceId\": \"half");
    InitQuendo();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Quendo save file was invalid!"));
    // With the last argument false, parse returns a discarded value on bad text instead of
    // throwing, and the assertion below reports it.
    const auto rewritten = engine::Json::parse(ReadFile(SettingsFile()), nullptr, false);
    ASSERT_TRUE(rewritten.is_object());
    EXPECT_EQ(rewritten["deviceId"], platform::CurrentDevice().uniqueIdentifier);
    EXPECT_EQ(rewritten["level"], 0);
}

// One publisher call and the event it must send.
struct EventCase {
    const char* name;
    // Held back as a function so that the test can run it after start-up, when events are no
    // longer dropped.
    std::function<void()> call;
    Event expected;  // only name, level, stage and context are compared
};

class QuendoEventTextTest : public QuendoTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(QuendoEventTextTest, SendsItsNameLevelStageAndContext) {
    // Level 12 and stage 3 differ from the arguments in the table, so a case shows whether its
    // event took the stored values or those of the call.
    WriteFile(SettingsFile(), R"({"deviceId": "d", "level": 12, "stage": 3})");
    InitQuendo();
    GetParam().call();
    const Event sent = LastEvent();
    const Event& expected = GetParam().expected;
    EXPECT_EQ(sent.name, expected.name);
    EXPECT_EQ(sent.level, expected.level);
    EXPECT_EQ(sent.stage, expected.stage);
    EXPECT_EQ(sent.context, expected.context);
    // Frame rates belong to pings; an ordinary event leaves the field empty.
    EXPECT_EQ(sent.fps, "");
}

Event Expect(const char* name, int level, int stage, const char* context) {
    Event e;
    e.name = name;
    e.level = level;
    e.stage = stage;
    e.context = context;
    return e;
}

// Level events send their own level with stage 0, even though stage 3 is stored, and stage events
// send both arguments. Income, outcome and plain events fall back to the stored 12 and 3. The
// place is escaped as JSON text, so a quote in it becomes \", and a negative amount goes out
// unchanged. The lambda at the end turns the case name into the test's suffix, so the names must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, QuendoEventTextTest,
    ::testing::Values(
        EventCase{"LevelStart", [] { Quendo::LevelStart(4); }, Expect("level_start", 4, 0, "")},
        EventCase{"LevelComplete", [] { Quendo::LevelComplete(4, R"({"durationSec":3})"); },
                  Expect("level_complete", 4, 0, R"({"durationSec":3})")},
        EventCase{"LevelFail", [] { Quendo::LevelFail(5, "ctx"); }, Expect("level_fail", 5, 0, "ctx")},
        EventCase{"StageStart", [] { Quendo::StageStart(4, 2); }, Expect("stage_start", 4, 2, "")},
        EventCase{"StageComplete", [] { Quendo::StageComplete(4, 2, "c"); },
                  Expect("stage_complete", 4, 2, "c")},
        EventCase{"StageFail", [] { Quendo::StageFail(4, 6, "f"); }, Expect("stage_fail", 4, 6, "f")},
        EventCase{"SoftIncome", [] { Quendo::SoftIncome(5, 120, "shop"); },
                  Expect("soft_income", 12, 3, R"({"amount":5,"total":120,"place":"shop"})")},
        EventCase{"SoftOutcomeQuotesThePlace", [] { Quendo::SoftOutcome(-1, 0, R"(say "hi")"); },
                  Expect("soft_outcome", 12, 3, R"({"amount":-1,"total":0,"place":"say \"hi\""})")},
        EventCase{"HardIncome", [] { Quendo::HardIncome(2, 9, "pack"); },
                  Expect("hard_income", 12, 3, R"({"amount":2,"total":9,"place":"pack"})")},
        EventCase{"HardOutcome", [] { Quendo::HardOutcome(1, 8, "wheel"); },
                  Expect("hard_outcome", 12, 3, R"({"amount":1,"total":8,"place":"wheel"})")},
        EventCase{"SendEventUsesTheStoredLevelAndStage", [] { Quendo::SendEvent("int_nofill", "lobby"); },
                  Expect("int_nofill", 12, 3, "lobby")}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(QuendoTest, LevelAndStageStartsAreRememberedAndEndsClearTheFlags) {
    InitQuendo();
    Quendo::LevelStart(9);
    Quendo::StageStart(9, 4);
    EXPECT_TRUE(Quendo::levelStarted());
    EXPECT_TRUE(Quendo::stageStarted());
    // Read straight after the starts, without a frame in between, so the save happens inside the
    // calls.
    const auto saved = engine::Json::parse(ReadFile(SettingsFile()));
    EXPECT_EQ(saved["level"], 9);
    EXPECT_EQ(saved["stage"], 4);
    // One flag is cleared by a completion and the other by a failure.
    Quendo::LevelComplete(9, "");
    Quendo::StageFail(9, 4, "");
    EXPECT_FALSE(Quendo::levelStarted());
    EXPECT_FALSE(Quendo::stageStarted());
}

TEST_F(QuendoTest, PingsCarryTheFrameRateSamplesOfTheirStretch) {
    InitQuendo();
    // The fps field is a JSON array written as text; its length is the number of samples.
    const auto samples = [](const Event& ping) { return engine::Json::parse(ping.fps).size(); };

    runner().Advance(20.0);
    auto pings = EventsNamed("ping");
    ASSERT_EQ(pings.size(), 1U);
    // Twenty seconds of frames give one ping with 19 samples, each 60.
    EXPECT_EQ(samples(pings[0]), 19U);
    EXPECT_EQ(pings[0].context, "");
    for (const auto& fps : engine::Json::parse(pings[0].fps)) {
        EXPECT_EQ(fps.get<int>(), 60);
    }

    // A level start or end closes the current stretch early. These five seconds go out with level
    // 0, although level 3 has begun by the time the ping is sent. The bounds of 4 to 6 leave room
    // for where the wake-up falls.
    runner().Advance(5.0);
    Quendo::LevelStart(3);  // the next wake-up pings what came before, at level 0
    runner().Advance(1.0);
    pings = EventsNamed("ping");
    ASSERT_EQ(pings.size(), 2U);
    EXPECT_GE(samples(pings[1]), 4U);
    EXPECT_LE(samples(pings[1]), 6U);
    EXPECT_EQ(pings[1].level, 0);

    runner().Advance(3.0);
    Quendo::LevelComplete(3, "");
    runner().Advance(1.0);
    pings = EventsNamed("ping");
    ASSERT_EQ(pings.size(), 3U);
    // The same rule at the other end: the ping is sent after LevelComplete but carries level 3, in
    // which its samples were taken.
    EXPECT_EQ(pings[2].level, 3);
    // The wake-up of the start added no sample; the ones in the level did.
    EXPECT_GE(samples(pings[2]), 2U);
    EXPECT_LE(samples(pings[2]), 4U);

    runner().Advance(21.0);
    pings = EventsNamed("ping");
    // After the early pings the full interval counts afresh, so one more ping comes with 19
    // samples again.
    ASSERT_EQ(pings.size(), 4U);
    EXPECT_EQ(samples(pings[3]), 19U);
}

struct BackgroundCase {
    const char* name;
    int seconds;
    // Whether coming back calls the plugin's init once more. The limit is 120 seconds and includes
    // that value: 119 does not restart, 120 does.
    bool restarts;
};

class QuendoBackgroundTest : public QuendoTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(QuendoBackgroundTest, ALongAbsenceStartsThePluginAgain) {
    const auto clock = std::make_shared<engine::FixedClock>(engine::DateTime::FromUnixSeconds(1767225600));
    // Has to be in place before start-up, so that leaving and returning are both timed by the
    // clock the test advances.
    const engine::ScopedClock scoped(clock);
    InitQuendo();
    engine().SetApplicationFocus(false);
    clock->Advance(engine::TimeSpan::FromSeconds(GetParam().seconds));
    engine().SetApplicationFocus(true);
    const auto calls = Plugin().Calls();
    const auto inits =
        std::count_if(calls.begin(), calls.end(), [](const engine::Json& c) { return c["call"] == "init"; });
    // The first init is the ordinary start. A long absence adds a second one and a second
    // app_start; a short one adds neither.
    EXPECT_EQ(inits, GetParam().restarts ? 2 : 1);
    EXPECT_EQ(EventsNamed("app_start").size(), GetParam().restarts ? 2U : 1U);
}

INSTANTIATE_TEST_SUITE_P(Absences, QuendoBackgroundTest,
                         ::testing::Values(BackgroundCase{"Short", 119, false},
                                           BackgroundCase{"Long", 120, true}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& info) {
                             return info.param.name;
                         });

TEST_F(QuendoTest, AttributionWaitsForStartUpAndIsSaved) {
    // Called before Init: unlike an event, an attribution is kept until the SDK is up and applied
    // on the main thread, hence the extra step below.
    Quendo::SendAttribution("network", "camp", "creative", "tracker-token", "adjust-id", "group");
    InitQuendo();
    runner().Step();
    EXPECT_EQ(Quendo::source(), "network");
    EXPECT_EQ(Quendo::campaign(), "camp");
    EXPECT_EQ(Quendo::creative(), "creative");
    EXPECT_EQ(Quendo::tracker(), "tracker-token");
    // The fifth argument ends up as the external device id and the sixth as the source app id.
    EXPECT_EQ(Quendo::externalDeviceId(), "adjust-id");
    EXPECT_EQ(Quendo::sourceAppId(), "group");
    const auto saved = engine::Json::parse(ReadFile(SettingsFile()));
    EXPECT_EQ(saved["tracker"], "tracker-token");
    EXPECT_EQ(saved["sourceAppId"], "group");
    Quendo::SendEvent("after", "");
    EXPECT_EQ(LastEvent().source, "network");
    EXPECT_EQ(LastEvent().campaign, "camp");
}

struct ConversionCase {
    const char* name;
    std::map<std::string, std::string> data;
    const char* source;
    const char* campaign;
    const char* creative;
};

class QuendoConversionTest : public QuendoTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(QuendoConversionTest, SendsTheDataThenTheSettingsItChanged) {
    InitQuendo();
    // The map decides the settings, while the second argument is sent as it stands as the context
    // of conversion_data.
    Quendo::SendConversionData(GetParam().data, R"({"raw":1})");
    const auto sent = EventsNamed("conversion_data");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].context, R"({"raw":1})");
    EXPECT_EQ(Quendo::source(), GetParam().source);
    EXPECT_EQ(Quendo::campaign(), GetParam().campaign);
    EXPECT_EQ(Quendo::creative(), GetParam().creative);
    const auto saved = EventsNamed("conversion_data_saved");
    ASSERT_EQ(saved.size(), 1U);
    // The follow-up event carries the settings after the change, in the same JSON form as ToJson
    // gives, and its own source is the new one too.
    EXPECT_EQ(saved[0].context, kit::ToJson(Quendo::SavedSettings()));
    EXPECT_EQ(saved[0].source, GetParam().source);
    // In memory only until the next save.
    EXPECT_EQ(engine::Json::parse(ReadFile(SettingsFile()))["source"], "");
}

// An organic status fills all three fields with "Organic", and a missing status gives "Unknown". A
// paid install takes media_source, campaign and adset, with "Unknown" for what is absent. Where
// both are present, the name "set" is used rather than the id "42".
INSTANTIATE_TEST_SUITE_P(
    Data, QuendoConversionTest,
    ::testing::Values(ConversionCase{"Organic", {{"af_status", "Organic"}}, "Organic", "Organic", "Organic"},
                      ConversionCase{"NoStatus", {}, "Unknown", "Unknown", "Unknown"},
                      ConversionCase{"PaidWithoutAdSet",
                                     {{"af_status", "Non-organic"}, {"media_source", "net"}},
                                     "net",
                                     "Unknown",
                                     "Unknown"},
                      ConversionCase{"PaidWithAdSetId",
                                     {{"af_status", "Non-organic"},
                                      {"media_source", "net"},
                                      {"campaign", "c"},
                                      {"adset", "set"},
                                      {"adset_id", "42"}},
                                     "net",
                                     "c",
                                     "set"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST_F(QuendoTest, UpdatesWaitingForStartUpAreBounded) {
    // Eight more than fit. The contexts are the numbers from 0 up, so 0 to 7 are pushed out and
    // "8" is the first one left.
    const int sent = static_cast<int>(Quendo::MaxPendingUpdates) + 8;
    for (int i = 0; i < sent; ++i) {
        Quendo::SendConversionData({}, std::to_string(i));
    }
    EXPECT_TRUE(Logged(engine::LogType::Error, "too many attribution updates"));
    InitQuendo();
    runner().Step();
    const auto data = EventsNamed("conversion_data");
    ASSERT_EQ(data.size(), Quendo::MaxPendingUpdates);
    EXPECT_EQ(data.front().context, "8");  // the oldest went
    EXPECT_EQ(data.back().context, std::to_string(sent - 1));
}

// Counts what the ads facade is asked.
class RecordingAds final : public kit::IAdsService {
  public:
    int banners = 0;
    int hiddenBanners = 0;
    int interstitials = 0;
    int rewarded = 0;
    void ShowBanner() override { ++banners; }
    void HideBanner() override { ++hiddenBanners; }
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string&, Callback callback) override {
        ++interstitials;
        // Answers within the call, so a test can check the result without running frames.
        callback(true);
    }
    void ShowInterstitialForced(const std::string&, Callback) override {}
    bool IsInterstitialReady() override { return true; }
    bool IsInterstitialReadyForShow() override { return true; }
    void ShowRewardedAd(const std::string&, Callback callback) override {
        ++rewarded;
        callback(true);
    }
    bool IsRewardedAdReady() override { return true; }
};

TEST_F(QuendoTest, AdFreeModeStopsBannersAndInterstitialsButNotRewardedAds) {
    const auto ads = std::make_shared<RecordingAds>();
    // The SDK shows ads through the kit's facade, so the recording service has to be installed
    // there before the first ad call.
    kit::ZarnKit::Ads().Initialize(ads);
    InitQuendo();
    int done = 0;
    Quendo::ShowInterstitial("p", [&done] { ++done; });
    Quendo::ShowBanner();
    EXPECT_TRUE(Quendo::InterstitialAvailable("p"));
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(ads->banners, 1);

    // Also hides a banner that is already showing, which the count of hidden banners below proves.
    Quendo::NoAds();
    EXPECT_EQ(ads->hiddenBanners, 1);
    EXPECT_FALSE(Quendo::InterstitialAvailable("p"));
    // The callback still has to run, or a game waiting for the ad to close would hang; the ad
    // counts stay at 1.
    Quendo::ShowInterstitial("p", [&done] { ++done; });
    Quendo::ShowBanner();
    EXPECT_EQ(done, 2);  // at once, without an ad
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(ads->banners, 1);
    bool rewarded = false;
    EXPECT_TRUE(Quendo::RewardedAvailable("r"));
    Quendo::ShowRewarded("r", [&rewarded](bool ok) { rewarded = ok; });
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(engine::Json::parse(ReadFile(SettingsFile()))["noads"].get<bool>());
}

TEST_F(QuendoTest, LoggedExceptionsReachThePublisherAtARateLimit) {
    // Gives the current scene the name "Loader", which the exception event reports as its scene.
    engine().SetBuildTable({{"Loader", {}}});
    engine().LoadScene(0);
    runner().Step();
    Quendo::Init();
    // Logged while the SDK is still starting, so it is dropped and does not turn up later.
    engine::Debug::Write(engine::LogType::Exception, "too early", "at Start()");
    runner().RunUntil([] { return Quendo::CurrentState() == Quendo::State::Initialized; }, 60);
    EXPECT_TRUE(EventsNamed("unity_exception").empty());

    // Moves past the rate limit with half a second to spare, so that the next exception is sure to
    // be let through.
    runner().Advance(kit::QuendoDebug::RateLimitSeconds + 0.5);
    engine::Debug::LogError("an error, not an exception");
    engine::Debug::Write(engine::LogType::Exception, "boom \"quoted\"", "at Board.Drop()\nat Tray.Up()");
    auto sent = EventsNamed("unity_exception");
    ASSERT_EQ(sent.size(), 1U);
    // The raw string needs the delimiter j because the stack trace ends in ()", which would close
    // a plain one. The quotes and the line break in the source text arrive escaped.
    EXPECT_EQ(
        sent[0].context,
        R"j({"scene":"Loader","exception":"boom \"quoted\"","stackTrace":"at Board.Drop()\nat Tray.Up()"})j");

    // Comes within the limit and is discarded, not postponed: the final count is 2, for "boom" and
    // "later".
    engine::Debug::Write(engine::LogType::Exception, "again", "");
    EXPECT_EQ(EventsNamed("unity_exception").size(), 1U);
    runner().Advance(kit::QuendoDebug::RateLimitSeconds + 0.5);
    engine::Debug::Write(engine::LogType::Exception, "later", "");
    EXPECT_EQ(EventsNamed("unity_exception").size(), 2U);
}

TEST_F(QuendoTest, TheExceptionHookLeavesWithTheSdkObject) {
    InitQuendo();
    engine::Destroy(*engine().Find("[Quendo]"));
    // The step lets the destruction take effect before the next exception is logged.
    runner().Step();
    // Without this wait the rate limit could be what keeps the exception back, and the test would
    // prove nothing about the hook.
    runner().Advance(kit::QuendoDebug::RateLimitSeconds + 0.5);
    engine::Debug::Write(engine::LogType::Exception, "after", "");
    EXPECT_TRUE(EventsNamed("unity_exception").empty());
}

}  // namespace
