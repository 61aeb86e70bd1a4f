#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/contacts2d.h"
#include "engine/ui/rect_transform.h"
#include "game/records/feature_configs.h"
#include "game/records/reward_remote_config.h"

namespace engine {
class GameObject;
}

namespace game {

class SingleRewardDisplay;

// One reward ball of the wheel's machine: the back of its rarity, its reward, and the sound of
// its hits.
class WheelOfFortuneBall final : public engine::GameBehaviour, public engine::ContactReceiver2D {
  public:
    // Canvas units per second: slower hits are silent; this fast or faster plays at full volume.
    static constexpr float SilentBelow = 600;
    static constexpr float FullVolumeAt = 2000;

    // Set by the ball template.
    engine::Handle<engine::GameObject> commonBack;
    engine::Handle<engine::GameObject> rareBack;
    engine::Handle<engine::GameObject> epicBack;
    engine::Handle<SingleRewardDisplay> rewardDisplay;

    // Shows exactly the back of `rarity`.
    void Init(Rarity rarity);
    void SetReward(const RewardRemoteConfig& reward);
    [[nodiscard]] Rarity GetRarity() const { return rarity_; }
    [[nodiscard]] const RewardRemoteConfig& Reward() const { return reward_; }

    // Another ball (a circle) sounds as a ball hit, anything else as the glass.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    Rarity rarity_ = Rarity::Common;
    RewardRemoteConfig reward_;
};

}  // namespace game
