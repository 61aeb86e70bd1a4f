#pragma once

#include <vector>

#include "game/board/merge_look.h"
#include "game/levels/level_game_config.h"
#include "game/records/designer_settings.h"

namespace game {

// The designer values and remote switches the turn engine and its input read.
struct BoardSettings {
    // By merge step; a step past the end uses the last entry. Neither may be empty.
    std::vector<float> mergeDurations{0.35f, 0.3f, 0.25f, 0.2f};
    std::vector<float> refillDurations{0.3f, 0.25f, 0.2f};
    std::vector<float> mergeGroupDelays{0.1f, 0.07f};
    std::vector<float> mergeBetweenGroupDelays{0.3f};
    float mergeReadyToMergeDelay = 0;
    bool enableShift = true;
    float cellsInitInterval = 0.05f;
    // The radius of the board's touch searches.
    float inputToleranceRadius = 0.45f;
    bool tilePickupRotationAllowed = false;
    MergeLook mergeLook;
    // Remote thresholds of the combo rockets and holes, on the player's level number.
    int enableRocketsFromLevelNumber = 5;
    int holeBoosterFromLevel = ZarnKitGameConfig::VeryBigLevel;

    static BoardSettings From(const GameSettingsScriptable& game, const MergeSettingsScriptable& merge,
                              const LevelGameConfig& config);
};

}  // namespace game
