/*
 * Fills a shop plank from a pack's config and sends its buy button to the store. Init must run
 * before a price can show: until a product id is stored, RefreshPrice does nothing, even when
 * OnEnable forces it. The animation calls do nothing while the plank is inactive.
 */
#include "game/meta/booster_pack_offer_plank.h"

#include "engine/game_object.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/meta/iap_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/shop_motion.h"
#include "game/meta/store_prices.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

bool BoosterPackOfferPlank::IsOfferPacksUnlocked() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int level = GameData::Inst().GetCurrentLevelNumber();
    // One unlocked booster is enough: with unlock levels 5 and 9 the plank shows from level 5.
    return level >= config->hammerUnlockLevel || level >= config->shuffleUnlockLevel;
}

void BoosterPackOfferPlank::Init(const PackConfig& config, const std::string& analyticEventName) {
    // Leaves before the pack is stored or the button hooked up.
    if (!IsOfferPacksUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    packConfig_ = config;
    productId_ = config.ProductId;
    eventName_ = analyticEventName;
    if (engine::ui::Button* buy = buyButton.Get()) {
        buy->onClick.Add([this] { OnBuyClick(); });
    }
    if (RewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(config.GetReward());
    }
    // Does nothing while a parent is inactive; OnEnable then fills the price in.
    RefreshPrice(false);
}

void BoosterPackOfferPlank::RefreshPrice(bool forced) {
    if (productId_.empty() || !(forced || gameObject().activeInHierarchy())) {
        return;
    }
    if (engine::ui::Text* price = packPrice.Get()) {
        price->SetText(look::Bold(StorePriceText(productId_)));
    }
}

void BoosterPackOfferPlank::OnEnable() {
    RefreshPrice(true);
}

void BoosterPackOfferPlank::ShowAnimForOpened() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    RefreshPrice(false);
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleIn(*holder);
    }
}

void BoosterPackOfferPlank::ResetScale() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleToZero(*holder);
    }
}

void BoosterPackOfferPlank::OnBuyClick() {
    AudioManager::PlayClick();
    // Sent on the click, before the purchase starts, so it counts attempts and not completed
    // sales.
    CustomAnalyticsWrapper::Analytics().SendEvent(eventName_, productId_);
    IAPManager::Purchase(productId_);
}

}  // namespace game
