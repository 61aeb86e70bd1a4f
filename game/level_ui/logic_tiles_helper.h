#pragma once

#include "game/records/game_config.h"

namespace game {

class GameModeController;

// Whether logic tiles may come into the tray by chance or as good-tile help: only in the
// campaign, with the remote switch on, from the remote level index on.
class LogicTilesHelper {
  public:
    LogicTilesHelper() = delete;

    [[nodiscard]] static bool IsLogicTilesEnabled();
    [[nodiscard]] static bool IsLogicTilesEnabledAndReadyForSpawn(const GameModeController* mode);
    [[nodiscard]] static bool IsReadyForSpawn(const GameModeController* mode,
                                              const ZarnKitGameConfig& config);
};

}  // namespace game
