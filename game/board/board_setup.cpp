/*
 * Builds the starting board in two passes over shared cell state: tiles first, then covers chosen
 * by cell type. The order matters because a chain or ice may be laid on a Filled cell, while a
 * tile set afterwards would turn the cell's state back to Filled. A lock or a reward cover needs a
 * Free cell, so a fixed tile on one makes the state throw.
 */
#include "game/board/board_setup.h"

namespace game {

void PlaceBoardTilesAndCovers(BoardEntity& board, const LevelInfo& levelInfo) {
    for (const auto& [position, layout] : levelInfo.BoardTiles) {
        CellEntity* cell = board.TryGetCell(position);
        // Special cells still pass here, since their state starts Free until the second pass
        // covers them.
        if (cell == nullptr || !cell->GetState().IsFree()) {
            continue;
        }
        TileEntity& tile = board.CreateTile(*cell);
        tile.Init(layout);
        cell->GetState().SetFilled(tile);
    }
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            CellState& state = cell->GetState();
            const CellInfo& info = cell->GetOriginalInfo();
            // Read before a cover changes the state; null when the first pass left the cell bare.
            TileEntity* tile = state.GetTile();
            switch (info.Type) {
                case CellType::Frozen: {
                    auto& cover = board.CreateCover<FrozenTileEntity>();
                    // The parameter is the number of layers: 2 means the ice breaks on the third
                    // neighbouring removal.
                    cover.Init(info.CellParam);
                    cover.SetBoardPosition(cell->GetPosition());
                    cell->Covers().frozen = &cover;
                    state.SetFrozen(cover);
                    if (tile != nullptr) {
                        state.SetFrozenTile(*tile);
                    }
                    break;
                }
                case CellType::Locked: {
                    auto& cover = board.CreateCover<LockedTileEntity>();
                    cover.Init(info.CellParam);
                    cover.SetBoardPosition(cell->GetPosition());
                    cell->Covers().locked = &cover;
                    state.SetLocked(cover);
                    break;
                }
                case CellType::Rewarded: {
                    // No click handler is set here, so until Init supplies one a tap is only
                    // counted.
                    auto& cover = board.CreateCover<RewardedTileEntity>();
                    cover.SetBoardPosition(cell->GetPosition());
                    cell->Covers().rewarded = &cover;
                    state.SetRewarded(cover);
                    break;
                }
                case CellType::Chained: {
                    auto& cover = board.CreateCover<ChainedTileEntity>();
                    cover.Init(info.CellParam, info.CellParam2);
                    cover.SetBoardPosition(cell->GetPosition());
                    cell->Covers().chained = &cover;
                    state.SetChained(cover);
                    if (tile != nullptr) {
                        state.SetChainedTile(*tile);
                    }
                    break;
                }
                case CellType::Free:
                case CellType::Empty:
                    break;
            }
        }
    }
}

}  // namespace game
