#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/shop/pack_config.h"

namespace game {

class RewardDisplay;

// A pack of coins and boosters for sale, in the shop, the booster popup and the fail panel.
// Packs are on sale only once a booster is unlocked.
class BoosterPackOfferPlank final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> packPrice;
    engine::Handle<engine::Transform> itemHolder;
    engine::Handle<engine::ui::Button> buyButton;
    engine::Handle<RewardDisplay> rewardDisplay;

    // The hammer or the shuffle is unlocked at the current level.
    [[nodiscard]] static bool IsOfferPacksUnlocked();

    // Hidden and unbound while offer packs are locked. `analyticEventName` is sent on a buy.
    void Init(const PackConfig& config, const std::string& analyticEventName);
    // Only while shown, unless forced.
    void RefreshPrice(bool forced);
    void ShowAnimForOpened();
    void ResetScale();
    void OnEnable() override;
    void OnBuyClick();

    [[nodiscard]] const std::string& ProductId() const { return productId_; }
    [[nodiscard]] const std::string& EventName() const { return eventName_; }

  private:
    PackConfig packConfig_;
    std::string productId_;
    std::string eventName_;
};

}  // namespace game
