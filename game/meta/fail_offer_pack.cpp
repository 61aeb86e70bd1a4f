/*
 * Offers a pack to a player who has failed and cannot afford to revive. ShouldShow tests the
 * conditions without changing anything, Show displays the pack and stores the level that starts
 * the cooldown, and OnBuyClick hands the purchase to the store.
 */
#include "game/meta/fail_offer_pack.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/meta/iap_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/store_prices.h"
#include "game/meta/zarn_kit_iap_wrapper.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

void FailOfferPack::Init() {
    if (engine::ui::Button* button = buyButton.Get()) {
        button->onClick.Add([this] { OnBuyClick(); });
    }
    if (RewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(ZarnKitConfigWrapper::GameConfig()->failOffer);
    }
}

bool FailOfferPack::ShouldShow(int revivePrice) {
    GameData& data = GameData::Inst();
    // Left out for payers and for a player whose coins cover the revive; coins equal to the price
    // are enough.
    if (data.IsPayer() || data.GetCoins() >= revivePrice) {
        return false;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int level = data.GetCurrentLevelNumber();
    if (level < config->failOfferFromLevel) {
        return false;
    }
    // Shown at level 10 with a cooldown of 5, the pack may return from level 15. The subtraction
    // is done in long long so that it cannot overflow.
    return static_cast<long long>(level) - data.GetIapOffersData().LevelFailOfferShown() >=
           config->failOfferLevelCooldown;
}

void FailOfferPack::Show() {
    gameObject().SetActive(true);
    if (engine::ui::Text* price = packPrice.Get()) {
        price->SetText(look::Bold(StorePriceText(ProductId)));
    }
    GameData& data = GameData::Inst();
    // Showing alone starts the cooldown, whether or not the player buys.
    data.GetIapOffersData().SetLevelFailOfferShown(data.GetCurrentLevelNumber());
}

void FailOfferPack::OnBuyClick() {
    AudioManager::PlayClick();
    try {
        ZarnKitIAPWrapper::IAP().Purchase(ProductId);
    } catch (const std::exception& e) {
        // The store refuses while it is not ready: the player hears why, and the click ends there.
        engine::Debug::LogError(std::string("Fail offer not bought: ") + e.what());
        MessageBoxPanel::ShowMessage(IAPManager::ConnectionMessage);
        return;
    }
    // Reached only when Purchase did not throw, so a refused click is not counted.
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventFailOfferClicked, ProductId);
}

}  // namespace game
