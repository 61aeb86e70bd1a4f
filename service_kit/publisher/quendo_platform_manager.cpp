/*
 * Forwards start-up and events to the platform's publisher plugin. Events pass a state check
 * first, then get the current source and campaign added before the plugin call.
 */
#include "service_kit/publisher/quendo_platform_manager.h"

#include "platform/platform.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

// Does not change Quendo's state, so events stay blocked until that is set to Initialized
// separately.
void QuendoPlatformManager::Init(const std::string& appToken, const std::string& gameId) {
    platform::Current().publisherPlugin->Init(appToken, gameId);
}

void QuendoPlatformManager::SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                                      const std::string& context, const std::string& appVersion,
                                      const std::string& device, const std::string& deviceId,
                                      const std::string& deviceIDFA, const std::string& deviceOS,
                                      const std::string& fps) {
    // Events are discarded here, not queued, so a caller that needs delivery has to wait for
    // Initialized itself.
    if (Quendo::CurrentState() != Quendo::State::Initialized) {
        return;
    }
    // Source and campaign are read at send time, so an attribution update affects later events
    // only.
    SendEventAndroid(eventName, level, stage, context, appVersion, device, deviceId, deviceIDFA, deviceOS,
                     fps, Quendo::source(), Quendo::campaign());
}

void QuendoPlatformManager::SendEventAndroid(const std::string& eventName, std::int32_t level,
                                             std::int32_t stage, const std::string& context,
                                             const std::string& appVersion, const std::string& device,
                                             const std::string& deviceId, const std::string& deviceIDFA,
                                             const std::string& deviceOS, const std::string& fps,
                                             const std::string& source, const std::string& campaign) {
    // Filled by position, and neighbouring strings would swap without a compile error, so the
    // order must match the plugin's event fields. The state is not checked here.
    platform::Current().publisherPlugin->SendEvent({eventName, level, stage, context, appVersion, device,
                                                    deviceId, deviceIDFA, deviceOS, fps, source, campaign});
}

}  // namespace kit
