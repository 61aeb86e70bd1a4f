/*
 * Sells two store products side by side and reacts when ad removal arrives. Init fills the labels
 * and binds the buy buttons, and Buy only starts a purchase. The result comes back through
 * GameData's purchase event, so the item changes the same way whichever offer or screen removed
 * the ads.
 */
#include "game/shop/no_ads_shop_item.h"

#include <string>

#include "engine/game_object.h"
#include "game/services/audio_manager.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_motion.h"
#include "game/shop/store_prices.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

namespace {

void SetPrice(const engine::Handle<engine::ui::Text>& label, const char* productId) {
    if (engine::ui::Text* text = label.Get()) {
        text->SetText(look::Bold(StorePriceText(productId)));
    }
}

}  // namespace

void NoAdsShopItem::Init(bool shouldHideAfterBuy) {
    GameData& data = GameData::Inst();
    // Leaves before anything is bound: an item hidden here has no subscription or click handlers
    // from this call, and hideAfterBuy keeps its earlier value.
    if (data.IsNoAdsPurchased()) {
        gameObject().SetActive(false);
        return;
    }
    hideAfterBuy = shouldHideAfterBuy;
    if (!noAdsSubscription_) {
        engine::Handle<NoAdsShopItem> self(this);
        noAdsSubscription_ = data.OnNoAdsPurchased().Add([self](bool) {
            if (NoAdsShopItem* item = self.Get()) {
                item->OnNoAdsPurchased();
            }
        });
    }
    if (engine::ui::Text* coins = packCoinsAmount.Get()) {
        // The amount comes from the product's own reward, so the label needs no second copy of the
        // number.
        coins->SetText(
            look::Bold(std::to_string(IAPManager::ResolveReward(IAPManager::Inventory::NoAdsOffer0).coins)));
    }
    RefreshPrice();
    if (engine::ui::Button* pack = packBuy.Get()) {
        pack->onClick.Add([this] { Buy(IAPManager::Inventory::NoAdsOffer0); });
    }
    if (engine::ui::Button* simple = simpleBuy.Get()) {
        simple->onClick.Add([this] { Buy(IAPManager::Inventory::NoAds); });
    }
}

// The labels keep the text read at the time of the call, so Init is not enough: the popup and the
// opening animation call this again each time they show the offers.
void NoAdsShopItem::RefreshPrice() {
    SetPrice(packPrice, IAPManager::Inventory::NoAdsOffer0);
    SetPrice(simplePrice, IAPManager::Inventory::NoAds);
}

// Changes nothing on the item itself, as the purchase may still fail or be cancelled.
void NoAdsShopItem::Buy(const char* productId) {
    AudioManager::PlayClick();
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventShopItemClicked, productId);
    IAPManager::Purchase(productId);
}

void NoAdsShopItem::OnNoAdsPurchased() {
    if (hideAfterBuy) {
        gameObject().SetActive(false);
        return;
    }
    for (engine::ui::Button* button : {packBuy.Get(), simpleBuy.Get()}) {
        if (button != nullptr) {
            // The item stays on screen here, so its buttons must stop taking clicks for an offer
            // already owned.
            button->SetInteractable(false);
        }
    }
}

void NoAdsShopItem::ShowAnimForOpened() {
    RefreshPrice();
    if (engine::Transform* pack = packBlock.Get()) {
        shop_motion::ScaleIn(*pack);
    }
    if (engine::Transform* simple = simpleBlock.Get()) {
        shop_motion::ScaleIn(*simple, 0.1f);
    }
}

// The counterpart of ShowAnimForOpened, which scales the same two blocks in.
void NoAdsShopItem::ResetScale() {
    for (engine::Transform* block : {packBlock.Get(), simpleBlock.Get()}) {
        if (block != nullptr) {
            shop_motion::ScaleToZero(*block);
        }
    }
}

void NoAdsShopItem::OnDestroy() {
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

}  // namespace game
