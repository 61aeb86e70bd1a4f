#pragma once

#include <vector>

#include "game/levels/level_info.h"

namespace game {

// What the running game mode may say about the colours of the next generated tile.
class TileCreationHooks {
  public:
    virtual ~TileCreationHooks() = default;

    // Colours the next tile must not use.
    virtual void AddColorsToExclude(const LevelInfo& levelInfo, std::vector<int>& colorsToExclude) = 0;
    // True with a colour the next tile must hold.
    virtual bool TryEvalForcedColorForTileCreation(const LevelInfo& levelInfo, int& colorId) = 0;
};

}  // namespace game
