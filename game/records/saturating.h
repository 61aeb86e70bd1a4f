#pragma once

#include <cstdint>
#include <limits>

namespace game {

// Counts in the player's state stop at the ends of int instead of wrapping round.
constexpr int SaturateToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) + b);
}

constexpr int SaturatingSub(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) - b);
}

}  // namespace game
