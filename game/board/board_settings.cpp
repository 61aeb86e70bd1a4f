#include "game/board/board_settings.h"

namespace game {

BoardSettings BoardSettings::From(const GameSettingsScriptable& game, const MergeSettingsScriptable& merge,
                                  const LevelGameConfig& config) {
    BoardSettings settings;
    // An asset without durations keeps the shipped ones: the cascade needs at least one of each.
    if (!game.mergeDurations.empty()) {
        settings.mergeDurations = game.mergeDurations;
    }
    if (!game.refillDurations.empty()) {
        settings.refillDurations = game.refillDurations;
    }
    if (!merge.mergeGroupDelays.empty()) {
        settings.mergeGroupDelays = merge.mergeGroupDelays;
    }
    if (!merge.mergeBetweenGroupDelays.empty()) {
        settings.mergeBetweenGroupDelays = merge.mergeBetweenGroupDelays;
    }
    settings.mergeReadyToMergeDelay = merge.mergeReadyToMergeDelay;
    settings.enableShift = merge.enableShift;
    settings.cellsInitInterval = game.cellsInitInterval;
    settings.tilePickupRotationAllowed = config.tilePickupRotationAllowed;
    return settings;
}

}  // namespace game
