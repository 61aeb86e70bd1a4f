/*
 * Buffers analytics handlers and events until a real service is supplied, then replays them into
 * it and forwards from there on. The lazy service holds either the store or the real service
 * behind one pointer, and its mutex guards both that pointer and recording into the store. Calls
 * into the real service are made with that mutex released.
 */
#include "service_kit/base/analytics_interfaces.h"

#include <exception>

#include "service_kit/base/kit_services.h"

namespace kit {

namespace {
constexpr const char* kOrigin = AnalyticsServiceConfig::LoggerOrigin;
}  // namespace

// ---- StoreOnlyAnalyticsService -------------------------------------------------------------

void StoreOnlyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    const std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
}

void StoreOnlyAnalyticsService::Track(TrackedEvent event) {
    const std::lock_guard lock(mutex_);
    // The check runs before the push, so the size never passes kMaxEvents: with 1000 events held,
    // the next one drops the oldest and the count stays at 1000.
    if (events_.size() >= kMaxEvents) {
        events_.erase(events_.begin());
    }
    events_.push_back(std::move(event));
}

std::vector<std::shared_ptr<IAnalyticsEventHandler>> StoreOnlyAnalyticsService::EventHandlers() const {
    const std::lock_guard lock(mutex_);
    return handlers_;
}

std::vector<TrackedEvent> StoreOnlyAnalyticsService::Events() const {
    const std::lock_guard lock(mutex_);
    return events_;
}

void StoreOnlyAnalyticsService::TakeAll(std::vector<std::shared_ptr<IAnalyticsEventHandler>>& handlers,
                                        std::vector<TrackedEvent>& events) {
    const std::lock_guard lock(mutex_);
    // Both lists are emptied under one lock, so no handler or event can be recorded between the
    // two exchanges. Whatever the caller's vectors held before is overwritten.
    handlers = std::exchange(handlers_, {});
    events = std::exchange(events_, {});
}

// ---- LazyAnalyticsService ------------------------------------------------------------------

LazyAnalyticsService::LazyAnalyticsService() : impl_(std::make_shared<StoreOnlyAnalyticsService>()) {}

// Each pass drains the store and replays it, handlers before events, so that the events find their
// handlers registered. Anything recorded meanwhile waits for the next pass. With 3 events stored
// and 1 more tracked during replay, the passes take 3, then 1, then nothing, and the last one
// makes the switch.
void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> real) {
    for (;;) {
        std::shared_ptr<StoreOnlyAnalyticsService> store;
        std::vector<std::shared_ptr<IAnalyticsEventHandler>> handlers;
        std::vector<TrackedEvent> events;
        {
            // Recording into the store happens under this lock, so once it is found empty
            // here nothing can slip in before the switch.
            const std::lock_guard lock(mutex_);
            // Null when a real service is already in force; both lists then stay empty and the new
            // service replaces the old one at once.
            store = std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(impl_);
            if (store) {
                store->TakeAll(handlers, events);
            }
            if (handlers.empty() && events.empty()) {
                impl_ = std::move(real);
                return;
            }
        }
        // Replayed outside the lock: handling may log, and the log may track through here.
        for (auto& handler : handlers) {
            // Caught per item, so one failure doesn't end the loop. The failed item has already
            // left the store and is not tried again.
            try {
                real->RegisterEventHandler(std::move(handler));
            } catch (...) {
                KitServices::Logger().LogError(kOrigin, "Replay of an event handler failed",
                                               std::current_exception());
            }
        }
        for (auto& event : events) {
            try {
                real->Track(std::move(event));
            } catch (...) {
                KitServices::Logger().LogError(kOrigin, "Replay of an event failed",
                                               std::current_exception());
            }
        }
    }
}

// Stays false throughout the replay, because the pointer is switched last.
bool LazyAnalyticsService::IsInitialized() const {
    return std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(impl()) == nullptr;
}

void LazyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    // A unique_lock, because the two paths differ: recording must finish under the lock, or an
    // event could land in a store already drained and abandoned, while forwarding releases it
    // first.
    std::unique_lock lock(mutex_);
    auto current = impl_;
    if (std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(current)) {
        current->RegisterEventHandler(std::move(handler));  // only records; never calls back
        return;
    }
    lock.unlock();
    current->RegisterEventHandler(std::move(handler));
}

void LazyAnalyticsService::Track(TrackedEvent event) {
    std::unique_lock lock(mutex_);
    // The local copy keeps the service alive after the unlock, even if another thread replaces
    // impl_ meanwhile.
    auto current = impl_;
    if (std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(current)) {
        current->Track(std::move(event));
        return;
    }
    lock.unlock();
    current->Track(std::move(event));
}

std::shared_ptr<IAnalyticsService> LazyAnalyticsService::impl() const {
    const std::lock_guard lock(mutex_);
    return impl_;
}

}  // namespace kit
