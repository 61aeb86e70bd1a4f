/*
 * Lets the player claim a fixed number of coins and then shows the wait until the next claim. Init
 * binds the button, Update calls Refresh about once a second to swap the get and locked buttons,
 * and AdWatched makes the grant. The remaining time kept in the coins data decides both what is
 * shown and whether a claim is accepted.
 */
#include "game/shop/free_coins_shop_item.h"

#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/audio_manager.h"
#include "game/services/notifications_manager.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/scene_lookup.h"
#include "game/shop/shop_motion.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

void FreeCoinsShopItem::Init() {
    if (!GameData::Inst().GetCoinsData().IsFreeCoinsUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    if (engine::ui::Button* get = getButton.Get()) {
        get->onClick.Add([this] { AdWatched(true); });
    }
    coinsAmount_ = ZarnKitConfigWrapper::GameConfig()->hardShop.freeCoinsAmount;
    if (engine::ui::Text* amount = txtCoinsAmount.Get()) {
        amount->SetText(look::Bold(std::to_string(coinsAmount_)));
    }
    gameObject().SetActive(true);
    // Zero makes the next Update refresh at once, so the buttons and timer need no separate setup
    // here.
    timeToUpdate_ = 0;
}

void FreeCoinsShopItem::AdWatched(bool success) {
    CurrencyData& coins = GameData::Inst().GetCoinsData();
    // A second tap before the button hides (same frame) must not claim twice.
    if (!success || coins.GetFreeCoinsTimeRemaining() > engine::TimeSpan::Zero) {
        return;
    }
    AudioManager::PlayClick();
    coins.GiveFreeCoins();
    // Without this the buttons could keep their old state for up to a second after the claim.
    timeToUpdate_ = 0;
    if (ContentRewardPanel* panel = SceneLookup::RewardPanel()) {
        // The panel shows the amount read in Init, the same number the item's label carries.
        panel->DisplayReward(RewardRemoteConfig(coinsAmount_), false, true, nullptr,
                             RewardPanelTheme::Normal);
    }
    if (NotificationsManager* notifications = NotificationsManager::Instance();
        notifications != nullptr && notifications->HasController()) {
        notifications->ScheduleNotifications();
    }
}

engine::Vector3 FreeCoinsShopItem::GetButtonPos() const {
    const engine::ui::Button* get = getButton.Get();
    // Falls back to the item's own position, so a caller gets a usable point even without a
    // button.
    return get != nullptr ? get->transform().position() : transform().position();
}

void FreeCoinsShopItem::ShowAnimForOpened() {
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleIn(*holder);
    }
}

void FreeCoinsShopItem::ResetScale() {
    if (engine::Transform* holder = itemHolder.Get()) {
        shop_motion::ScaleToZero(*holder);
    }
}

void FreeCoinsShopItem::Update() {
    timeToUpdate_ -= engine::Time::deltaTime();
    // With frames of 0.3 s the countdown from 1 goes 0.7, 0.4, 0.1, -0.2, so the refresh comes on
    // the fourth frame. The overshoot is dropped, as Refresh sets the countdown back to 1.
    if (timeToUpdate_ <= 0) {
        Refresh();
    }
}

void FreeCoinsShopItem::Refresh() {
    const engine::TimeSpan remaining = GameData::Inst().GetCoinsData().GetFreeCoinsTimeRemaining();
    const bool waiting = remaining > engine::TimeSpan::Zero;
    if (engine::ui::Button* locked = lockedButton.Get()) {
        locked->gameObject().SetActive(waiting);
    }
    if (engine::ui::Button* get = getButton.Get()) {
        get->gameObject().SetActive(!waiting);
    }
    if (engine::ui::Text* timer = txtTimer.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(remaining)));
    }
    timeToUpdate_ = 1;
}

}  // namespace game
