#pragma once

namespace kit {

class TimeUtils {
  public:
    static constexpr const char* LoggerOrigin = "TimeUtils";
    // Seconds since the process started; 0, with an error logged, when it cannot be read.
    static float GetSecondsSinceProcessStarted();
};

}  // namespace kit
