#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service_kit/analytics/analytics_service.h"
#include "service_kit/base/analytics_types.h"
#include "service_kit/base/config/remote_game_config.h"

namespace kit {

// Turns the remote CPA definitions into trackers that send an Adjust event (through the
// analytics service) when the player reaches a level or ad-impression threshold, or on every
// new completed level or impression. Totals and one-shot flags persist across launches.
class CpaEventsService {
  public:
    static constexpr const char* MaxCompletedLevelKey = "CpaEventsService.MaxCompletedLevel";
    static constexpr const char* AdImpressionsIntKey = "CpaEventsService.AdImpressionsInt";
    static constexpr const char* AdImpressionsRwdKey = "CpaEventsService.AdImpressionsRwd";
    static constexpr const char* EventFlagKeyPrefix = "AdjustCpaTracker.Events.";

    struct CpaEventDefinition {
        static constexpr const char* LevelCount = "level_count";
        static constexpr const char* AdIntCount = "ad_int_count";
        static constexpr const char* AdRwdCount = "ad_rwd_count";
        static constexpr const char* LevelCompleted = "level_completed";
        static constexpr const char* AdIntImpression = "ad_int_impression";
        static constexpr const char* AdRwdImpression = "ad_rwd_impression";
    };

    class CpaEventTracker {
      public:
        // Throws std::invalid_argument for an empty key or a threshold of 0 or less.
        CpaEventTracker(IAnalyticsService& analyticsService, std::string eventKey,
                        std::optional<std::int32_t> targetLimit = std::nullopt);
        virtual ~CpaEventTracker() = default;
        CpaEventTracker(const CpaEventTracker&) = delete;
        CpaEventTracker& operator=(const CpaEventTracker&) = delete;

        virtual void OnLevelCompleted(std::int32_t maxLevel);
        virtual void OnAdIntImpression(std::int32_t totalCount);
        virtual void OnAdRwdImpression(std::int32_t totalCount);
        // Offers the stored total it watches; only threshold trackers take part.
        virtual void OnStartUp() {}

        [[nodiscard]] const std::string& eventKey() const { return eventKey_; }
        [[nodiscard]] bool EventTracked() const;

      protected:
        void TrackWithLimit(std::int32_t currentValue, const char* description);
        void TrackWithoutLimit(const char* description);

      private:
        void TrackCpaEvent();

        IAnalyticsService* analyticsService_;
        std::string eventKey_;
        std::optional<std::int32_t> targetLimit_;
    };

    CpaEventsService(IAnalyticsService& analyticsService, const std::vector<CpaEvent>& cpaEvents);

    void TrackLevelComplete(std::int32_t level);
    void TrackAdImpression(AdType adType);

    [[nodiscard]] const std::vector<std::unique_ptr<CpaEventTracker>>& trackers() const {
        return eventTrackers_;
    }

  private:
    std::vector<std::unique_ptr<CpaEventTracker>> eventTrackers_;
};

}  // namespace kit
