/*
 * Builds the board's settings from the game settings, the merge settings and the level's config.
 * It starts from the defaults of BoardSettings and overwrites them field by field: an empty
 * duration or delay list and an unknown easing name leave the default, while the other values are
 * taken over as given, apart from one ratio that is clamped.
 */
#include "game/board/board_settings.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// An easing by its name; an unknown name keeps the fallback.
engine::tween::Ease EaseNamed(const std::string& name, engine::tween::Ease fallback) {
    // The walk counts up to and including `kLastEase`, so the enum's values must run from 0
    // without gaps and `kLastEase` must stay the highest. The name has to match exactly.
    for (int i = 0; i <= static_cast<int>(engine::tween::kLastEase); ++i) {
        const auto ease = static_cast<engine::tween::Ease>(i);
        if (engine::tween::EaseName(ease) == name) {
            return ease;
        }
    }
    return fallback;
}

}  // namespace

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
    settings.enableRocketsFromLevelNumber = config.enableRocketsFromLevelNumber;
    settings.holeBoosterFromLevel = config.holeBoosterFromLevel;
    MergeLook& look = settings.mergeLook;
    look.mergeScaleRateZ = merge.mergeScaleRateZ;
    // The ratio is a share of a duration, so it is held between 0 and 1: 1.4 becomes 1.
    look.mergeUpScaleDurationRatio = std::clamp(merge.mergeUpScaleDurationRatio, 0.0f, 1.0f);
    // The look's current easing is passed as the fallback, so a misspelt name in the asset leaves
    // the default in place.
    look.mergeUpScaleEase = EaseNamed(merge.mergeUpScaleEase, look.mergeUpScaleEase);
    look.mergeDownScaleEase = EaseNamed(merge.mergeDownScaleEase, look.mergeDownScaleEase);
    look.enableHighlight = merge.enableHighlight;
    look.highlightDelayRate = merge.highlightDelayRate;
    look.shiftDelayDurationRate = merge.shiftDelayDurationRate;
    look.shiftDurationRate = merge.shiftDurationRate;
    return settings;
}

}  // namespace game
