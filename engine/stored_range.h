#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/date_time.h"

namespace engine {

// The values a number kept outside the process may take, both ends included.
struct IntRange {
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();

    [[nodiscard]] constexpr bool Contains(std::int64_t value) const { return value >= min && value <= max; }
    [[nodiscard]] constexpr int Clamp(std::int64_t value) const {
        return value < min ? min : value > max ? max : static_cast<int>(value);
    }
};

inline constexpr IntRange kAnyInt{};
inline constexpr IntRange kNonNegativeInt{0, std::numeric_limits<int>::max()};

// A calendar window for dates kept as Unix seconds, both ends included.
struct DateRange {
    DateTime min;
    DateTime max;
};

// The one door for numbers that come back from a store or a cloud copy, where a crash, a hand
// edit or a bad snapshot may have left anything: a value inside the range comes through as it
// is, anything else as the nearer end, with one warning that names `origin` ("Stored", "Cloud")
// and the key.
int CheckedStoredInt(std::string_view origin, std::string_view key, std::int64_t value, IntRange range);
// NaN reads as `min`.
float CheckedStoredFloat(std::string_view origin, std::string_view key, float value, float min, float max);
// The date is of kind UTC.
DateTime CheckedStoredDate(std::string_view origin, std::string_view key, std::int64_t unixSeconds,
                           const DateRange& range);

}  // namespace engine
