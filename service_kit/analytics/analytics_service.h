#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service_kit/base/analytics_interfaces.h"
#include "service_kit/base/config/remote_game_config.h"

namespace platform {
struct AdjustAttribution;
class Adjust;
}  // namespace platform

namespace kit {

class CpaEventsService;
class FirebaseInitEventHandler;

// The real service: one handler per record type, and each event fanned out to the debug line,
// Firebase, the publisher and Adjust, in that order, each sink guarded. Until the kit is
// published it queues what it is given and hands it on, in order, before the first event
// tracked afterwards. Callable from any thread; one re-entrant lock serialises all handling.
class AnalyticsService final : public IAnalyticsService {
  public:
    using GameContext = kit::GameContext;
    // The kit may never be published: the queue keeps the first events only.
    static constexpr std::size_t kMaxQueuedEvents = 1000;
    // The activated Firebase Remote Config values, read when "frbs_init" is sent.
    using RemoteConfigValues = std::function<std::vector<std::pair<std::string, std::string>>()>;

    // Registers the kit's handlers, sets up the CPA trackers and starts Adjust. The launch's
    // session serial number goes to Adjust as "session_id"; without one, the context's (0).
    AnalyticsService(std::vector<CpaEvent> cpaEvents, std::string currentConfigVersion,
                     std::string initialConfigVersion,
                     std::optional<std::int32_t> sessionSerialNumber = std::nullopt);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Throws std::invalid_argument "Event handler already registered for {handler}".
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> handler) override;
    void Track(TrackedEvent event) override;

    void SetRemoteConfigValues(RemoteConfigValues source);

    // Adjust's attribution callback; runs where Adjust delivers it.
    void HandleAttributionChange(const platform::AdjustAttribution& attribution);

    [[nodiscard]] GameContext Context() const;
    [[nodiscard]] std::size_t QueuedCount() const;
    [[nodiscard]] CpaEventsService& Cpa() { return *cpaEventsService_; }

  private:
    void Handle(const TrackedEvent& event);
    void ApplySideEffects(const TrackedEvent& event, bool& dropped);
    void StartAdjust(std::optional<std::int32_t> sessionSerialNumber);
    void LogAttributionChange(const platform::AdjustAttribution& attribution);
    // Queues `action` while the kit is not published; answers whether it did.
    bool Defer(std::function<void()> action);
    [[nodiscard]] std::shared_ptr<IAnalyticsEventHandler> FindHandler(std::type_index type) const;

    mutable std::recursive_mutex queueMutex_;  // also guards handling and the context
    std::deque<std::function<void()>> eventsQueue_;
    bool overflowReported_ = false;
    GameContext gameContext_;

    mutable std::mutex handlersMutex_;
    std::unordered_map<std::type_index, std::shared_ptr<IAnalyticsEventHandler>> handlers_;
    std::shared_ptr<FirebaseInitEventHandler> firebaseInitHandler_;

    std::unique_ptr<CpaEventsService> cpaEventsService_;
    std::shared_ptr<platform::Adjust> adjust_;  // the instance started, for detaching its callback
};

}  // namespace kit
