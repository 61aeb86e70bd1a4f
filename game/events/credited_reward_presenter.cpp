#include "game/events/credited_reward_presenter.h"

#include <utility>

namespace game {

void PresentCreditedReward(const RewardRemoteConfig& /*reward*/, std::function<void()> onComplete) {
    // The scenes' reward panel does not present bundles yet: the presentation ends at once.
    if (onComplete) {
        onComplete();
    }
}

}  // namespace game
