/*
 * Answers yes-or-no and level questions by combining the current game config with the player data,
 * without changing either. Level numbers are 1-based and level indexes 0-based, so each rule has
 * to compare like with like.
 */
#include "game/state/state_rules.h"

#include <cstdint>

#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game::state_rules {

int ObtainWinStreakLevelSmart() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    GameData& data = GameData::Inst();
    const bool unlocked =
        config->winstreakEnabled && data.GetCurrentLevelNumber() >= config->winstreakUnlockLevel;
    return unlocked ? data.GetWinstreakData().GetWinStreakLevel() : 0;
}

bool RateUsShouldBeShown() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const GameData& data = GameData::Inst();
    const std::int64_t index = data.GetCurrentLevelIndex();
    if (index + 1 < config->rateUsOnLevel) {
        return false;
    }
    // Never negative after the return above. With rateUsOnLevel 5 and interval 3, index 4 gives 0
    // and is due, index 5 gives 1 and is not, index 7 gives 3 and is due.
    const std::int64_t distance = index - config->rateUsOnLevel + 1;
    const std::int64_t interval = config->rateUsLevelInterval;
    bool due = false;
    // Zero needs its own branch, since the remainder below would divide by it.
    if (interval == 0) {
        due = distance == 0;
    } else if (interval == -1) {
        due = true;
    } else {
        due = distance % interval == 0;
    }
    // The strict comparison stops a repeat on the same level: once shown at index 4, the prompt is
    // not due again until a higher index.
    return due && data.RateUsShownOnLevel() < index;
}

bool LivesEnabled() {
    return GameData::Inst().GetCurrentLevelIndex() >=
           ZarnKitConfigWrapper::GameConfig()->enableLivesFromLevelIndex;
}

}  // namespace game::state_rules
