/*
 * Turns the platform's millisecond count into float seconds, for example 1500 into 1.5, and treats
 * a negative count as unavailable.
 */
#include "service_kit/base/time_utils.h"

#include "platform/native_helpers.h"
#include "service_kit/base/kit_services.h"

namespace kit {

float TimeUtils::GetSecondsSinceProcessStarted() {
    const auto ms = platform::MillisecondsSinceProcessStarted();
    if (ms < 0) {
        KitServices::Logger().LogError(LoggerOrigin,
                                       "GetProcessStartTime process start time is not available");
        return 0;
    }
    return static_cast<float>(ms) / 1000.0f;
}

}  // namespace kit
