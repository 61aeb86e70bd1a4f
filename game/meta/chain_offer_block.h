#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/state/feature_configs.h"

namespace game {

class RewardDisplay;

// One block of the chain offer: a reward, free or bought, taken in order.
class ChainOfferBlock final : public engine::GameBehaviour {
  public:
    static constexpr float AnimationDuration = 0.4f;

    // Set by the template's builder.
    engine::Handle<engine::GameObject> AvailableBg;
    engine::Handle<engine::GameObject> UnavailableBg;
    engine::Handle<engine::ui::Button> GetFree;
    engine::Handle<engine::ui::Button> GetInApp;
    engine::Handle<engine::ui::Text> InAppPrice;
    engine::Handle<RewardDisplay> Reward;
    // A step not yet open greys its button; a free one shows a lock instead of its word.
    engine::Handle<engine::ui::Image> FreePlate;
    engine::Handle<engine::ui::Image> InAppPlate;
    engine::Handle<engine::GameObject> FreeLabel;
    engine::Handle<engine::GameObject> LockIcon;

    void Init(const ChainOfferVariantConfig& variant, int index, bool available);
    void SetAvailable();
    // From nothing to full size after `delay`; a bought block then asks its price again.
    void ShowWithAnimation(float delay);
    // Folds away and destroys itself.
    void Hide();

    [[nodiscard]] int Index() const { return index_; }
    [[nodiscard]] const std::string& InAppId() const { return inAppId_; }
    [[nodiscard]] const RewardRemoteConfig& BlockReward() const { return reward_; }
    [[nodiscard]] bool IsAvailable() const;

  private:
    void RefreshPrice();
    void ShowOpen(bool open);

    int index_ = -1;
    std::string inAppId_;
    RewardRemoteConfig reward_;
};

}  // namespace game
