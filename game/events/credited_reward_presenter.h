#pragma once

#include <functional>

#include "game/state/reward_remote_config.h"

namespace game {

// Shows a bundle that was credited already (a wheel spin's prize, a collectible stage's gift) on
// the running scene's reward panel, with its claim button; onComplete when the panel closes.
// Nothing is credited here.
void PresentCreditedReward(const RewardRemoteConfig& reward, std::function<void()> onComplete);

}  // namespace game
