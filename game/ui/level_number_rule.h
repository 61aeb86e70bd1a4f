#pragma once

#include <cstdint>

namespace game {

// Whether level number n qualifies from a start s every d levels: n >= s and (n - s) mod d = 0;
// d = 0 means s alone, d = -1 every level from s.
[[nodiscard]] constexpr bool LevelQualifies(int n, int start, int divisor) {
    if (n < start) {
        return false;
    }
    const std::int64_t distance = static_cast<std::int64_t>(n) - start;
    if (divisor == -1) {
        return true;
    }
    if (divisor == 0) {
        return distance == 0;
    }
    return distance % divisor == 0;
}

}  // namespace game
