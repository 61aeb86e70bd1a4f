#pragma once

#include <string>

#include "game/state/reward_remote_config.h"

namespace game {

// The one way a reward bundle reaches the player's state.
class RewardUtility {
  public:
    RewardUtility() = delete;

    // Credits the fields of at least 1, in this order: coins, challenge tokens, wheel spins,
    // hammers, shuffles, infinite-lives seconds; `source` goes to the coin and booster analytics.
    static void ApplyReward(const RewardRemoteConfig& reward, const std::string& source);
};

}  // namespace game
