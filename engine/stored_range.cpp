/*
 * Checks numbers read from storage against a range: a value inside passes through silently, any
 * other is replaced by an end of the range and reported in one shared warning format.
 */
#include "engine/stored_range.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/number_format.h"

namespace engine {

namespace {

void WarnOutOfRange(std::string_view origin, std::string_view key, std::string_view value,
                    std::string_view low, std::string_view high, std::string_view used) {
    Debug::LogWarning(
        fmt::format("{} value out of range | Key: {} | Value: {} | Range: {} to {} | Read as: {}", origin,
                    key, value, low, high, used));
}

}  // namespace

// The value stays 64 bits wide until it is known to fit. Narrowed first, 4294967297 would become 1
// and pass as valid.
int CheckedStoredInt(std::string_view origin, std::string_view key, std::int64_t value, IntRange range) {
    if (range.Contains(value)) {
        return static_cast<int>(value);
    }
    const int used = range.Clamp(value);
    WarnOutOfRange(origin, key, std::to_string(value), std::to_string(range.min), std::to_string(range.max),
                   std::to_string(used));
    return used;
}

float CheckedStoredFloat(std::string_view origin, std::string_view key, float value, float min, float max) {
    if (value >= min && value <= max) {
        return value;
    }
    // NaN fails both comparisons above and so gets here, where it needs its own test: `value <
    // min` is false for it too, and it would otherwise read as `max`.
    const float used = std::isnan(value) || value < min ? min : max;
    WarnOutOfRange(origin, key, FormatDefault(value), FormatDefault(min), FormatDefault(max),
                   FormatDefault(used));
    return used;
}

DateTime CheckedStoredDate(std::string_view origin, std::string_view key, std::int64_t unixSeconds,
                           const DateRange& range) {
    // Both ends are compared as whole Unix seconds, the unit of the stored value.
    const std::int64_t low = range.min.ToUnixSeconds();
    const std::int64_t high = range.max.ToUnixSeconds();
    if (unixSeconds >= low && unixSeconds <= high) {
        return DateTime::FromUnixSeconds(unixSeconds, DateTimeKind::Utc);
    }
    const DateTime used = DateTime::FromUnixSeconds(unixSeconds < low ? low : high, DateTimeKind::Utc);
    WarnOutOfRange(origin, key, std::to_string(unixSeconds), range.min.ToString(), range.max.ToString(),
                   used.ToString());
    return used;
}

}  // namespace engine
