/*
 * Turns units into ticks, testing both ends by division before multiplying, because signed
 * overflow is undefined; ticksPerUnit must be above zero.
 */
#include "game/state/offer_clock.h"

#include <limits>

namespace game {

engine::TimeSpan SaturatingSpan(std::int64_t units, std::int64_t ticksPerUnit) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (units > kMax / ticksPerUnit) {
        return engine::TimeSpan::MaxValue;
    }
    if (units < -(kMax / ticksPerUnit)) {
        return engine::TimeSpan(-kMax);
    }
    return engine::TimeSpan(units * ticksPerUnit);
}

}  // namespace game
