#pragma once

#include <cstdint>
#include <string>

namespace kit {

// The bridge to the publisher's native plugin; every publisher event leaves the app here.
class QuendoPlatformManager {
  public:
    static void Init(const std::string& appToken, const std::string& gameId);
    // Dropped unless the publisher SDK is initialized; otherwise sent with its source and campaign.
    static void SendEvent(const std::string& eventName, std::int32_t level, std::int32_t stage,
                          const std::string& context, const std::string& appVersion,
                          const std::string& device, const std::string& deviceId,
                          const std::string& deviceIDFA, const std::string& deviceOS, const std::string& fps);
    static void SendEventAndroid(const std::string& eventName, std::int32_t level, std::int32_t stage,
                                 const std::string& context, const std::string& appVersion,
                                 const std::string& device, const std::string& deviceId,
                                 const std::string& deviceIDFA, const std::string& deviceOS,
                                 const std::string& fps, const std::string& source,
                                 const std::string& campaign);
};

}  // namespace kit
