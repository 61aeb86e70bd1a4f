/*
 * Pins down the conversions from double to integer and the clamp: ties go to the even neighbour,
 * values out of range saturate at the integer limits, and NaN becomes 0. One table drives the
 * three 32-bit functions, while 64-bit rounding and the clamp have tests of their own.
 */
#include "engine/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RoundCase {
    double value;
    int toEven;
    int floor;
    int ceil;
};

TEST(RoundingTest, RoundsHalvesToEvenAndSaturates) {
    // 0.49999999999999994 is the double just below 0.5; adding 0.5 and taking the floor would give
    // 1, as the sum itself rounds to 1.0. -2147483648.5 is a tie that rounds to INT_MIN, while its
    // floor is one lower and has to saturate.
    const std::vector<RoundCase> cases = {
        {0.0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {0.5, 0, 0, 1},
        {1.5, 2, 1, 2},
        {2.5, 2, 2, 3},
        {3.5, 4, 3, 4},
        {-0.5, 0, -1, 0},
        {-1.5, -2, -2, -1},
        {-2.5, -2, -3, -2},
        {0.49999999999999994, 0, 0, 1},
        {2.5000000000000004, 3, 2, 3},
        {-2.7, -3, -3, -2},
        {1e300, INT_MAX, INT_MAX, INT_MAX},
        {-1e300, INT_MIN, INT_MIN, INT_MIN},
        {2147483647.4, INT_MAX, INT_MAX, INT_MAX},
        {2147483647.5, INT_MAX, INT_MAX, INT_MAX},
        {-2147483648.5, INT_MIN, INT_MIN, INT_MIN},
        {kInf, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
        {kNaN, 0, 0, 0},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::RoundToEven(c.value), c.toEven);
        EXPECT_EQ(engine::FloorToInt(c.value), c.floor);
        EXPECT_EQ(engine::CeilToInt(c.value), c.ceil);
    }
}

TEST(RoundingTest, SixtyFourBitRoundingCoversItsWholeRange) {
    // The last halves a double holds, just below 2^52.
    EXPECT_EQ(engine::RoundToEven64(4503599627370495.5), 4503599627370496);
    // This tie goes down to its even neighbour, where the one above went up.
    EXPECT_EQ(engine::RoundToEven64(4503599627370494.5), 4503599627370494);
    EXPECT_EQ(engine::RoundToEven64(-4503599627370495.5), -4503599627370496);
    EXPECT_EQ(engine::RoundToEven64(9007199254740994.0), 9007199254740994);
    EXPECT_EQ(engine::RoundToEven64(1e19), INT64_MAX);
    // 2^63 is one more than INT64_MAX and saturates; -2^63 is INT64_MIN exactly.
    EXPECT_EQ(engine::RoundToEven64(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(engine::RoundToEven64(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(engine::RoundToEven64(-1e19), INT64_MIN);
    EXPECT_EQ(engine::RoundToEven64(kNaN), 0);
    EXPECT_EQ(engine::RoundToEven64(3e9 + 0.5), 3'000'000'000);
}

TEST(RoundingTest, ClampChecksMinThenMax) {
    EXPECT_EQ(engine::Clamp(5, 0, 10), 5);
    EXPECT_EQ(engine::Clamp(-5, 0, 10), 0);
    EXPECT_EQ(engine::Clamp(15, 0, 10), 10);
    // The result keeps the value's type although the bounds are integers; as an int, 0.5 would
    // become 0.
    EXPECT_EQ(engine::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(engine::Clamp(1.5, 0, 1), 1.0);
    // Crossed bounds behave as in the managed platform instead of being undefined.
    EXPECT_EQ(engine::Clamp(5, 10, 0), 10);
    // 20 is not below 10, so the max test decides and returns 0.
    EXPECT_EQ(engine::Clamp(20, 10, 0), 0);
    // Both comparisons are false for NaN, so it comes back as it went in.
    EXPECT_TRUE(std::isnan(engine::Clamp(kNaN, 0.0, 1.0)));
    static_assert(engine::Clamp(7, 0, 3) == 3);
}

}  // namespace
