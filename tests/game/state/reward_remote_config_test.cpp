/*
 * Checks the reward bundle as a plain value: field-by-field sums that stop at the int limits,
 * equality over all six fields, and a hash that must match fixed numbers and work in an unordered
 * set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>

#include "game/records/reward_remote_config.h"

namespace {

using game::RewardRemoteConfig;

// The constructor takes only the first three amounts, so the other three are assigned afterwards.
RewardRemoteConfig Full(int c, int h, int s, int t, int w, int l) {
    RewardRemoteConfig r(c, h, s);
    r.tokens = t;
    r.wheelSpins = w;
    r.livesSeconds = l;
    return r;
}

TEST(RewardRemoteConfigTest, SumsFieldByFieldAndStopsAtTheIntRange) {
    const auto sum = Full(1, 2, 3, 4, 5, 6) + Full(10, 20, 30, 40, 50, 60);
    EXPECT_EQ(sum, Full(11, 22, 33, 44, 55, 66));
    const int max = std::numeric_limits<int>::max();
    // Both ends are tried at once: max + 5 stays at max, and -max is one above the int minimum, so
    // taking off 5 more stops at that minimum.
    const auto capped = Full(max, 0, 0, 0, 0, -max) + Full(5, 0, 0, 0, 0, -5);
    EXPECT_EQ(capped.coins, max);
    EXPECT_EQ(capped.livesSeconds, std::numeric_limits<int>::min());
}

TEST(RewardRemoteConfigTest, EqualityIsByValueAndAbsentBundlesAreTheirOwnCase) {
    EXPECT_EQ(RewardRemoteConfig::Empty(), RewardRemoteConfig::Empty());
    EXPECT_EQ(RewardRemoteConfig(50), RewardRemoteConfig(50, 0, 0));
    EXPECT_NE(Full(0, 0, 0, 0, 0, 1), RewardRemoteConfig::Empty()) << "every field counts, the last too";

    const std::optional<RewardRemoteConfig> none;
    const std::optional<RewardRemoteConfig> alsoNone;
    // A bundle of zeros is still a present value, so it must not equal an absent one.
    const std::optional<RewardRemoteConfig> zero = RewardRemoteConfig::Empty();
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none == zero);
    EXPECT_TRUE(none != zero);
}

TEST(RewardRemoteConfigTest, HashIsThe397FormulaInSignedWrappingArithmetic) {
    // Worked out with 32-bit signed wrap: h = coins, then h = (h * 397) ^ field.
    EXPECT_EQ(RewardRemoteConfig::Empty().HashCode(), 0);
    // With all later fields zero the xor changes nothing, so the result is 397 to the fifth power,
    // 1336206879197, less 311 * 2^32.
    EXPECT_EQ(RewardRemoteConfig(1).HashCode(), 472050141);
    EXPECT_EQ(RewardRemoteConfig(5, 3, 2).HashCode(), 1305902264);
    EXPECT_EQ(Full(2000000000, -7, 13, 0, 99, 3600).HashCode(), 971832863);
    const std::unordered_set<RewardRemoteConfig> set{RewardRemoteConfig(5, 3, 2), RewardRemoteConfig(5, 3, 2),
                                                     RewardRemoteConfig(1)};
    // The equal bundles hash alike and compare equal, so they share one entry.
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
