/*
 * Decides whether the offer panel opens at this step of the win screen's queue. Either way the
 * completion callback is passed on: to the panel when it opens, or called at once when any
 * condition fails, so the queue is not held up.
 */
#include "game/level_ui/force_no_ads_popup_queue_element.h"

#include "game/level_ui/game_manager.h"
#include "game/level_ui/game_mode_normal.h"
#include "game/level_ui/ui_manager.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/shop/no_ads_offer_panel.h"
#include "game/state/game_data.h"
#include "game/ui/level_number_rule.h"

namespace game {

void ForceNoAdsPopupQueueElement::Animate(std::function<void()> onComplete) {
    GameManager* manager = GameManager::Instance();
    const auto* normal =
        manager != nullptr ? dynamic_cast<const GameModeControllerNormal*>(&manager->GetGameModeController())
                           : nullptr;
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    const auto config = ZarnKitConfigWrapper::GameConfig();
    // The null tests come first because the later operands use these pointers. LevelIndex counts
    // from 0, so index 9 is checked as level 10.
    if (normal != nullptr && ui != nullptr && ui->GetNoAdsOfferPanel() != nullptr &&
        !GameData::Inst().IsNoAdsPurchased() &&
        LevelQualifies(normal->LevelIndex + 1, config->noAdsForceStartLevel,
                       config->noAdsForceLevelInterval)) {
        ui->GetNoAdsOfferPanel()->Show(std::move(onComplete));
        // The callback has been moved into the panel's call, so it must not be reached again
        // below.
        return;
    }
    onComplete();
}

}  // namespace game
