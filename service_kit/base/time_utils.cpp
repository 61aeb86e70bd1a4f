#include "service_kit/base/time_utils.h"

#include "platform/native_helpers.h"
#include "service_kit/core/zarn_kit.h"

namespace kit {

float TimeUtils::GetSecondsSinceProcessStarted() {
    const auto ms = platform::MillisecondsSinceProcessStarted();
    if (ms < 0) {
        ZarnKit::Logger().LogError(LoggerOrigin, "GetProcessStartTime process start time is not available");
        return 0;
    }
    return static_cast<float>(ms) / 1000.0f;
}

}  // namespace kit
