#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

class BackgroundClickHandler;
class BoosterPackOfferPlank;
class CoinsShopItem;
class FreeCoinsShopItem;
class NoAdsShopItem;

// The coins shop of either scene: the ad-free offers, the booster packs with one of three offer
// packs promoted in turn, the free coins and the remote coin tiers.
class Shop final : public engine::GameBehaviour {
  public:
    // The free-coins arrow bobs at 83 + 70 sin(4 t).
    static constexpr float ArrowBaseY = 83;
    static constexpr float ArrowAmplitude = 70;
    static constexpr float ArrowSpeed = 4;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnExit;
    engine::Handle<BackgroundClickHandler> backgroundClickHandler;
    engine::Handle<NoAdsShopItem> noAdsItem;
    engine::Template coinItemTemplate;
    engine::Handle<engine::ui::RectTransform> coinItemsContainer;
    engine::Handle<FreeCoinsShopItem> freeCoins;
    engine::Handle<engine::ui::RectTransform> freeCoinsArrow;
    engine::Handle<BoosterPackOfferPlank> boosterPackOfferPlank;
    engine::Handle<BoosterPackOfferPlank> boosterPackPlank;
    engine::Handle<BoosterPackOfferPlank> smallOfferPlank;
    engine::Handle<BoosterPackOfferPlank> mediumOfferPlank;
    engine::Handle<BoosterPackOfferPlank> bigOfferPlank;

    // Once per scene, by the scene's interface root.
    void Init();
    // `context` says which button opened it, for the analytics. Nothing when already open.
    void Show(const std::string& context);
    // Nothing when not open.
    void Hide();
    void Update() override;

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::string& LastContext() const { return lastContext_; }
    [[nodiscard]] BoosterPackOfferPlank* PromotedPack() const { return promotedPack_.Get(); }
    [[nodiscard]] const std::vector<engine::Handle<CoinsShopItem>>& CoinItems() const { return coinItems_; }

  private:
    void RotatePromotion();
    void ResetItemScales();
    engine::Routine OpeningAnimation();
    void UpdateFreeCoinsArrow();

    std::string lastContext_;
    engine::Handle<BoosterPackOfferPlank> promotedPack_;
    std::vector<engine::Handle<BoosterPackOfferPlank>> notPromotedPacks_;
    std::vector<engine::Handle<CoinsShopItem>> coinItems_;
};

}  // namespace game
