/*
 * Decides once, at Start, whether the button is shown, then opens the scene's no-ads panel on a
 * click and hides itself when the purchase comes through.
 */
#include "game/meta/no_ads_button.h"

#include "engine/game_object.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/level_number_rule.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/scene_lookup.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

// The purchase is checked first, so it hides even a button marked alwaysShow; that flag only skips
// the level rule.
bool NoAdsButton::ShouldShow(bool alwaysShow) {
    GameData& data = GameData::Inst();
    if (data.IsNoAdsPurchased()) {
        return false;
    }
    if (alwaysShow) {
        return true;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return LevelQualifies(data.GetCurrentLevelNumber(), config->noAdsButtonStartLevel,
                          config->noAdsButtonLevelInterval);
}

void NoAdsButton::Start() {
    if (!ShouldShow(alwaysShow)) {
        // A button hidden here gets no subscription and no click listener.
        gameObject().SetActive(false);
        return;
    }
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
        // No caller waits for the close, and Show skips a null callback.
        panel->Show(nullptr);
    }
}

void NoAdsButton::OnDestroy() {
    // Empty when Start hid the button, so there is nothing to remove.
    if (noAdsSubscription_) {
        GameData::Inst().OnNoAdsPurchased().Remove(*noAdsSubscription_);
        noAdsSubscription_.reset();
    }
}

}  // namespace game
