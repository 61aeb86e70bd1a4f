/*
 * Follows tracked events on their whole way: the lazy proxy records them until a real service is
 * installed, that service queues them until the kit is published, and the next tracked event
 * drains the queue before it is handled itself. Each event then goes to the debug, Firebase,
 * quendo and Adjust sinks in that order, and a failure in one must not cost the others. Errors the
 * service logs come back to it as exception events through the logger's analytics output, so some
 * tests count lines to prove that this loop ends. Many tests register a probe, call BootWith and
 * then track.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "analytics_fixture.h"
#include "service_kit/analytics/kit_event_handlers.h"
#include "service_kit/base/quendo_state.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::ProbeEvent;
using analytics_test::ProbeHandler;
using kit::ZarnKit;

class AnalyticsServiceTest : public AnalyticsTest {};

TEST_F(AnalyticsServiceTest, ReplaysTheStoreThenQueuesUntilPublishedAndDrainsBeforeTheNextEvent) {
    kit::LazyAnalyticsService lazy;
    auto probe = std::make_shared<ProbeHandler>();
    // Registered with the proxy while no real service exists, so the handler has to be replayed
    // along with the events, or the probes would find no handler.
    lazy.RegisterEventHandler(probe);
    lazy.TrackEvent(ProbeEvent(1));
    lazy.TrackEvent(ProbeEvent(2));
    EXPECT_FALSE(lazy.IsInitialized());

    auto real = MakeService();
    lazy.Initialize(real);
    EXPECT_TRUE(lazy.IsInitialized());
    lazy.TrackEvent(kit::FirstGameStartEvent());
    lazy.TrackEvent(kit::GameStartEvent(5));
    lazy.TrackEvent(ProbeEvent(3));
    EXPECT_TRUE(probe->calls.empty()) << "nothing reaches a sink before the kit is published";
    // Two replayed events plus the three tracked since make five; the replayed handler
    // registration is not counted.
    EXPECT_EQ(real->QueuedCount(), 5u);

    ASSERT_TRUE(Boot());
    kit::FirebaseEventBuilder::SetFirebaseReady(true);
    EXPECT_TRUE(probe->calls.empty()) << "publication alone drains nothing";

    // This call is what empties the queue: the five waiting events go first and probe 4 comes
    // last.
    lazy.TrackEvent(ProbeEvent(4));
    EXPECT_EQ(probe->firebaseIds, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(real->QueuedCount(), 0u);
    // The game-start resets the session count: the events after it are numbered from 1.
    EXPECT_EQ(probe->sessionEventIds, (std::vector<int>{1, 2, 2, 3}));

    // Picked out by session_id 5, the number given above, so any other game_start in the log does
    // not disturb the count.
    std::vector<engine::Json> ours;
    for (const auto& e : FirebaseEvents("game_start")) {
        if (Param(e, "session_id") == 5) {
            ours.push_back(e);
        }
    }
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(Param(ours[0], "session_event_id"), 1);
    EXPECT_EQ(Param(ours[0], "zarnkit_version"), "1.2.17");
    EXPECT_EQ(Param(ours[0], "current_config_version"), "v2");
    EXPECT_EQ(Param(ours[0], "initial_config_version"), "v1");
}

TEST_F(AnalyticsServiceTest, AFailingReplayDoesNotKeepTheProxyRecordingForever) {
    kit::LazyAnalyticsService lazy;
    lazy.RegisterEventHandler(std::make_shared<ProbeHandler>());
    lazy.RegisterEventHandler(std::make_shared<ProbeHandler>());  // the same type twice
    lazy.TrackEvent(ProbeEvent(1));
    auto real = MakeService();
    // The second registration is refused as a duplicate during the replay. The error is logged
    // instead of thrown, and the replay goes on, so the event recorded after it still reaches the
    // queue.
    EXPECT_NO_THROW(lazy.Initialize(real));
    EXPECT_TRUE(lazy.IsInitialized());
    EXPECT_EQ(real->QueuedCount(), 1u);
    EXPECT_TRUE(output_->Has("error [AnalyticsService] Replay of an event handler failed"));
}

TEST_F(AnalyticsServiceTest, SinksRunInOrderAndAFailingOneDoesNotStopTheNext) {
    struct Case {
        std::string throwIn;
        const char* error;
    };
    // The first row has no failing sink and no expected line; each other row breaks one sink and
    // names the error it must log.
    const Case cases[] = {
        {"", nullptr},
        {"debug", "error [AnalyticsService] Failure while tracking debug event"},
        {"firebase", "error [AnalyticsService] Failure while tracking firebase event"},
        {"quendo", "error [AnalyticsService] Failure while tracking quendo event"},
        {"adjust", "error [AnalyticsService] Failure while tracking adjust event"},
    };
    auto service = MakeService();
    BootWith(service);
    // Without this the debug sink is skipped, and neither the expected order nor the "debug" row
    // would hold.
    kit::QuendoState::Instance().debugDevice = true;
    auto probe = std::make_shared<ProbeHandler>();
    service->RegisterEventHandler(probe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throwIn);
        probe->calls.clear();
        probe->throwIn = c.throwIn;
        // The output keeps growing through the loop, so the search starts at the lines added by
        // this round; an error from an earlier row cannot satisfy it.
        const auto before = output_->Lines().size();
        service->TrackEvent(ProbeEvent(1));
        // The same four calls in each row, since the probe notes a call before it throws.
        EXPECT_EQ(probe->calls, (std::vector<std::string>{"debug", "firebase", "quendo", "adjust"}));
        const auto lines = output_->Lines();
        const bool logged = std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                      c.error ? c.error : "") != lines.end();
        EXPECT_EQ(logged, c.error != nullptr);
    }
}

TEST_F(AnalyticsServiceTest, TheDebugSinkRunsOnlyOnDebugDevices) {
    // debugDevice is left as the boot sets it, which is the only difference from the sink order
    // expected in the test above.
    auto service = MakeService();
    BootWith(service);
    auto probe = std::make_shared<ProbeHandler>();
    service->RegisterEventHandler(probe);
    service->TrackEvent(ProbeEvent(1));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"firebase", "quendo", "adjust"}));
}

TEST_F(AnalyticsServiceTest, RegisteringATypeTwiceThrowsAndKeepsTheFirst) {
    auto service = MakeService();
    auto first = std::make_shared<ProbeHandler>();
    service->RegisterEventHandler(first);
    // Caught by hand because the message is checked as well, not just the type.
    try {
        service->RegisterEventHandler(std::make_shared<ProbeHandler>());
        FAIL() << "the second registration must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Event handler already registered for Tests.ProbeHandler");
    }
    // The kit's own handlers are registered already.
    EXPECT_THROW(service->RegisterEventHandler(std::make_shared<kit::GameStartEventHandler>()),
                 std::invalid_argument);
    // Booted only now: handlers can be registered while the service is still queueing.
    BootWith(service);
    service->TrackEvent(ProbeEvent(7));
    // The refused probe has not taken the first one's place, so the event still arrives here.
    EXPECT_EQ(first->firebaseIds, (std::vector<int>{7}));
}

TEST_F(AnalyticsServiceTest, AnEventWithoutAHandlerOnlyWarnsButStillCounts) {
    auto service = MakeService();
    BootWith(service);
    // The service has no handler of its own for this event and none is registered here, so the
    // lookup finds nothing.
    service->TrackEvent(kit::AdImpressionEvent(kit::AdType::Interstitial, "unit", {}));
    EXPECT_TRUE(
        output_->Has("warning [AnalyticsService] No event handler found for "
                     "[ZarnKit.Analytics.Events.AdImpressionEvent]"));
    // The session count moves on for an unhandled event too, so later events are numbered after
    // it.
    EXPECT_EQ(service->Context().SessionEventId, 1);
}

TEST_F(AnalyticsServiceTest, PurchasesReachNoSinkOnDebugDevicesWhileOtherEventsPrintTheirDebugLine) {
    auto service = MakeService();
    // Needed for the check to mean something: without a handler the purchase would stop at the
    // missing-handler warning and reach no sink anyway.
    service->RegisterEventHandler(kit::PurchaseCompleteEvent::Handler());
    BootWith(service);
    kit::QuendoState::Instance().debugDevice = true;
    kit::IapProduct definition;
    definition.adjustToken = "buy-token";
    service->TrackEvent(kit::PurchaseCompleteEvent({"coins", 10, "EUR", "tx"}, definition, 3));
    service->TrackEvent(kit::LevelStartEvent(4));
    EXPECT_TRUE(FirebaseEvents("purchase_complete").empty());
    EXPECT_TRUE(AdjustCalls("revenue").empty());
    // The debug line goes to the engine's log and not to the kit's logger, hence Logged and not
    // output_.
    EXPECT_TRUE(Logged(engine::LogType::Log, "LevelStartEvent Level:4"));
    // The level start updates the context on a debug device as well.
    EXPECT_EQ(service->Context().CurrentLevel, 4);
}

// A record without a handler whose name cannot be read: handling it throws outside the guarded
// sinks.
struct UnnamedEvent final : kit::IAnalyticsEvent {
    [[nodiscard]] std::string_view TypeName() const override { throw std::runtime_error("no name"); }
};

TEST_F(AnalyticsServiceTest, AQueuedActionThatThrowsDoesNotDropTheOnesAfterIt) {
    auto service = MakeService();
    auto probe = std::make_shared<ProbeHandler>();
    service->RegisterEventHandler(probe);
    service->TrackEvent(ProbeEvent(1));
    // Sits between two probes in the queue, so the drain has to get past its exception to deliver
    // probe 2.
    service->TrackEvent(UnnamedEvent());
    service->TrackEvent(ProbeEvent(2));
    BootWith(service);
    service->TrackEvent(ProbeEvent(3));
    EXPECT_EQ(probe->firebaseIds, (std::vector<int>{1, 2, 3}));
    // Only the unnamed event fails; the probes before and after it log no such error.
    EXPECT_EQ(output_->Count("error [AnalyticsService] TrackEvent error"), 1);
}

TEST_F(AnalyticsServiceTest, TheQueueBeforePublicationIsBounded) {
    auto service = MakeService();
    // The kit is never booted here, so nothing drains. The last ten events find the queue full and
    // are dropped, yet the warning appears once and not ten times.
    for (std::size_t i = 0; i < kit::AnalyticsService::kMaxQueuedEvents + 10; ++i) {
        service->TrackEvent(kit::LevelStartEvent(static_cast<int>(i)));
    }
    EXPECT_EQ(service->QueuedCount(), kit::AnalyticsService::kMaxQueuedEvents);
    EXPECT_EQ(output_->Count("warning [AnalyticsService] The kit is not initialized and the analytics queue "
                             "is full; later events are dropped"),
              1);
}

TEST_F(AnalyticsServiceTest, ANestedCpaEventIsHandledBeforeTheSinksOfItsLevelComplete) {
    // One rule: level_count with the value 3 sends the token "cpa-level-3". The
    // LevelCompleteEvent(3) below meets it, and the game start does not.
    auto service = MakeService({{"level_count", 3, "cpa-level-3"}});
    BootWith(service);
    service->TrackEvent(kit::GameStartEvent(1));
    service->TrackEvent(kit::LevelCompleteEvent(3));
    const auto events = AdjustCalls("event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["token"], "cpa-level-3");
    const auto complete = FirebaseEvents("level_complete");
    ASSERT_EQ(complete.size(), 1u);
    // game-start 1, level-complete 2, the nested CPA event 3: the context read by the
    // level-complete's sinks already counts the nested event.
    EXPECT_EQ(Param(complete[0], "session_event_id"), 3);
}

TEST_F(AnalyticsServiceTest, TrackingFromWorkerThreadsIsSerialised) {
    auto service = MakeService();
    // Booted before the threads start, so the events are handled directly and do not pass through
    // the bounded queue.
    BootWith(service);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&service] {
            for (int i = 0; i < 50; ++i) {
                service->TrackEvent(kit::LevelStartEvent(i));
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    // Four threads with 50 events each make 200. A lost event would show here, and a lost
    // increment in the session count below.
    EXPECT_EQ(FirebaseEvents("level_start").size(), 200u);
    EXPECT_EQ(service->Context().SessionEventId, 200);
}

// With Adjust off every handled event logs "Adjust disabled"; the logger's analytics output turns
// that into an exception event, whose handling logs it again. The chain stops after one round.
class AdjustDisabledTest : public AnalyticsTest {
  protected:
    // The settings go up through the constructor because the base fixture writes them there,
    // before any boot.
    AdjustDisabledTest() : AnalyticsTest(analytics_test::kSettingsWithoutToken) {}
};

TEST_F(AdjustDisabledTest, EachEventLogsTheErrorAndTheChainThroughTheAnalyticsOutputStops) {
    auto service = MakeService();
    // Logged while the service is being made, before the kit's analytics accessor leads to it, so
    // this error is not among the exception events counted below.
    EXPECT_TRUE(output_->Has("error [AnalyticsService] Adjust token is not defined"));
    BootWith(service);
    EXPECT_TRUE(AdjustCalls("start").empty());
    service->TrackEvent(kit::LevelStartEvent(1));
    EXPECT_EQ(FirebaseEvents("level_start").size(), 1u);
    const auto exceptions = FirebaseEvents("zarnkit_exception");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(Param(exceptions[0], "message"), "[AnalyticsService] Adjust disabled");
    EXPECT_EQ(Param(exceptions[0], "adjust_id"), "");
    // One line from the level start and one from handling the exception event it caused. The
    // second is not tracked again, so there is no third.
    EXPECT_EQ(output_->Count("error [AnalyticsService] Adjust disabled"), 2);
}

TEST_F(AnalyticsServiceTest, ASinkFailingOnEveryEventIsReportedOnceAndItsEventsWaitForRecovery) {
    auto service = MakeService();
    BootWith(service);
    // Stays in force until it is cleared with nullopt, so the exception event raised by the first
    // failure fails as well.
    platform::Current().firebaseAnalytics->ScriptFailure("firebase down");
    service->TrackEvent(kit::LevelStartEvent(1));
    // The failure becomes an exception event whose own Firebase send fails; that second failure
    // is logged but tracked no further.
    EXPECT_EQ(output_->Count("error [AnalyticsService] Failure while tracking firebase event"), 2);
    // The builder keeps what it could not send, in static state that the fixture resets
    // afterwards.
    EXPECT_GT(kit::FirebaseEventBuilder::QueuedCount(), 0u);

    platform::Current().firebaseAnalytics->ScriptFailure(std::nullopt);
    // The next event after the recovery also sends the waiting ones, oldest first: level 1 arrives
    // before level 2, and the held exception event gets through too.
    service->TrackEvent(kit::LevelStartEvent(2));
    const auto starts = FirebaseEvents("level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(Param(starts[0], "level_num"), 1);
    EXPECT_EQ(Param(starts[1], "level_num"), 2);
    EXPECT_FALSE(FirebaseEvents("zarnkit_exception").empty());
}

TEST_F(AnalyticsServiceTest, AnErrorLoggedWhileTrackingAnErrorIsNotTrackedAgain) {
    auto service = MakeService();
    BootWith(service);
    // The tag and the text are joined into one message, "[IAPService] first", while the attached
    // exception supplies the cause's type and text.
    ZarnKit::Logger().LogError("IAPService", "first", std::make_exception_ptr(std::logic_error("why")));
    const auto exceptions = FirebaseEvents("zarnkit_exception");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(Param(exceptions[0], "message"), "[IAPService] first");
    EXPECT_EQ(Param(exceptions[0], "cause_type"), "std::logic_error");
    EXPECT_EQ(Param(exceptions[0], "cause_message"), "why");
    // A standard C++ exception carries no stack trace, so the field is sent empty.
    EXPECT_EQ(Param(exceptions[0], "cause_stack_trace"), "");
}

}  // namespace
