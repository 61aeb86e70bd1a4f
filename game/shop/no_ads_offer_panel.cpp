/*
 * Runs a popup around one NoAdsShopItem: Init binds its controls and hides it, Show opens it with
 * fresh prices, and Hide closes it and reports back through the stored callback. A purchase takes
 * a longer way out: the event shrinks the buy buttons, a coroutine waits, and then the same Hide
 * runs.
 */
#include "game/shop/no_ads_offer_panel.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"
#include "game/shop/no_ads_shop_item.h"
#include "game/shop/scene_lookup.h"
#include "game/state/custom_analytics.h"
#include "game/state/game_data.h"
#include "game/ui/background_click_handler.h"

namespace game {

namespace tw = engine::tween;

void NoAdsOfferPanel::Init() {
    engine::Handle<NoAdsOfferPanel> self(this);
    // Keeps a single subscription if Init runs again.
    if (!noAdsSubscription_) {
        noAdsSubscription_ = GameData::Inst().OnNoAdsPurchased().Add([self](bool) {
            if (NoAdsOfferPanel* panel = self.Get()) {
                panel->OnNoAdsPurchased();
            }
        });
    }
    if (NoAdsShopItem* item = noAdsShopItem.Get()) {
        // With false the item stays visible after a purchase and only switches its buttons off,
        // which leaves them there for OnNoAdsPurchased to shrink.
        item->Init(false);
    }
    if (engine::ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add([this] { Hide(); });
    }
    if (BackgroundClickHandler* background = back.Get()) {
        background->onClickExtended.Add([this](engine::ui::PointerEventData& data) {
            // Only a click that hit the background object itself closes the popup; one that landed
            // on another object is ignored.
            if (data.pointerCurrentRaycast.gameObject.Get() == &back->gameObject()) {
                Hide();
            }
        });
    }
    look::HidePopup(popup);
}

bool NoAdsOfferPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void NoAdsOfferPanel::Show(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    look::OpenPopup(popup);
    if (NoAdsShopItem* item = noAdsShopItem.Get()) {
        for (engine::Transform* block : {item->packBlock.Get(), item->simpleBlock.Get()}) {
            if (block != nullptr) {
                // A tween still running on the block would overwrite the scale set next.
                tw::DOKill(*block);
                block->SetLocalScale({1, 1, 1});
            }
        }
        item->RefreshPrice();
    }
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventNoAdsOfferShown,
                                                  SceneLookup::IsLevelLoaded() ? "game" : "lobby");
}

void NoAdsOfferPanel::Hide() {
    // Also absorbs the delayed call from CloseAfterPurchase when the player has closed the popup
    // during the wait: no second click sound and no second callback.
    if (!IsShown()) {
        return;
    }
    AudioManager::PlayClick();
    look::ClosePopup(popup);
    // Called once: a waiting queue step must not go on twice.
    if (auto onClose = std::exchange(onClose_, {})) {
        // onClose_ is already empty here, so a callback that calls Show again can store a new one
        // without losing it.
        onClose();
    }
}

void NoAdsOfferPanel::OnNoAdsPurchased() {
    if (!IsShown()) {
        return;
    }
    // The bought offer's buttons go down, then the popup closes.
    if (NoAdsShopItem* item = noAdsShopItem.Get()) {
        for (engine::ui::Button* button : {item->packBuy.Get(), item->simpleBuy.Get()}) {
            if (button != nullptr) {
                tw::DOKill(button->transform());
                // The 0.3 s shrink fits inside the 0.7 s wait of CloseAfterPurchase, leaving about
                // 0.4 s before the popup closes.
                tw::DOScale(button->transform(), 0.0f, 0.3f).SetEase(tw::Ease::InBack).SetUpdate(true);
            }
        }
    }
    StartCoroutine(CloseAfterPurchase());
}

engine::Routine NoAdsOfferPanel::CloseAfterPurchase() {
    co_await engine::WaitForSecondsRealtime(CloseAfterPurchaseDelay);
    Hide();
}

void NoAdsOfferPanel::OnDestroy() {
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

}  // namespace game
