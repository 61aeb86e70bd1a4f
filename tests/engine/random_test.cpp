/*
 * Pins down the random source: repeatable sequences, exact draws for one seed, and the limits and
 * spread of its int, float and unit-circle draws. The generator is used through static calls, so
 * SetUp seeds it before each test to keep tests independent of their order. With the seed fixed,
 * the statistical checks see the same draws on each run and do not fail by chance.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::Range(0, 1000) + Random::Value() + Random::Range(-5.0f, 5.0f));
    }
    Random::InitState(12345);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(Random::Range(0, 1000) + Random::Value() + Random::Range(-5.0f, 5.0f), first[i]) << i;
    }
}

// Pinned draws: a change here changes every seeded sequence on every machine.
TEST_F(RandomTest, ASeedGivesTheSameDrawsEverywhere) {
    Random::InitState(42);
    // Elements of a braced list are evaluated left to right, so the draws are taken in the order
    // written.
    const std::array<int, 5> ints = {Random::Range(0, 100), Random::Range(0, 100), Random::Range(-10, 10),
                                     Random::Range(INT_MIN, INT_MAX), Random::Range(0, 7)};
    EXPECT_EQ(ints, (std::array<int, 5>{37, 79, 9, -1359637235, 5}));
    const std::array<float, 3> floats = {Random::Value(), Random::Value(), Random::Range(1.0f, 2.0f)};
    // Hexadecimal literals state the floats exactly, which lets the comparison be exact too.
    EXPECT_EQ(floats, (std::array<float, 3>{0x1.8f33aap-1f, 0x1.32835ep-1f, 0x1.98cb2cp+0f}));
}

TEST_F(RandomTest, IntRangeExcludesTheTopAndReachesEveryValue) {
    std::array<int, 10> counts{};
    for (int i = 0; i < 10'000; ++i) {
        const int value = Random::Range(-3, 7);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 7);
        // Shifts -3..6 to the indexes 0..9.
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    // 10,000 draws over ten values average 1,000 each, and the limits allow 20 percent either way.
    for (const int count : counts) {
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }
}

TEST_F(RandomTest, ExtremeIntRangesStayInside) {
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 wide, which does not fit in an int.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
        ASSERT_EQ(Random::Range(INT_MIN, INT_MIN + 1), INT_MIN);
    }
}

TEST_F(RandomTest, EmptyIntRangesGiveTheMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed int bounds are not swapped: the first argument comes back, as for an empty range.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, FloatDrawsStayWithinTheirClosedRanges) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10'000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.0f);
        // Unlike the int overload, reversed float bounds still span the range between them.
        const float reversed = Random::Range(4.0f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);
        // The width, 6e38, is above the largest float of about 3.4e38, so computing it as a float
        // would give infinity.
        const float huge = Random::Range(-3.0e38f, 3.0e38f);
        ASSERT_GE(huge, -3.0e38f);
        ASSERT_LE(huge, 3.0e38f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, PointsInsideTheUnitCircleFillItEvenly) {
    std::array<int, 4> quadrants{};
    int inner = 0;  // within half the radius: a quarter of the area
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const engine::Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // The sign of x adds 1 and that of y adds 2, giving an index from 0 to 3.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        inner += p.SqrMagnitude() <= 0.25f ? 1 : 0;
    }
    for (const int count : quadrants) {
        EXPECT_NEAR(count, kDraws / 4, kDraws / 20);
    }
    // A radius drawn uniformly would put about 2,000 of the 4,000 points in the inner circle
    // instead of 1,000.
    EXPECT_NEAR(inner, kDraws / 4, kDraws / 20) << "spread by area, not by radius";
}

}  // namespace
