#include "game/board/cell_covers.h"

#include <algorithm>

namespace game {

void RewardedTileEntity::UpdateIcons(bool adReady, float deltaTime) {
    const float target = adReady ? 1.0f : 0.0f;
    if (deltaTime <= 0) {
        return;
    }
    // Critically damped smoothing towards the target, without a speed limit.
    const float omega = 2.0f / kIconSmoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = iconScale_ - target;
    const float temp = (iconVelocity_ + omega * change) * deltaTime;
    iconVelocity_ = (iconVelocity_ - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - iconScale_ > 0) == (next > target)) {
        next = target;
        iconVelocity_ = 0;
    }
    iconScale_ = std::clamp(next, 0.0f, 1.0f);
}

}  // namespace game
