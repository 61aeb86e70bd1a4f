#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// The ad removal with coins ("NoAdsOffer0") as one of the promotion block's planks.
class NoadsPackOfferPlank final : public engine::GameBehaviour {
  public:
    static constexpr const char* ProductId = "NoAdsOffer0";

    // Set by the scene's builder.
    engine::Handle<engine::ui::Text> packPrice;
    engine::Handle<engine::ui::Text> packCoins;
    engine::Handle<engine::ui::Button> buyButton;

    // Ads not removed yet, and the level has reached noAdsButtonStartLevel.
    [[nodiscard]] static bool IsUnlocked();

    // Hidden while locked.
    void Init();
    void RefreshPrice();
    void OnEnable() override;
    void OnDestroy() override;
    void OnBuyClick();

  private:
    bool initialised_ = false;
    std::optional<engine::Event<bool>::Id> noAdsSubscription_;
};

}  // namespace game
