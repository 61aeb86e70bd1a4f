/*
 * Pins the number sequence of the seeded generator, so that a seed keeps producing the same
 * levels. The tests compare raw samples with stored integers, then check that bounded draws are
 * scaled from those samples, that draws with a single possible result still advance the sequence,
 * and that bad bounds throw.
 */
#include "game/levels/seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>

namespace {

using game::SeededRandom;

// Multiplies by the reciprocal instead of dividing. The comparison with the generator's output is
// exact, and a division could round the last bit differently.
constexpr double Sample(int v) {
    return v * (1.0 / 2147483647);
}

std::array<double, 5> FirstSamples(int seed) {
    SeededRandom rnd(seed);
    std::array<double, 5> samples{};
    for (auto& s : samples) {
        s = rnd.NextDouble();
    }
    return samples;
}

// Pinned draws: a change here changes every level's fill and tray sequence. The first values of
// seeds 0, 1 and 42 are the generator's well-known ones.
TEST(SeededRandomTest, FirstSamplesArePinnedForPositiveNegativeAndExtremeSeeds) {
    struct Case {
        int seed;
        std::array<int, 5> values;
    };
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
        {-5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
        {161803399, {613510103, 1016357251, 1046844936, 471173604, 1073983017}},
        // Past the magic seed the first mixing pass wraps around 32 bits.
        {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const auto& c : cases) {
        const auto samples = FirstSamples(c.seed);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i], Sample(c.values[i])) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(SeededRandomTest, IntegerDrawsScaleOneSampleEach) {
    SeededRandom below(0);
    std::array<int, 6> values{};
    for (auto& v : values) {
        v = below.Next(100);
    }
    // A draw is the sample times the bound, cut to an integer: the first sample for seed 0 is
    // 1559595546 / 2147483647, about 0.726, so a bound of 100 gives 72.
    EXPECT_EQ(values, (std::array<int, 6>{72, 81, 76, 55, 20, 55}));

    SeededRandom ranged(-7);
    for (auto& v : values) {
        v = ranged.Next(-10, 10);
    }
    EXPECT_EQ(values, (std::array<int, 6>{-3, 7, 3, -9, -3, 3}));

    // The whole int range does not overflow.
    SeededRandom wide(123456789);
    // The span is 4294967295, more than an int can hold, so the difference of the bounds needs a
    // wider type.
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), 35861938);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), -1383782360);
}

TEST(SeededRandomTest, ForcedResultsStillConsumeASample) {
    SeededRandom zero(3);
    EXPECT_EQ(zero.Next(0), 0);
    SeededRandom equal(3);
    EXPECT_EQ(equal.Next(9, 9), 9);
    SeededRandom plain(3);
    plain.NextDouble();
    // This is the second draw of seed 3, as the first was thrown away. The other two generators
    // match it only if their forced results used up a sample too.
    const int expected = plain.Next(1000);
    EXPECT_EQ(expected, 697);
    EXPECT_EQ(zero.Next(1000), expected);
    EXPECT_EQ(equal.Next(1000), expected);
}

TEST(SeededRandomTest, BadBoundsAreArgumentErrors) {
    SeededRandom rnd(1);
    EXPECT_THROW(rnd.Next(-1), std::invalid_argument);
    EXPECT_THROW(rnd.Next(5, 4), std::invalid_argument);
}

TEST(SeededRandomTest, SameSeedSameCallsSameValues) {
    SeededRandom a(987654);
    SeededRandom b(987654);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.Next(i + 1), b.Next(i + 1));
        ASSERT_EQ(a.NextDouble(), b.NextDouble());
        // The first pass has equal bounds, 0 and 0, so a forced draw is part of the compared
        // sequence as well.
        ASSERT_EQ(a.Next(-i, i), b.Next(-i, i));
    }
}

}  // namespace
