#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/json.h"

namespace game {

// A reward bundle. "No bundle" is std::nullopt where the game needs it: two absent bundles
// compare equal, an absent and a present all-zero one do not (std::optional's own ==).
struct RewardRemoteConfig {
    std::int32_t coins = 0;
    std::int32_t hammers = 0;
    std::int32_t shuffles = 0;
    std::int32_t tokens = 0;  // challenge tokens
    std::int32_t wheelSpins = 0;
    std::int32_t livesSeconds = 0;  // seconds of unlimited lives

    RewardRemoteConfig() = default;
    explicit RewardRemoteConfig(std::int32_t coinsAmount) : coins(coinsAmount) {}
    RewardRemoteConfig(std::int32_t coinsAmount, std::int32_t hammersAmount, std::int32_t shufflesAmount)
        : coins(coinsAmount), hammers(hammersAmount), shuffles(shufflesAmount) {}

    // A fresh all-zero bundle.
    static RewardRemoteConfig Empty() { return {}; }

    // Field by field; a sum past the ends of int stops there.
    friend RewardRemoteConfig operator+(const RewardRemoteConfig& a, const RewardRemoteConfig& b);
    friend bool operator==(const RewardRemoteConfig& a, const RewardRemoteConfig& b) = default;

    // h = coins, then h = (h * 397) ^ field for the other five in order, wrapping in 32 bits.
    [[nodiscard]] std::int32_t HashCode() const;
};
BLOMP_JSON_RECORD(RewardRemoteConfig, coins, hammers, shuffles, tokens, wheelSpins, livesSeconds);

}  // namespace game

template <>
struct std::hash<game::RewardRemoteConfig> {
    std::size_t operator()(const game::RewardRemoteConfig& reward) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(reward.HashCode()));
    }
};
