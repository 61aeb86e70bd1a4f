#pragma once

#include "game/board/board_entity.h"
#include "game/levels/level_info.h"

namespace game {

// The level-start steps before the seeded fill: the level's fixed tiles go on their cells, then
// every special cell gets its cover (a tile already there ends up under the chain or the ice).
void PlaceBoardTilesAndCovers(BoardEntity& board, const LevelInfo& levelInfo);

}  // namespace game
