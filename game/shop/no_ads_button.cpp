/*
 * Puts a button on screen that opens the running scene's ad-removal popup, and takes it away once
 * ads are removed. Start decides once whether the button stays, and only a button that stays
 * subscribes to the purchase event and to its own click. OnDestroy gives the subscription back.
 */
#include "game/shop/no_ads_button.h"

#include "engine/game_object.h"
#include "game/records/saturating.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/services/audio_manager.h"
#include "game/shop/no_ads_offer_panel.h"
#include "game/shop/scene_lookup.h"
#include "game/state/game_data.h"
#include "game/ui/level_number_rule.h"

namespace game {

bool NoAdsButton::ShouldShow(bool alwaysShow) {
    GameData& data = GameData::Inst();
    if (data.IsNoAdsPurchased()) {
        return false;
    }
    // Reached only while ads are on, so a purchase outranks alwaysShow.
    if (alwaysShow) {
        return true;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return LevelQualifies(data.GetCurrentLevelNumber(), config->noAdsButtonStartLevel,
                          config->noAdsButtonLevelInterval);
}

void NoAdsButton::Start() {
    if (!ShouldShow(alwaysShow)) {
        gameObject().SetActive(false);
        return;
    }
    // The event belongs to GameData, not to this component, so the callback goes through a handle
    // and does nothing once the button is gone.
    engine::Handle<NoAdsButton> self(this);
    noAdsSubscription_ = GameData::Inst().OnNoAdsPurchased().Add([self](bool) {
        if (NoAdsButton* b = self.Get()) {
            b->gameObject().SetActive(false);
        }
    });
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add([this] { OnClick(); });
    }
}

void NoAdsButton::OnClick() {
    AudioManager::PlayClick();
    if (NoAdsOfferPanel* panel = SceneLookup::NoAdsPanel()) {
        panel->Show(nullptr);
    }
}

void NoAdsButton::OnDestroy() {
    // Empty when Start hid the button before subscribing.
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

}  // namespace game
