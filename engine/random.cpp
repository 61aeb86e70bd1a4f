#include "engine/random.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace engine {

namespace {

// std::mt19937's output is fixed by the standard; the mappings below are ours, because the
// standard distributions differ between library implementations.
std::mt19937& Generator() {
    static std::mt19937 generator = [] {
        try {
            return std::mt19937(std::random_device{}());
        } catch (const std::exception&) {
            return std::mt19937(
                static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        }
    }();
    return generator;
}

std::uint32_t Next() {
    return static_cast<std::uint32_t>(Generator()());
}

// Uniform in [0, bound) for bound > 0, without modulo bias (Lemire's multiply-and-reject).
std::uint32_t Below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t{Next()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{Next()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// 2^24 + 1 evenly spaced steps, each exact in a float, so that 0 and 1 both occur.
constexpr std::uint32_t kValueSteps = 1u << 24;

}  // namespace

void Random::InitState(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<int>(std::int64_t{minInclusive} + Below(span));
}

float Random::Value() {
    return static_cast<float>(Below(kValueSteps + 1)) / static_cast<float>(kValueSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // In double the difference of two floats cannot overflow.
    const double lo = minInclusive;
    const double hi = maxInclusive;
    double result = lo + (hi - lo) * static_cast<double>(Value());
    // Rounding must not step outside the two ends.
    const double bottom = lo < hi ? lo : hi;
    const double top = lo < hi ? hi : lo;
    if (result < bottom) {
        result = bottom;
    } else if (result > top) {
        result = top;
    }
    return static_cast<float>(result);
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square keeps the spread even and the draws the same on every machine.
    for (;;) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1) {
            return point;
        }
    }
}

}  // namespace engine
