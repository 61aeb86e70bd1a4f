#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/state/reward_remote_config.h"

namespace game {

// A reward bundle shown as icons with their amounts (coins, hammers, shuffles); Fly sends the
// coins into the scene's counter. The other kinds' flights come with the reward presentation.
class RewardDisplay final : public engine::GameBehaviour {
  public:
    static constexpr float FlightDuration = 1.0f;

    void SetReward(const RewardRemoteConfig& reward);
    // onComplete once the coins have landed (a second after the start), called once.
    void Fly(std::function<void()> onComplete);

    [[nodiscard]] const RewardRemoteConfig& Reward() const { return reward_; }

  private:
    engine::Routine FlyRoutine(std::function<void()> onComplete);

    RewardRemoteConfig reward_;
    engine::Handle<engine::ui::RectTransform> coinsIcon_;
};

}  // namespace game
