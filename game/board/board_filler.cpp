/*
 * Chooses cells for the starting tiles and draws a division and colours for each, all from one
 * seeded generator, so the order of the draws decides the board. Tiles are placed one at a time,
 * and each is tested against those already set in their cells' states, so a tile must reach its
 * cell before the next one is drawn. One edge test serves both live parts and plain id layouts,
 * with a small function that reads the colour of either.
 */
#include "game/board/board_filler.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/rounding.h"
#include "game/levels/tile_coloring.h"
#include "game/levels/tile_division.h"

namespace game {

namespace {

// A stretch of a shared edge, measured on an edge of length 1, with both ends included.
struct Span {
    float start;
    float end;
    [[nodiscard]] bool Contains(float point) const { return point >= start && point <= end; }
};

// Cuts the edge into equal slices: index 1 of 2 covers 0.5 to 1.
Span SliceOf(int index, int count) {
    const float size = 1.0f / static_cast<float>(count);
    return {size * static_cast<float>(index), size * static_cast<float>(index + 1)};
}

// A neighbour part blocks the slot when a point a tenth of its length inside either end lies in
// the slot's span: only overlaps of real length count.
bool Overlaps(Span slot, int index, int count) {
    // With the slot at 0 to 0.5, part 1 of 2 is probed at 0.55 and 0.95 and does not block, though
    // both meet at 0.5. Part 1 of 3 is probed at about 0.37 and 0.63, and the first point lies
    // inside, so it blocks.
    const Span part = SliceOf(index, count);
    const float t = 0.1f * (1.0f / static_cast<float>(count));
    return slot.Contains(part.start + t) || slot.Contains(part.end - t);
}

struct EntryIndex {
    std::size_t row;
    std::size_t index;
};

// rows / rowSize describe the new tile: R rows, row y of M entries. Neighbour rows give colours
// through colorOf.
template <class Rows, class ColorOf>
std::optional<EntryIndex> FindBlocking(int rows, int rowSize, int x, int y, int color, const Rows& neighbour,
                                       GridPos direction, ColorOf colorOf) {
    // A neighbour without rows blocks nothing, and leaving here also keeps the unsigned size() - 1
    // further down from wrapping round.
    if (neighbour.empty()) {
        return std::nullopt;
    }
    if (direction.x != 0) {
        // Only the slot at the end of its row nearest the neighbour can touch it: the first entry
        // for a neighbour on the left, the last for one on the right.
        const bool facing = direction.x < 0 ? x == 0 : x == rowSize - 1;
        if (!facing) {
            return std::nullopt;
        }
        // Rows split the tile's height equally, so the two tiles may have different row counts and
        // still be compared on the same 0 to 1 scale.
        const Span slot = SliceOf(y, rows);
        const int k = static_cast<int>(neighbour.size());
        for (std::size_t row = 0; row < neighbour.size(); ++row) {
            const auto& parts = neighbour[row];
            if (parts.empty()) {
                continue;
            }
            // The neighbour touches with the opposite end of its row, so one on the left offers
            // its last part.
            const std::size_t index = direction.x < 0 ? parts.size() - 1 : 0;
            if (colorOf(parts[index]) == color && Overlaps(slot, static_cast<int>(row), k)) {
                return EntryIndex{row, index};
            }
        }
        return std::nullopt;
    }
    if (direction.y == 0) {
        return std::nullopt;
    }
    const bool facing = direction.y < 0 ? y == 0 : y == rows - 1;
    if (!facing) {
        return std::nullopt;
    }
    // Row 0 is the bottom row, so a neighbour below touches with its last row and one above with
    // its first.
    const std::size_t row = direction.y < 0 ? neighbour.size() - 1 : 0;
    const auto& parts = neighbour[row];
    const Span slot = SliceOf(x, rowSize);
    const int n = static_cast<int>(parts.size());
    for (std::size_t j = 0; j < parts.size(); ++j) {
        if (colorOf(parts[j]) == color && Overlaps(slot, static_cast<int>(j), n)) {
            return EntryIndex{row, j};
        }
    }
    return std::nullopt;
}

int IdOf(int id) {
    return id;
}
int IdOfPart(const BlompEntity* part) {
    return part->GetId();
}

template <class Rows>
int RowSize(const Rows& rows, int y) {
    return static_cast<int>(rows[static_cast<std::size_t>(y)].size());
}

// Makes one attempt at a tile. The caller's generator is passed on by reference, so a retry goes
// on from the state the failed attempt left instead of repeating it.
std::optional<TileLayout> TryColorTile(SeededRandom& rnd, const BoardEntity& board, const CellEntity& cell,
                                       const LevelInfo& levelInfo) {
    return ColorTileDivision(
        TileDivisionUtil::ProduceTileDivision(levelInfo.BoardFillTileDivisionWeights, rnd),
        levelInfo.MaxColors, BoardFiller::kColorTriesPerSlot, rnd,
        [&](const TileLayout& layout, int x, int y, int c) {
            return BoardFiller::CheckColorFits(layout, x, y, c, cell, board);
        });
}

}  // namespace

bool BoardFiller::CheckColorFits(const TileLayout& tileInfo, int x, int y, int color, const CellEntity& cell,
                                 const BoardEntity& board) {
    const int rows = static_cast<int>(tileInfo.size());
    const int rowSize = RowSize(tileInfo, y);
    for (const GridPos direction : AllDirections) {
        const CellEntity* neighbour = board.TryGetCell(cell.GetPosition() + direction);
        // Neighbours off the grid, or in a state other than Filled, put no limit on the colour.
        if (neighbour == nullptr || !neighbour->GetState().IsFilled()) {
            continue;
        }
        const TileEntity* tile = neighbour->GetState().GetTile();
        if (tile != nullptr &&
            FindBlocking(rows, rowSize, x, y, color, tile->GetBlomps(), direction, IdOfPart).has_value()) {
            return false;
        }
    }
    return true;
}

bool BoardFiller::CheckColorFitsToAdjacent(const TileLayout& tileInfo, int x, int y, int color,
                                           const TileLayout& adjacentTileInfo, GridPos direction) {
    return !FindBlocking(static_cast<int>(tileInfo.size()), RowSize(tileInfo, y), x, y, color,
                         adjacentTileInfo, direction, IdOf)
                .has_value();
}

BlompEntity* BoardFiller::TryGetMergeableBlomp(const TileEntity::BlompRows& tileInfo, int x, int y, int color,
                                               const TileEntity::BlompRows& adjacentTileInfo,
                                               GridPos direction) {
    const auto found = FindBlocking(static_cast<int>(tileInfo.size()), RowSize(tileInfo, y), x, y, color,
                                    adjacentTileInfo, direction, IdOfPart);
    // The part still belongs to the neighbouring tile's owner, so the caller must not delete it.
    return found ? adjacentTileInfo[found->row][found->index] : nullptr;
}

std::optional<TileLayout> BoardFiller::CreateTileInfo(SeededRandom& rnd, const BoardEntity& board,
                                                      const CellEntity& cell, const LevelInfo& levelInfo) {
    // A cell that no colouring can fit (a single colour among neighbours of that colour) would
    // start over for ever, so the starts are counted.
    for (int start = 0; start < kMaxTileRestarts; ++start) {
        if (auto layout = TryColorTile(rnd, board, cell, levelInfo)) {
            return layout;
        }
    }
    return std::nullopt;
}

void BoardFiller::FillBoard(BoardEntity& board, const LevelInfo& levelInfo) {
    if (levelInfo.BoardFillRate <= 0) {
        return;
    }
    SeededRandom rnd(levelInfo.BoardFillSeed);
    int counted = 0;
    std::vector<CellEntity*> candidates;
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            const CellState& state = cell->GetState();
            if (!state.IsFree() && !state.IsChained() && !state.IsFrozen()) {
                continue;
            }
            // Forced-free cells raise the number of tiles wanted but are not offered as places for
            // them, which is how the candidates can run short.
            ++counted;
            if (!levelInfo.IsForcedFree(cell->GetPosition())) {
                candidates.push_back(cell.get());
            }
        }
    }
    const int boardTiles = static_cast<int>(levelInfo.BoardTiles.size());
    // The rate covers the level's own board tiles too, so they are added to the total and then
    // taken off the result. With a rate of 0.5, 20 counted cells and 4 board tiles, the share is
    // 12 and 8 tiles are still to be placed.
    const float share = levelInfo.BoardFillRate * static_cast<float>(counted + boardTiles);
    int count = engine::RoundToEven(share) - boardTiles;
    // The count is negative when the board tiles already exceed the share. The cast to int keeps
    // this comparison signed, and the loop below then places nothing.
    if (static_cast<int>(candidates.size()) < count) {
        // A level fault; filling every candidate still gives a playable start.
        engine::Debug::LogError("Not enough unforced free cells to fill");
        count = static_cast<int>(candidates.size());
    }
    for (int placed = 0; placed < count; ++placed) {
        const int i = rnd.Next(static_cast<int>(candidates.size()));
        CellEntity& cell = *candidates[static_cast<std::size_t>(i)];
        // Each cell is drawn at most once. Erasing in place keeps the other candidates in order;
        // swapping in the last one instead would give a different board for the same seed.
        candidates.erase(candidates.begin() + i);
        const auto layout = CreateTileInfo(rnd, board, cell, levelInfo);
        if (!layout) {
            engine::Debug::LogError(fmt::format(
                "Board fill found no fitting tile for cell {}, {}; it stays free", cell.GetX(), cell.GetY()));
            // The cell has already left the candidates and no other is drawn in its place, so the
            // board ends up with one tile fewer than count.
            continue;
        }
        // The board owns the tile and the state only refers to it, so the tile is created and
        // given its parts before the state receives it.
        TileEntity& tile = board.CreateTile(cell);
        tile.Init(*layout);
        CellState& state = cell.GetState();
        // Chained and frozen cells take the tile through their own setters; SetFilled is left for
        // the cells that were plainly free.
        if (state.IsChained()) {
            state.SetChainedTile(tile);
        } else if (state.IsFrozen()) {
            state.SetFrozenTile(tile);
        } else {
            state.SetFilled(tile);
        }
    }
}

}  // namespace game
