#pragma once

#include <cstdint>
#include <string>

namespace kit {

// What analytics and exception reports need of the publisher SDK. Until the SDK's facade has
// these calls, they go straight to the publisher's native plugin; they are meant to become
// plain calls of that facade.
class QuendoAnalytics {
  public:
    static void SendEvent(const std::string& eventName, const std::string& context);
    static void LevelStart(std::int32_t level);
    static void LevelComplete(std::int32_t level, const std::string& context);
    static void LevelFail(std::int32_t level, const std::string& context);
    // Callable from any thread (Adjust delivers attributions on its own).
    static void SendAttribution(const std::string& attributionSource, const std::string& attributionCampaign,
                                const std::string& attributionCreative,
                                const std::string& attributionTrackerToken,
                                const std::string& attributionExternalDeviceId,
                                const std::string& attributionAdgroup);
    [[nodiscard]] static std::string AppVersion();
    [[nodiscard]] static std::string DeviceId();
};

}  // namespace kit
