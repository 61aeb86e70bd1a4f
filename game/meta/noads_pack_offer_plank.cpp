/*
 * Runs the plank that sells the no-ads pack: Init hides it or fills in its coins and price, and a
 * click reports the event and starts the purchase. A purchase seen later disables the buy button
 * but leaves the plank in place.
 */
#include "game/meta/noads_pack_offer_plank.h"

#include <string>

#include "engine/game_object.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/meta/iap_manager.h"
#include "game/meta/store_prices.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

// Read anew at each call, so the answer can change with the level or a purchase.
bool NoadsPackOfferPlank::IsUnlocked() {
    GameData& data = GameData::Inst();
    const int level = data.GetCurrentLevelNumber();
    return !data.IsNoAdsPurchased() && level >= ZarnKitConfigWrapper::GameConfig()->noAdsButtonStartLevel;
}

void NoadsPackOfferPlank::Init() {
    if (!IsUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    // Set only on the unlocked path, so a plank hidden as locked does not refresh its price in
    // OnEnable.
    initialised_ = true;
    // Keeps a repeated Init from subscribing twice; OnDestroy could remove just the one id it
    // holds.
    if (!noAdsSubscription_) {
        // Bought here or elsewhere, the removal is not for sale a second time.
        engine::Handle<NoadsPackOfferPlank> self(this);
        noAdsSubscription_ = GameData::Inst().OnNoAdsPurchased().Add([self](bool) {
            if (NoadsPackOfferPlank* plank = self.Get()) {
                if (engine::ui::Button* buy = plank->buyButton.Get()) {
                    buy->SetInteractable(false);
                }
            }
        });
    }
    if (engine::ui::Text* coins = packCoins.Get()) {
        coins->SetText(look::Bold(std::to_string(IAPManager::ResolveReward(ProductId).coins)));
    }
    if (engine::ui::Button* buy = buyButton.Get()) {
        buy->onClick.Add([this] { OnBuyClick(); });
    }
    RefreshPrice();
}

void NoadsPackOfferPlank::RefreshPrice() {
    if (engine::ui::Text* price = packPrice.Get()) {
        price->SetText(look::Bold(StorePriceText(ProductId)));
    }
}

void NoadsPackOfferPlank::OnEnable() {
    // OnEnable can run before Init; afterwards each showing reads the price text again.
    if (initialised_) {
        RefreshPrice();
    }
}

void NoadsPackOfferPlank::OnDestroy() {
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

void NoadsPackOfferPlank::OnBuyClick() {
    AudioManager::PlayClick();
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventNoAdsOfferClicked, ProductId);
    IAPManager::Purchase(ProductId);
}

}  // namespace game
