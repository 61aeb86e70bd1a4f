#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebase_analytics.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/base/analytics_types.h"

namespace kit {

// One finished event as it waits for Firebase.
struct FirebaseEvent {
    std::string Name;
    std::vector<platform::FirebaseParameter> Parameters;
};

// Assembles one Firebase Analytics event: a name and ordered, typed parameters. Events finished
// before Firebase is ready wait in a process-wide queue and go out, in order, with the first
// event logged once it is.
class FirebaseEventBuilder {
  public:
    static constexpr std::size_t kMaxTextLength = 100;
    // Firebase may never become ready (no dependencies): the queue keeps the first events only.
    static constexpr std::size_t kMaxQueuedEvents = 500;

    explicit FirebaseEventBuilder(std::string eventName);

    // A builder with that name, handed to the extender first when there is one.
    static FirebaseEventBuilder Handle(std::string eventName, IAnalyticsEvent::IExtender* extender);

    FirebaseEventBuilder& AddParameter(std::string name, std::string_view value);
    FirebaseEventBuilder& AddParameter(std::string name, const char* value) {
        return AddParameter(std::move(name), std::string_view(value));
    }
    template <std::integral T>
    requires(!std::same_as<T, bool>) FirebaseEventBuilder& AddParameter(std::string name, T value) {
        return AddInteger(std::move(name), static_cast<std::int64_t>(value));
    }
    FirebaseEventBuilder& AddParameter(std::string name, double value);

    // "initial_config_version", "current_config_version", "main_level_num", "session_event_id",
    // "session_id", "adjust_id", "ua_campaign_type". Needs the kit published (the UA service).
    FirebaseEventBuilder& WithContext(const GameContext& context);
    FirebaseEventBuilder& TimeSinceStart();
    FirebaseEventBuilder& TimeSinceStart(float timeSinceStart);
    FirebaseEventBuilder& OnLevel(std::optional<std::int32_t> level);
    FirebaseEventBuilder& WithProgress(const std::optional<LevelProgress>& progress);
    FirebaseEventBuilder& ADPlatform();
    FirebaseEventBuilder& AdType(kit::AdType adType);
    FirebaseEventBuilder& AdPlacement(std::string_view placementId);
    FirebaseEventBuilder& AdInfo(const MaxSdkAdInfo& adInfo);

    // Sends the event, after any queued ones, or queues it while Firebase is not ready.
    // Firebase's own errors reach the caller.
    void LogEvent();

    // At most kMaxTextLength characters (code points), never cutting one in two.
    static std::string Truncate(std::string_view value);

    static bool FirebaseReady();
    static void SetFirebaseReady(bool ready);
    [[nodiscard]] static std::size_t QueuedCount();
    // Not ready and nothing queued, as in a fresh process (tests).
    static void ResetForTests();

    [[nodiscard]] const std::string& eventName() const { return eventName_; }
    [[nodiscard]] const std::vector<platform::FirebaseParameter>& parameters() const { return parameters_; }

  private:
    FirebaseEventBuilder& AddInteger(std::string name, std::int64_t value);

    std::string eventName_;
    std::vector<platform::FirebaseParameter> parameters_;
};

// "CPI_CPM", "AD_ROAS", "IAP", "BLENDED", "CPA_CPE", "Unknown" or "Organic".
class IUAService;
std::string CampaignTypeName(const IUAService& ua);

}  // namespace kit
