#include "service_kit/analytics/analytics_service.h"

namespace kit {

void StoreOnlyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    const std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
}

void StoreOnlyAnalyticsService::Track(TrackedEvent event) {
    const std::lock_guard lock(mutex_);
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

LazyAnalyticsService::LazyAnalyticsService() : impl_(std::make_shared<StoreOnlyAnalyticsService>()) {}

void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> real) {
    auto current = impl();
    if (auto store = std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(current)) {
        for (auto& handler : store->EventHandlers()) {
            real->RegisterEventHandler(handler);
        }
        for (auto& event : store->Events()) {
            real->Track(event);
        }
    }
    const std::lock_guard lock(mutex_);
    impl_ = std::move(real);
}

bool LazyAnalyticsService::IsInitialized() const {
    return std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(impl()) == nullptr;
}

void LazyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) {
    impl()->RegisterEventHandler(std::move(handler));
}

void LazyAnalyticsService::Track(TrackedEvent event) {
    impl()->Track(std::move(event));
}

std::shared_ptr<IAnalyticsService> LazyAnalyticsService::impl() const {
    const std::lock_guard lock(mutex_);
    return impl_;
}

}  // namespace kit
