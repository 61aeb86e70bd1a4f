#pragma once

#include <optional>

#include "game/board/board_entity.h"
#include "game/levels/grid_position.h"
#include "game/levels/level_info.h"
#include "game/levels/seeded_random.h"
#include "game/levels/tile_layout.h"

namespace game {

// Covers part of the board with tiles at level start, from the level's own seed, coloured so that
// no part touches a part of its colour on a neighbouring tile: the start holds no ready merge.
class BoardFiller {
  public:
    BoardFiller() = delete;

    // After the level's board tiles and the special covers are in place.
    static void FillBoard(BoardEntity& board, const LevelInfo& levelInfo);

    // One fill tile for the cell; none when no division and colouring fits within the tries.
    static std::optional<TileLayout> CreateTileInfo(SeededRandom& rnd, const BoardEntity& board,
                                                    const CellEntity& cell, const LevelInfo& levelInfo);

    // The edge test: may slot (x, y) of a new tile take `color` beside its neighbours? A slot is
    // blocked only by a same-coloured part it overlaps along the shared edge by a real length.
    static bool CheckColorFits(const TileLayout& tileInfo, int x, int y, int color, const CellEntity& cell,
                               const BoardEntity& board);
    // Against one layout lying in `direction` from the new tile.
    static bool CheckColorFitsToAdjacent(const TileLayout& tileInfo, int x, int y, int color,
                                         const TileLayout& adjacentTileInfo, GridPos direction);
    // Over part rows: the first neighbouring part the slot would merge with (facing rows bottom
    // first, a facing row left first), or none.
    static BlompEntity* TryGetMergeableBlomp(const TileEntity::BlompRows& tileInfo, int x, int y, int color,
                                             const TileEntity::BlompRows& adjacentTileInfo,
                                             GridPos direction);

    // Tries per slot before a fill tile starts over, and fresh starts before a cell is left free.
    static constexpr int kColorTriesPerSlot = 50;
    static constexpr int kMaxTileRestarts = 100;
};

}  // namespace game
