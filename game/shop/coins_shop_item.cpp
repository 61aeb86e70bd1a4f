/*
 * Shows one coin product of the shop and passes its buy taps to IAPManager. Init stores the
 * product id first, because the reward lookup, the price text, the click event and the purchase
 * all read it. Each scene handle is checked before use, so an item built without some part still
 * works with the rest.
 */
#include "game/shop/coins_shop_item.h"

#include "engine/game_object.h"
#include "game/services/audio_manager.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_motion.h"
#include "game/shop/store_prices.h"
#include "game/state/custom_analytics.h"
#include "game/ui/look.h"

namespace game {

void CoinsShopItem::Init(const std::string& productId) {
    productId_ = productId;
    if (engine::ui::Button* buy = btnBuy.Get()) {
        // Each Init adds another listener, so an item needs exactly one Init; a second would make
        // one tap ask for two purchases.
        buy->onClick.Add([this] { OnBuyClick(); });
    }
    coinsAmount_ = IAPManager::ResolveReward(productId).coins;
    if (engine::ui::Text* amount = txtCoinsAmount.Get()) {
        amount->SetText(look::Bold(std::to_string(coinsAmount_)));
    }
    RefreshPrice();
}

void CoinsShopItem::EnableSale(int percents) {
    if (engine::GameObject* sale = saleBlock.Get()) {
        sale->SetActive(true);
    }
    if (engine::ui::Text* label = salePercentLabel.Get()) {
        // A value of 20 reads "+20%"; the coin amount label is left as it is.
        label->SetText(look::Bold("+" + std::to_string(percents) + "%"));
    }
}

void CoinsShopItem::RefreshPrice() {
    if (engine::ui::Text* price = txtPrice.Get()) {
        price->SetText(look::Bold(StorePriceText(productId_)));
    }
}

void CoinsShopItem::ShowAnimForOpened() {
    RefreshPrice();
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleIn(*holder);
    }
}

void CoinsShopItem::ResetScale() {
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleToZero(*holder);
    }
}

void CoinsShopItem::OnBuyClick() {
    AudioManager::PlayClick();
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventShopItemClicked, productId_);
    IAPManager::Purchase(productId_);
}

}  // namespace game
