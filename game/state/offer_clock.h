#pragma once

#include <cstdint>

#include "engine/date_time.h"

namespace game {

// A span of whole remote units (minutes, hours) that stops at the ends of the tick range, so a
// remote duration too large for a span reads as "for ever" instead of throwing.
engine::TimeSpan SaturatingSpan(std::int64_t units, std::int64_t ticksPerUnit);

}  // namespace game
