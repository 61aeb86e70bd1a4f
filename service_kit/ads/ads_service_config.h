#pragma once

namespace kit {

struct AdsServiceConfig {
    // The origin of every log line of the ads start-up, loaders and services.
    static constexpr const char* LoggerOrigin = "AdsService";
};

}  // namespace kit
