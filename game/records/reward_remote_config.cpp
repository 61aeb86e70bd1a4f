/*
 * Adds two reward bundles field by field and hashes a bundle over the same six fields.
 */
#include "game/records/reward_remote_config.h"

#include "game/records/saturating.h"

namespace game {

RewardRemoteConfig operator+(const RewardRemoteConfig& a, const RewardRemoteConfig& b) {
    RewardRemoteConfig sum;
    // Fields are listed by hand here and in HashCode; one left out here would stay 0 in the sum.
    sum.coins = SaturatingAdd(a.coins, b.coins);
    sum.hammers = SaturatingAdd(a.hammers, b.hammers);
    sum.shuffles = SaturatingAdd(a.shuffles, b.shuffles);
    sum.tokens = SaturatingAdd(a.tokens, b.tokens);
    sum.wheelSpins = SaturatingAdd(a.wheelSpins, b.wheelSpins);
    sum.livesSeconds = SaturatingAdd(a.livesSeconds, b.livesSeconds);
    return sum;
}

std::int32_t RewardRemoteConfig::HashCode() const {
    // Unsigned, so the wrap is defined; the bits are those of the signed 32-bit formula.
    auto h = static_cast<std::uint32_t>(coins);
    for (const std::int32_t field : {hammers, shuffles, tokens, wheelSpins, livesSeconds}) {
        // Multiplying before the XOR makes the order count: coins 1, hammers 2 give 397 ^ 2 = 399,
        // while coins 2, hammers 1 give 794 ^ 1 = 795.
        h = (h * 397u) ^ static_cast<std::uint32_t>(field);
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace game
