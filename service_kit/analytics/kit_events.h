#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "service_kit/analytics/analytics_service.h"

namespace kit {

struct FirstGameStartEvent final : IAnalyticsEvent {
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events.FirstGameStartEvent";
    [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
};

struct GameStartEvent final : IAnalyticsEvent {
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events.GameStartEvent";
    [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
    std::int32_t SessionId = 0;
};

// An error line of the kit logger, once the kit runs.
struct ZarnKitExceptionEvent final : IAnalyticsEvent {
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events.ZarnKitExceptionEvent";
    [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
    std::exception_ptr Cause;
    std::string Message;
};

// An attribution event with the given token (the CPA trackers and the game's day-3 events).
struct CpaAnalyticsEvent final : IAnalyticsEvent {
    static constexpr std::string_view kTypeName = "ZarnKit.Analytics.Events.CpaAnalyticsEvent";
    [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
    std::string EventKey;
};

}  // namespace kit
