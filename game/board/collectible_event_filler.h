#pragma once

#include <functional>

#include "game/levels/level_info.h"

namespace game {

class BoardController;

// Puts the collectible event's stars on the board at level start, drawn from the level's seeds.
class CollectibleEventFiller {
  public:
    struct Rules {
        // The event is unlocked and the game mode spawns collectibles.
        bool active = false;
        int itemsPerLevel = 0;
        // Counts one collected star for the event.
        std::function<void()> onCollected;
    };

    // Stars on up to `itemsPerLevel` unattached Filled cells, one each; answers how many.
    static int OnLevelStart(const LevelInfo& levelInfo, BoardController& board, const Rules& rules);
};

}  // namespace game
