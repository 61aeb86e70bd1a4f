/*
 * Decides from the remote config and the game mode whether logic tiles are on and whether they may
 * spawn.
 */
#include "game/level_ui/logic_tiles_helper.h"

#include "game/level_ui/game_mode_normal.h"
#include "game/records/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// A missing config becomes a default-constructed one, so callers read its fields without a null
// check.
ZarnKitGameConfig Config() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config != nullptr ? *config : ZarnKitGameConfig{};
}

}  // namespace

bool LogicTilesHelper::IsLogicTilesEnabled() {
    return Config().logicTilesEnabled;
}

bool LogicTilesHelper::IsLogicTilesEnabledAndReadyForSpawn(const GameModeController* mode) {
    return IsReadyForSpawn(mode, Config());
}

bool LogicTilesHelper::IsReadyForSpawn(const GameModeController* mode, const ZarnKitGameConfig& config) {
    // The cast gives null for a null mode as well as for another mode type, so both answer false.
    // The threshold is inclusive: from 10 on, index 10 passes and 9 does not.
    const auto* normal = dynamic_cast<const GameModeControllerNormal*>(mode);
    return normal != nullptr && config.logicTilesEnabled &&
           normal->LevelIndex >= config.logicTilesSpawnFromLevelIndex;
}

}  // namespace game
