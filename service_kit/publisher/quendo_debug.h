#pragma once

#include <string>

#include "engine/log.h"

namespace kit {

// Sends exceptions of the engine log to the publisher as "unity_exception" events, at most one
// per RateLimitSeconds.
class QuendoDebug {
  public:
    static constexpr double RateLimitSeconds = 5.0;

    struct QuendoExceptionRecord {
        std::string scene;
        std::string exception;
        std::string stackTrace;
    };
    // {"scene":…,"exception":…,"stackTrace":…} in that order.
    static std::string ToJson(const QuendoExceptionRecord& record);

    // A listener of the engine's log-message event.
    static void LogCallback(const std::string& condition, const std::string& stackTrace,
                            engine::LogType type);

    static void Reset();
};

}  // namespace kit
