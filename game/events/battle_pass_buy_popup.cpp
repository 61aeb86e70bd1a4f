/*
 * Opens and closes the window that sells the current season's pass. Init wires the clicks and
 * leaves the window hidden, Show replays the entrance and reads the price afresh, and Close just
 * deactivates the object. A widget whose handle is empty is skipped, so the rest still works.
 */
#include "game/events/battle_pass_buy_popup.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"
#include "game/shop/iap_manager.h"
#include "game/shop/zarn_kit_iap_wrapper.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"
#include "game/ui/background_click_handler.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

void BattlePassBuyPopup::Init() {
    if (ui::Button* close = closeBuyButton.Get()) {
        close->onClick.Add([this] {
            AudioManager::PlayClick();
            Close();
        });
    }
    if (BackgroundClickHandler* background = closeBuyPopup.Get()) {
        background->onClick.Add([this] { Close(); });
    }
    if (ui::Button* buy = purchaseButton.Get()) {
        buy->onClick.Add([] {
            AudioManager::PlayClick();
            // Looked up at the click, not in Init, so a season that changed meanwhile sells its
            // own product; with no season the click buys nothing.
            if (const auto season = GameData::Inst().GetBattlePassData().CurrentSeason()) {
                IAPManager::Purchase(season->productId);
            }
        });
    }
    gameObject().SetActive(false);
}

void BattlePassBuyPopup::Show() {
    gameObject().SetActive(true);
    if (ui::Image* fade = Fade.Get()) {
        // A quick reopening may find the last fade still running; it is stopped so that two tweens
        // don't drive one alpha.
        tw::DOKill(*fade);
        fade->SetAlpha(0);
        tw::To(
            *fade, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); },
            0.5f, 0.5f);
    }
    if (ui::RectTransform* card = Popup.Get()) {
        tw::DOKill(*card);
        card->SetLocalScale({0, 0, 1});
        tw::DOScale(*card, 1.0f, 0.5f).SetEase(tw::Ease::OutQuad);
    }
    if (ui::Text* price = purchasePrice.Get()) {
        const auto season = GameData::Inst().GetBattlePassData().CurrentSeason();
        std::string text;
        try {
            text = season ? ZarnKitIAPWrapper::IAP().GetPrice(season->productId) : "";
        } catch (const std::logic_error&) {
            text = "";  // no store yet: the button still asks, and the store-not-ready toast answers
        }
        // Both a missing season and an unavailable price end as empty text here.
        price->SetText(look::Bold(text.empty() ? "BUY" : text));
    }
}

void BattlePassBuyPopup::Close() {
    gameObject().SetActive(false);
}

}  // namespace game
