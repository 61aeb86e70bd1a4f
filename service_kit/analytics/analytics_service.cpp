/*
 * Receives tracked events, holds them until the kit is initialized, and hands each to the handler
 * registered for its type. Track either defers an event or first runs what is queued and then
 * calls Handle, which numbers the event, applies its side effects to the game context and calls
 * the sinks in turn. queueMutex_ guards the queue, the context and the CPA service, and
 * handlersMutex_ the handler map. Track calls Handle with queueMutex_ held and Handle locks it
 * again, so that mutex must be recursive.
 */
#include "service_kit/analytics/analytics_service.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/analytics/cpa_events_service.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/analytics/kit_event_handlers.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/kit_services.h"
#include "service_kit/base/logger_outputs.h"
#include "service_kit/base/time_utils.h"

namespace kit {

namespace {
constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;

// Wraps each sink separately, so that a failure in one is logged and the next still gets the
// event. The description completes the phrase "Failure while".
template <class F>
void SafeInvoke(const char* description, F&& call) {
    try {
        call();
    } catch (...) {
        KitServices::Logger().LogError(kOrigin, std::string("Failure while ") + description,
                                       std::current_exception());
    }
}
}  // namespace

// ---- AnalyticsService ----------------------------------------------------------------------

AnalyticsService::AnalyticsService(std::vector<CpaEvent> cpaEvents, std::string currentConfigVersion,
                                   std::string initialConfigVersion,
                                   std::optional<std::int32_t> sessionSerialNumber) {
    // Set before StartAdjust, which reads both versions back through Context.
    gameContext_.CurrentConfigVersion = std::move(currentConfigVersion);
    gameContext_.InitialConfigVersion = std::move(initialConfigVersion);

    // Kept as a member besides its place in the list, because SetRemoteConfigValues later has to
    // reach this same instance.
    firebaseInitHandler_ = std::make_shared<FirebaseInitEventHandler>();
    const std::vector<std::shared_ptr<IAnalyticsEventHandler>> kitHandlers{
        std::make_shared<FirstGameStartEventHandler>(),
        std::make_shared<GameStartEventHandler>(),
        std::make_shared<LevelStartEventHandler>(),
        std::make_shared<LevelRestartEventHandler>(),
        std::make_shared<LevelCompleteEventHandler>(),
        std::make_shared<LevelFailEventHandler>(),
        std::make_shared<AdLoadedEventHandler>(),
        std::make_shared<AdLoadFailedEventHandler>(),
        std::make_shared<AdNoFillEventHandler>(),
        std::make_shared<AdRequestEventHandler>(),
        std::make_shared<AdRevenuePaidEventHandler>(),
        std::make_shared<AdShownEventHandler>(),
        std::make_shared<AdStartEventHandler>(),
        std::make_shared<AdRewardReceivedEventHandler>(),
        std::make_shared<ConsentInitEventHandler>(),
        std::make_shared<ConsentStatusEventHandler>(),
        std::make_shared<ConsentErrorEventHandler>(),
        std::make_shared<ConsentGrantedEventHandler>(),
        firebaseInitHandler_,
        std::make_shared<FirebaseExceptionEventHandler>(),
        std::make_shared<ApplovinMaxInitStatusEventHandler>(),
        CpaAnalyticsEvent::Handler(),
        ZarnKitExceptionEvent::Handler(),
    };
    // Registration throws on a repeated event type, so two entries for one type would make the
    // constructor fail.
    for (const auto& handler : kitHandlers) {
        RegisterEventHandler(handler);
    }
    auto cpa = std::make_unique<CpaEventsService>(*this, std::move(cpaEvents));
    {
        // Only the assignment needs the lock; ApplySideEffects reads the pointer under the same
        // one.
        const std::lock_guard lock(queueMutex_);
        cpaEventsService_ = std::move(cpa);
    }
    // Comes last because the attribution callback it registers calls into this object, which
    // should be fully set up by then.
    StartAdjust(sessionSerialNumber);
}

AnalyticsService::~AnalyticsService() {
    // The callback captures this and must be gone before the members are destroyed.
    if (adjust_) {
        adjust_->DetachCallback();
    }
}

void AnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    if (!handler) {
        throw std::invalid_argument("Event handler is null");
    }
    const std::lock_guard lock(handlersMutex_);
    // On a duplicate, try_emplace leaves the first handler in place, and the caller gets the
    // exception.
    const auto [it, added] = handlers_.try_emplace(handler->EventType(), handler);
    if (!added) {
        throw std::invalid_argument("Event handler already registered for " +
                                    std::string(handler->HandlerTypeName()));
    }
}

// Returns a shared owner, so the handler can be used after the lock is released, or null for an
// unknown type.
std::shared_ptr<IAnalyticsEventHandler> AnalyticsService::FindHandler(std::type_index type) const {
    const std::lock_guard lock(handlersMutex_);
    const auto it = handlers_.find(type);
    return it == handlers_.end() ? nullptr : it->second;
}

void AnalyticsService::SetRemoteConfigValues(RemoteConfigValues source) {
    firebaseInitHandler_->SetRemoteConfigValues(std::move(source));
}

// Returns a copy made under the lock, so callers see one consistent state.
AnalyticsService::GameContext AnalyticsService::Context() const {
    const std::lock_guard lock(queueMutex_);
    return gameContext_;
}

std::size_t AnalyticsService::QueuedCount() const {
    const std::lock_guard lock(queueMutex_);
    return eventsQueue_.size();
}

// True means the caller is done, whether the action was queued or dropped because the queue is
// full. False means the kit is initialized and the caller must run the action itself.
bool AnalyticsService::Defer(std::function<void()> action) {
    bool overflowed = false;
    {
        const std::lock_guard lock(queueMutex_);
        if (KitServices::Initialized()) {
            return false;
        }
        if (eventsQueue_.size() < kMaxQueuedEvents) {
            eventsQueue_.push_back(std::move(action));
        } else if (!overflowReported_) {
            // Set once for the life of the service, so only the first dropped action gives a
            // warning, logged after the lock is released.
            overflowReported_ = overflowed = true;
        }
    }
    if (overflowed) {
        KitServices::Logger().LogWarning(kOrigin,
                                         "The kit is not initialized and the analytics queue is full; "
                                         "later events are dropped");
    }
    return true;
}

// Exceptions end here and are logged, so tracking does not fail the caller. Queued actions run in
// the first call made after initialization, not at initialization itself.
void AnalyticsService::Track(TrackedEvent event) {
    try {
        if (Defer([this, event] { Handle(event); })) {
            return;
        }
        // Held through the queue and the new event, so an event from another thread cannot slip in
        // between and the original order is kept.
        const std::lock_guard lock(queueMutex_);
        if (!eventsQueue_.empty()) {
            // The queue is emptied before its actions run, so a nested Track does not run them a
            // second time.
            const auto queued = std::exchange(eventsQueue_, {});
            for (const auto& action : queued) {
                // One failing action must not cost the ones after it.
                try {
                    action();
                } catch (...) {
                    KitServices::Logger().LogError(kOrigin, "TrackEvent error", std::current_exception());
                }
            }
        }
        Handle(event);
    } catch (...) {
        KitServices::Logger().LogError(kOrigin, "TrackEvent error", std::current_exception());
    }
}

// Runs before the sinks, so they see the updated context. Only the purchase branch writes dropped.
void AnalyticsService::ApplySideEffects(const TrackedEvent& event, bool& dropped) {
    if (const auto* e = event.As<ZarnKitExceptionEvent>()) {
        const auto reportsHeld = platform::Current().crashReports;
        auto& reports = *reportsHeld;
        if (FirebaseEventBuilder::FirebaseReady() && reports.IsCollectionEnabled()) {
            std::string causeType;
            const std::string causeMessage = DescribeException(e->Cause, &causeType);
            // With a message, the report is filed under ZarnKitException, with the cause added if
            // there is one. With only a cause, it goes under the cause's own type; with neither,
            // nothing is recorded.
            if (e->Message) {
                reports.Log("Error [" + *e->Message + "]");
                if (e->Cause) {
                    reports.RecordException("ZarnKitException", *e->Message, causeType, causeMessage);
                } else {
                    reports.RecordException("ZarnKitException", *e->Message);
                }
            } else if (e->Cause) {
                reports.RecordException(causeType, causeMessage);
            }
        }
    } else if (const auto* start = event.As<GameStartEvent>()) {
        // Handle has already counted this event, so the reset makes the game start number 1
        // whatever came before: 41 rises to 42, becomes 1 here, and the next event gets 2.
        gameContext_.SessionEventId = 1;
        gameContext_.SessionId = start->SessionId;
    } else if (const auto* level = event.As<LevelStartEvent>()) {
        gameContext_.CurrentLevel = level->Level;
    } else if (const auto* complete = event.As<LevelCompleteEvent>()) {
        // The pointer is still null while the constructor is building the CPA service.
        if (cpaEventsService_) {
            cpaEventsService_->TrackLevelComplete(complete->Level);
        }
    } else if (const auto* shown = event.As<AdShownEvent>()) {
        if (shown->Success && cpaEventsService_) {
            cpaEventsService_->TrackAdImpression(shown->AdvertisementType);
        }
    } else if (event.As<PurchaseInitiatedEvent>() || event.As<PurchaseFailedEvent>() ||
               event.As<PurchaseCompleteEvent>()) {
        // Test purchases on debug devices must not count as revenue anywhere.
        dropped = KitServices::IsDebugDevice();
    }
}

void AnalyticsService::Handle(const TrackedEvent& event) {
    const std::lock_guard lock(queueMutex_);
    // Stops at the largest 32-bit value, because overflowing a signed integer is undefined.
    if (gameContext_.SessionEventId < std::numeric_limits<std::int32_t>::max()) {
        ++gameContext_.SessionEventId;
    }
    bool dropped = false;
    ApplySideEffects(event, dropped);
    // A dropped purchase has already used up an event number, so the sinks see a gap there.
    if (dropped) {
        return;
    }
    // Looked up after the side effects, so an event without a handler still updates the context
    // and the crash reports.
    const auto handler = FindHandler(event.type);
    if (!handler) {
        KitServices::Logger().LogWarning(
            kOrigin, "No event handler found for [" + std::string(event.event->TypeName()) + "]");
        return;
    }
    // Capturing by reference is fine because the sinks are called before Handle returns.
    const auto sink = [&](Sink which) {
        event.callSink(which, *handler, *event.event, gameContext_, event.extender.get());
    };
    if (KitServices::IsDebugDevice()) {
        SafeInvoke("tracking debug event", [&] { sink(Sink::Debug); });
    }
    SafeInvoke("tracking firebase event", [&] { sink(Sink::Firebase); });
    SafeInvoke("tracking quendo event", [&] { sink(Sink::Quendo); });
    // Asked anew for each event; when Adjust is off, the other sinks have already had theirs.
    if (!platform::Current().adjust->IsEnabled()) {
        KitServices::Logger().LogError(kOrigin, "Adjust disabled");
    } else {
        SafeInvoke("tracking adjust event", [&] { sink(Sink::Adjust); });
    }
}

}  // namespace kit
