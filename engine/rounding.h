#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

namespace detail {

// Converts an already integral double, saturating at the ends of T. NaN gives 0 rather than
// undefined behaviour.
template <class T>
T SaturatingCast(double integral) {
    if (std::isnan(integral)) {
        return 0;
    }
    // -2^k is exact in a double; 2^k is the first value past the top.
    constexpr double kBottom = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double kPastTop = -kBottom;
    if (integral >= kPastTop) {
        return std::numeric_limits<T>::max();
    }
    if (integral <= kBottom) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(integral);
}

// Nearest integer, halves to the even neighbour, without depending on the FPU rounding mode.
inline double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;  // exact
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace detail

// Halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2. Out-of-range values
// saturate, NaN gives 0.
inline int RoundToEven(double value) {
    return detail::SaturatingCast<int>(detail::RoundHalfToEven(value));
}
inline std::int64_t RoundToEven64(double value) {
    return detail::SaturatingCast<std::int64_t>(detail::RoundHalfToEven(value));
}

// Saturating, NaN gives 0.
inline int FloorToInt(double value) {
    return detail::SaturatingCast<int>(std::floor(value));
}
inline int CeilToInt(double value) {
    return detail::SaturatingCast<int>(std::ceil(value));
}

// Tests min first, then max, so crossed bounds are not undefined as they are for
// std::clamp. A NaN value passes through. The bounds take the value's type: Clamp(x, 0, 1).
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

}  // namespace engine
