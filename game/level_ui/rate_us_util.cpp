/*
 * Opens the review dialog when the state rules say it is due, then records the level.
 */
#include "game/level_ui/rate_us_util.h"

#include "game/state/game_data.h"
#include "game/state/state_rules.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

bool RateUsUtil::RateUsShouldBeShown() {
    return state_rules::RateUsShouldBeShown();
}

void RateUsUtil::ShowRateUsIfNeeded(engine::GameBehaviour& root) {
    if (!RateUsShouldBeShown()) {
        return;
    }
    kit::ZarnKit::AppStore().ShowRateUsDialog(root);
    // Asking alone marks the level; no answer from the dialog is read.
    GameData& data = GameData::Inst();
    data.SetRateUsShownOnLevel(data.GetCurrentLevelIndex());
}

}  // namespace game
