#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/date_time.h"
#include "engine/key_value_store.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/session_tracker.h"
#include "support/kit_fixture.h"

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
