#pragma once

#include <memory>
#include <vector>

#include "service_kit/analytics/analytics_service.h"

namespace test {

// Stands in for the kit's analytics service: keeps what is tracked and hands each event to the
// registered handler's debug, Firebase and publisher sinks, in that order.
class DispatchingAnalytics final : public kit::IAnalyticsService {
  public:
    void RegisterEventHandler(std::shared_ptr<kit::IAnalyticsEventHandler> handler) override {
        handlers.push_back(std::move(handler));
    }
    void Track(kit::TrackedEvent event) override {
        for (const auto& handler : handlers) {
            if (handler->EventType() == event.type) {
                for (const kit::Sink sink : {kit::Sink::Debug, kit::Sink::Firebase, kit::Sink::Quendo}) {
                    event.callSink(sink, *handler, *event.event, kit::GameContext{}, event.extender.get());
                }
            }
        }
        events.push_back(std::move(event));
    }

    template <class T>
    [[nodiscard]] std::vector<const T*> Of() const {
        std::vector<const T*> found;
        for (const auto& e : events) {
            if (const T* typed = e.As<T>()) {
                found.push_back(typed);
            }
        }
        return found;
    }

    std::vector<std::shared_ptr<kit::IAnalyticsEventHandler>> handlers;
    std::vector<kit::TrackedEvent> events;
};

}  // namespace test
