/*
 * Drives the conversion offer's popup. Init connects the buttons, fills the reward display and
 * leaves the popup hidden; Show then sets the price, opens it, keeps the caller's callback and
 * starts the icons pumping. The exit button, a click on the background and the controller close it
 * through Hide, which hands the callback back once.
 */
#include "game/meta/conversion_offer_panel.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"
#include "game/shop/iap_manager.h"
#include "game/shop/reward_display.h"
#include "game/shop/store_prices.h"
#include "game/state/custom_analytics.h"
#include "game/state/custom_event_catalogue.h"
#include "game/ui/background_click_handler.h"

namespace game {

namespace tw = engine::tween;

namespace {

constexpr float kPumpStep = 0.2f;
constexpr float kPumpBeat = 1.0f;

}  // namespace

// Call it before Show, which needs the product id stored here. It adds click listeners, so a
// second call would add them again.
void ConversionOfferPanel::Init(const PackConfig& pack) {
    if (engine::ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add([this] {
            AudioManager::PlayClick();
            Hide();
        });
    }
    if (BackgroundClickHandler* background = back.Get()) {
        background->onClickExtended.Add([this](engine::ui::PointerEventData& data) {
            // Acts only when the click hit the background object itself, so a click on something
            // lying over it does not close the popup.
            if (data.pointerCurrentRaycast.gameObject.Get() == &back->gameObject()) {
                AudioManager::PlayClick();
                Hide();
            }
        });
    }
    if (engine::ui::Button* get = btnGet.Get()) {
        get->onClick.Add([this] { OnBuyClick(); });
    }
    packConfig_ = pack;
    productId_ = pack.ProductId;
    if (RewardDisplay* display = rewardDisplay.Get()) {
        display->SetReward(pack.GetReward());
        // The display's items are the icons that pump.
        rewardPumpAnimators.clear();
        // Collected after SetReward has filled the display; the order of the children sets the
        // order of the pumping.
        for (int i = 0; i < display->transform().childCount(); ++i) {
            rewardPumpAnimators.emplace_back(&display->transform().GetChild(i));
        }
    }
    look::HidePopup(popup);
}

bool ConversionOfferPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void ConversionOfferPanel::Show(std::function<void()> onComplete) {
    if (engine::ui::Text* label = price.Get()) {
        // The price is looked up at every opening instead of once in Init, so it follows what the
        // store reports by then.
        label->SetText(look::Bold(StorePriceText(productId_)));
    }
    look::OpenPopup(popup);
    onClose_ = std::move(onComplete);
    ZarnCustomAnalyticsEvents::Get().ConversionOfferOpened.Track();
    Pump();
}

void ConversionOfferPanel::Pump() {
    // From the last icon to the first, each earlier one 0.2 of a beat further on: its first
    // beat comes that much sooner than a whole beat late.
    const auto count = static_cast<int>(rewardPumpAnimators.size());
    for (int i = count - 1; i >= 0; --i) {
        engine::Transform* icon = rewardPumpAnimators[static_cast<std::size_t>(i)].Get();
        if (icon == nullptr) {
            continue;
        }
        // With four icons the leads from last to first are 0, 0.2, 0.4 and 0.6, giving delays of
        // 0, 0.8, 0.6 and 0.4 s. A sixth icon wraps round to a lead of 0.
        const float lead = std::fmod(kPumpStep * static_cast<float>(count - 1 - i), 1.0f);
        // The punches loop without end, so those of an earlier opening are killed and the scale
        // reset; otherwise they would pile up and start from a half-punched size.
        tw::DOKill(*icon);
        icon->SetLocalScale({1, 1, 1});
        tw::DOPunchScale(*icon, {0.16f, 0.16f, 0}, kPumpBeat, 1, 0)
            .SetDelay(lead > 0 ? (1 - lead) * kPumpBeat : 0)
            .SetLoops(-1, tw::LoopType::Restart);
    }
}

void ConversionOfferPanel::Hide() {
    if (!IsShown()) {
        return;
    }
    look::ClosePopup(popup);
    // The callback is taken out before it is called, so one that calls Hide or Show again cannot
    // run twice or be overwritten. It is empty when the widget opened the popup.
    if (auto onClose = std::exchange(onClose_, {})) {
        onClose();
    }
}

void ConversionOfferPanel::UpdateTimer(const std::string& text) {
    if (engine::ui::Text* label = timeLimit.Get()) {
        label->SetText(look::Bold(text));
    }
}

void ConversionOfferPanel::OnBuyClick() {
    // Sent before the purchase starts, so it counts clicks and not sales. The popup stays open
    // until the controller hears that the purchase completed.
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventConversionPackOfferClicked, "");
    IAPManager::Purchase(productId_);
}

}  // namespace game
