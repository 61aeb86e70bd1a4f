#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// The ad-free offers: a pack of ad removal and coins ("NoAdsOffer0") beside the plain ad
// removal ("NoAds"). In the shop and in the no-ads popup.
class NoAdsShopItem final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::Transform> packBlock;
    engine::Handle<engine::ui::Text> packCoinsAmount;
    engine::Handle<engine::ui::Text> packPrice;
    engine::Handle<engine::ui::Button> packBuy;
    engine::Handle<engine::Transform> simpleBlock;
    engine::Handle<engine::ui::Text> simplePrice;
    engine::Handle<engine::ui::Button> simpleBuy;
    bool hideAfterBuy = false;

    // Hidden and unbound when ads are already removed. Once they are removed here, the item
    // hides itself (shouldHideAfterBuy) or keeps its buttons off.
    void Init(bool shouldHideAfterBuy);
    void RefreshPrice();
    void ShowAnimForOpened();
    void ResetScale();
    void OnDestroy() override;

    void Buy(const char* productId);

  private:
    void OnNoAdsPurchased();

    std::optional<engine::Event<bool>::Id> noAdsSubscription_;
};

}  // namespace game
