#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/date_time.h"
#include "engine/key_value_store.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/session_tracker.h"
#include "service_kit/publisher/quendo.h"
#include "service_kit/publisher/quendo_remote_config.h"
#include "service_kit/store/iap_service.h"
#include "support/kit_fixture.h"
#include "tests/service_kit/publisher/publisher_test_support.h"

namespace {

using kit::ZarnKit;

class KitBootstrapTest : public test::KitTest {};

TEST_F(KitBootstrapTest, EarlyServicesExistAndTheRestWaitForPublication) {
    EXPECT_NO_THROW(ZarnKit::Logger());
    EXPECT_FALSE(ZarnKit::Ads().IsInitialized());
    EXPECT_FALSE(ZarnKit::Analytics().IsInitialized());
    EXPECT_FALSE(ZarnKit::Initialized());
    try {
        (void)ZarnKit::Data();
        FAIL() << "Data before publication must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ZarnKit is not initialized");
    }
    EXPECT_EQ(ZarnKit::Settings().version, 7);
    EXPECT_EQ(ZarnKit::CurrentAppMarketConfig().quendoGameId, "g1");
}

TEST_F(KitBootstrapTest, DataStaysUnreachableUntilTheLastStepPublishes) {
    kit::QuendoState::Instance().debugDevice =
        true;  // the publication line comes after the console goes quiet
    PlaceKit();
    bool sawDataServiceBeforePublish = false;
    for (int frame = 0; frame < 50 && !ZarnKit::Initialized(); ++frame) {
        EXPECT_THROW((void)ZarnKit::Data(), std::logic_error);
        runner().Step();
        sawDataServiceBeforePublish |=
            engine().prefs().HasKey("game.session_number") && !ZarnKit::Initialized();
    }
    EXPECT_TRUE(ZarnKit::Initialized());
    EXPECT_TRUE(sawDataServiceBeforePublish) << "the data service exists a frame or more before publication";
    EXPECT_EQ(ZarnKit::Data().SessionSerialNumber(), 1);
    EXPECT_EQ(ZarnKit::BuildInfoService().BuildInfo()->BuildHash, "abc123");
    EXPECT_TRUE(Logged(engine::LogType::Log, "[ZarnKitBoot] ZarnKit init start @ "));
    EXPECT_TRUE(Logged(engine::LogType::Log,
                       "[ZarnKit] BuildInfoService ready | Build hash: abc123 | Build branch: main"));
    EXPECT_TRUE(Logged(engine::LogType::Log, "[ZarnKitBoot] ZarnKit initialized @ "));
}

struct PublishedAccessor {
    const char* name;
    std::function<void()> call;
};

// The services that exist only once start-up has published the kit.
const PublishedAccessor kPublishedAccessors[] = {
    {"BuildInfoService", [] { (void)ZarnKit::BuildInfoService(); }},
    {"Threading", [] { (void)ZarnKit::Threading(); }},
    {"Data", [] { (void)ZarnKit::Data(); }},
    {"UA", [] { (void)ZarnKit::UA(); }},
    {"AppStore", [] { (void)ZarnKit::AppStore(); }},
    {"IAP", [] { (void)ZarnKit::IAP(); }},
};

TEST_F(KitBootstrapTest, PublishedServicesRefuseBeforeStartUpAndAnswerAfterIt) {
    publisher_test::WriteFile(
        env_.data() / kit::QuendoRemoteConfig::CacheName("g1", engine().options().version),
        R"({"game_config": {"iapProducts": [{"key": "coins_small", "price": "0.99"}]}})");
    for (const auto& accessor : kPublishedAccessors) {
        SCOPED_TRACE(accessor.name);
        try {
            accessor.call();
            ADD_FAILURE() << "answered before publication";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "ZarnKit is not initialized");
        }
    }
    ASSERT_TRUE(Boot());
    for (const auto& accessor : kPublishedAccessors) {
        SCOPED_TRACE(accessor.name);
        EXPECT_NO_THROW(accessor.call());
    }
    // The store of the configuration in force, which sells nothing until a store is connected.
    EXPECT_EQ(ZarnKit::IAP().GetPrice("coins_small"), "0.99");
    EXPECT_FALSE(ZarnKit::IAP().IsReady());
}

TEST_F(KitBootstrapTest, OneStepPerFrame) {
    PlaceKit();
    int frames = 0;
    while (!ZarnKit::Initialized() && frames < 50) {
        runner().Step();
        ++frames;
    }
    // A frame each for build info, exception tracker, threading, data, UA, analytics, review,
    // session tracker and store; the extension step hands back a routine that ends at once; the
    // publisher step polls every 0.1 s of real time and its SDK is ready one frame after Init, so
    // it takes six frames, and so does the ads step, whose mediation answers its start a frame
    // later. Publication comes in the frame after the store.
    EXPECT_EQ(frames, 21);
}

// The kit's start-up against a live configuration server on the loopback port.
class AnsweredBootTest : public KitBootstrapTest {
  protected:
    static constexpr const char* kServerConfig =
        R"({"version": "server-7", "game_config": {"sessionTracking": {"minimalGapBetweenSessions": 45},
            "anrWatchdog": {"enabled": true, "timeout": 12}}})";

    AnsweredBootTest() {
        env_.Write("AppSettings.json",
                   R"({"quendo": {"configServerUrl": ")" + server_.Url() + R"(", "appToken": "t"}})");
    }

    // The server's values, read the moment start-up has published the kit.
    void ExpectTheServersConfigInForce() {
        ASSERT_TRUE(ZarnKit::Initialized());
        EXPECT_EQ(kit::QuendoRemoteConfig::version(), "server-7");
        EXPECT_EQ(kit::QuendoState::Instance().remoteConfig()->sessionTracking.minimalGapBetweenSessions, 45);
        EXPECT_TRUE(ZarnKit::Data().GetAnrWatchdogConfig().enabled);
        EXPECT_EQ(ZarnKit::Data().GetAnrWatchdogConfig().timeout, 12);
        EXPECT_FALSE(Logged(engine::LogType::Error, "did not finish loading in time"));
    }

    publisher_test::LoopbackServer server_;
};

TEST_F(AnsweredBootTest, AHeadlessBootAppliesTheServersConfigurationDuringStartUp) {
    server_.AnswerConfig({200, kServerConfig, false});
    PlaceKit();
    int frames = 0;
    while (!ZarnKit::Initialized() && frames < 200) {
        // Lets the loopback answer arrive between frames; returns at once when nothing is in flight.
        engine().http().Wait(std::chrono::milliseconds(5));
        runner().Step();
        ++frames;
    }
    ExpectTheServersConfigInForce();
    // The boot without a server and the publisher's polls of every 0.1 s while the answer comes:
    // 21 frames, and one poll more of slack for a loaded machine.
    EXPECT_LE(frames, 27);
}

TEST_F(AnsweredBootTest, AHeadlessBootWaitsForALateAnswerPastTheLimitInVirtualTime) {
    server_.AnswerConfig({200, kServerConfig, true});
    PlaceKit();
    // Headless frames run far ahead of the server: the limit counts wall time, which has not moved.
    runner().Advance(kit::Quendo::RemoteConfigLimit + 2);
    EXPECT_FALSE(ZarnKit::Initialized());
    server_.Release();
    ASSERT_TRUE(publisher_test::StepUntil(runner(), [] { return ZarnKit::Initialized(); }));
    ExpectTheServersConfigInForce();
}

TEST_F(KitBootstrapTest, ASecondKitObjectDestroysItselfAndStartsNothing) {
    ASSERT_TRUE(Boot());
    auto& second = PlaceKit();
    const engine::Handle<engine::GameObject> secondObject(second.gameObject());
    runner().Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ZarnKit::Data().SessionSerialNumber(), 1);
}

TEST_F(KitBootstrapTest, TheKitSurvivesSceneLoads) {
    engine().SetBuildTable({{"Loader", {}}, {"Lobby", {}}});
    engine().LoadScene(0);
    runner().Step();
    ASSERT_TRUE(Boot());
    engine().LoadScene(1);
    runner().Step();
    EXPECT_TRUE(ZarnKit::Initialized());
    EXPECT_NO_THROW((void)ZarnKit::Threading());
}

TEST_F(KitBootstrapTest, ABootThatEndsHasNotFailedAndAKitGoneMidwayHas) {
    ASSERT_TRUE(Boot());
    runner().StepFrames(3);
    EXPECT_FALSE(ZarnKit::StartupFailed());

    Relaunch();
    auto& kit = PlaceKit();
    runner().StepFrames(2);
    ASSERT_FALSE(ZarnKit::Initialized());
    EXPECT_FALSE(ZarnKit::StartupFailed());
    engine().DestroyImmediate(kit.gameObject());
    EXPECT_TRUE(ZarnKit::StartupFailed()) << "its start-up can no longer end";
}

TEST_F(KitBootstrapTest, MissingBuildInfoOnlyWarns) {
    env_.Remove("build_info.json");
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "[ZarnKit] BuildInfoService is not available"));
    EXPECT_FALSE(ZarnKit::BuildInfoService().IsAvailable());
}

TEST_F(KitBootstrapTest, MissingSettingsEndStartUpWithTheirError) {
    env_.Remove("ZarnKitSettings.json");
    EXPECT_FALSE(Boot(120));
    EXPECT_TRUE(Logged(engine::LogType::Exception, "Failed to load App Registry Settings : not found"));
    EXPECT_TRUE(ZarnKit::StartupFailed()) << "whoever waits for the kit can stop waiting";
    EXPECT_TRUE(Logged(engine::LogType::Error, "[ZarnKit] Start-up stopped at the "));
    try {
        (void)ZarnKit::Settings();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load App Registry Settings : not found");
    }
}

class SessionTrackerTest : public test::KitTest {
  protected:
    SessionTrackerTest() {
        clock_ = std::make_shared<engine::FixedClock>(
            engine::DateTime(2026, 12, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    std::shared_ptr<engine::FixedClock> clock_;
};

TEST_F(SessionTrackerTest, AGapAtTheMinimumStartsASessionAndOneSecondLessDoesNot) {
    engine::ScopedClock scoped(clock_);
    ASSERT_TRUE(Boot());
    auto& data = ZarnKit::Data();
    const int first = data.SessionSerialNumber();

    engine().SetApplicationFocus(false);
    clock_->Advance(engine::TimeSpan::FromSeconds(119));
    engine().SetApplicationFocus(true);
    EXPECT_EQ(data.SessionSerialNumber(), first);

    engine().SetApplicationFocus(false);
    clock_->Advance(engine::TimeSpan::FromSeconds(120));
    engine().SetApplicationFocus(true);
    EXPECT_EQ(data.SessionSerialNumber(), first + 1);

    int sessionEvents = 0;
    for (const auto& e : platform::Current().publisherPlugin->Events()) {
        sessionEvents += e.name == "game_start" ? 1 : 0;
    }
    EXPECT_EQ(sessionEvents, 2) << "the launch's and the new session's";
}

TEST_F(SessionTrackerTest, FocusChangesBeforePublicationCountNoSession) {
    engine::ScopedClock scoped(clock_);
    auto& tracker = engine().CreateGameObject("t").AddComponent<kit::ZarnKitSessionTracker>();
    engine().SetApplicationFocus(false);
    EXPECT_GT(tracker.pausedOnTime(), 0);
    clock_->Advance(engine::TimeSpan::FromSeconds(500));
    engine().SetApplicationFocus(true);
    EXPECT_EQ(tracker.pausedOnTime(), 0);
}

class WatchdogTest : public test::KitTest {};

TEST_F(WatchdogTest, AStalledMainLoopTripsTheWatchdog) {
    double fakeNow = 0;
    std::mutex m;
    auto watchdog = std::make_shared<platform::AnrWatchdog>(
        [&] {
            const std::lock_guard lock(m);
            return fakeNow;
        },
        3600.0);  // the thread's own period is long: the test checks by hand
    platform::Services services;
    services.anrWatchdog = watchdog;
    platform::Install(services);
    ASSERT_TRUE(Boot());
    kit::QuendoState::Instance().debugDevice = true;  // the console prints information lines again
    kit::AnrWatchdog::Initialize(5);
    EXPECT_TRUE(Logged(engine::LogType::Log, "[Watchdog] ANR Watchdog timeout [5]"));
    EXPECT_TRUE(Logged(engine::LogType::Log, "[ZarnKitBoot] ANR Watchdog initialized @ "));
    for (int i = 0; i < 10; ++i) {
        {
            const std::lock_guard lock(m);
            fakeNow += 1;
        }
        runner().Step();  // beats
        watchdog->CheckNow();
    }
    EXPECT_FALSE(Logged(engine::LogType::Error, "ANR Detected"));
    {
        const std::lock_guard lock(m);
        fakeNow += 6;  // no frame for six seconds
    }
    watchdog->CheckNow();
    EXPECT_TRUE(Logged(engine::LogType::Error, "[Watchdog] ANR Detected"));
    watchdog->Stop();
}

}  // namespace
