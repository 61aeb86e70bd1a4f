/*
 * Guards the state changes of one board cell. A tile takes a cell from Free to Filled, directly or
 * through Queued while it is on its way; covers are laid on Free cells, and chains and ice on
 * Filled ones too. SetFree and Reset lead back to Free. Each setter checks before it writes, so a
 * refused call throws std::logic_error and leaves the cell unchanged. Tiles and covers are held by
 * address and are not destroyed here.
 */
#include "game/board/cell_state.h"

#include <stdexcept>
#include <string>

#include "game/board/tile_entity.h"

namespace game {

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    throw std::logic_error(message);
}

}  // namespace

std::string_view CellStateTypeName(CellStateType type) {
    switch (type) {
        case CellStateType::Empty:
            return "Empty";
        case CellStateType::Locked:
            return "Locked";
        case CellStateType::Rewarded:
            return "Rewarded";
        case CellStateType::Chained:
            return "Chained";
        case CellStateType::Free:
            return "Free";
        case CellStateType::Queued:
            return "Queued";
        case CellStateType::Filled:
            return "Filled";
        case CellStateType::Frozen:
            return "Frozen";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

// Special types start Free as well, which lets level setup place a tile before the cover. Only an
// Empty type starts out closed to tiles.
CellState::CellState(const CellInfo& info)
    : info_(info), stateType_(info.Type == CellType::Empty ? CellStateType::Empty : CellStateType::Free) {}

void CellState::MoveTileHere(TileEntity& tile) const {
    tile.SetBoardPosition(info_.Position.x, info_.Position.y);
}

// Reserves the cell without moving the tile; its board position changes when SetFilled runs.
void CellState::SetQueued(TileEntity& tile) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell queued");
    }
    if (!IsFree()) {
        Refuse("Trying to set cell queued in not free state");
    }
    queuedTile_ = &tile;
    stateType_ = CellStateType::Queued;
}

void CellState::SetFilled(TileEntity& tile) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell filled");
    }
    // Chained and Frozen are accepted too, so a tile can become the cell's own without the cell
    // passing through Free first. Locked, Rewarded and already Filled cells are refused.
    if (!IsChained() && !IsFree() && !IsQueued() && !IsFrozen()) {
        Refuse(std::string("Trying to set cell filled in state: ") +
               std::string(CellStateTypeName(stateType_)));
    }
    tile_ = &tile;
    stateType_ = CellStateType::Filled;
    MoveTileHere(tile);
}

void CellState::SetLocked(LockedTileEntity& cover) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell locked");
    }
    if (!IsFree()) {
        Refuse(std::string("Trying to set cell locked in state: ") +
               std::string(CellStateTypeName(stateType_)));
    }
    lockedTile_ = &cover;
    stateType_ = CellStateType::Locked;
}

void CellState::SetRewarded(RewardedTileEntity& cover) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell rewarded");
    }
    if (!IsFree()) {
        Refuse(std::string("Trying to set cell rewarded in state: ") +
               std::string(CellStateTypeName(stateType_)));
    }
    rewardedTile_ = &cover;
    stateType_ = CellStateType::Rewarded;
}

void CellState::SetChained(ChainedTileEntity& cover) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell chained");
    }
    // Filled is allowed because fixed tiles are placed before covers. The state then reads
    // Chained, and SetChainedTile records the tile beneath separately.
    if (!IsFree() && !IsFilled()) {
        Refuse(std::string("Trying to set cell chained in state: ") +
               std::string(CellStateTypeName(stateType_)));
    }
    chainedTile_ = &cover;
    stateType_ = CellStateType::Chained;
}

void CellState::SetFrozen(FrozenTileEntity& cover) {
    if (IsEmptyType()) {
        Refuse("Trying to set empty cell frozen");
    }
    if (!IsFree() && !IsFilled()) {
        Refuse(std::string("Trying to set cell frozen in state: ") +
               std::string(CellStateTypeName(stateType_)));
    }
    frozenTile_ = &cover;
    stateType_ = CellStateType::Frozen;
}

void CellState::SetChainedTile(TileEntity& tile) {
    // Checks the level's cell type, not the current state, and leaves that state alone.
    if (info_.Type != CellType::Chained) {
        Refuse("Trying to set chained tile into not chained cell");
    }
    tileUnderChain_ = &tile;
    MoveTileHere(tile);
}

void CellState::SetFrozenTile(TileEntity& tile) {
    if (info_.Type != CellType::Frozen) {
        Refuse("Trying to set frozen tile into not frozen cell");
    }
    tileUnderFrozen_ = &tile;
    MoveTileHere(tile);
}

void CellState::SetFree() {
    // Free, Queued and Empty cells are refused, so freeing a cell twice throws. Use Reset where
    // the state isn't known beforehand.
    if (!IsLocked() && !IsRewarded() && !IsChained() && !IsFilled() && !IsFrozen()) {
        Refuse("Trying to set not filled/special/locked/rewarded cell free");
    }
    stateType_ = CellStateType::Free;
    tile_ = nullptr;
    queuedTile_ = nullptr;
    tileUnderChain_ = nullptr;
    frozenTile_ = nullptr;
    lockedTile_ = nullptr;
    rewardedTile_ = nullptr;
}

// Returns true only if the cell was actually freed; otherwise nothing changes and nothing is
// thrown.
bool CellState::Reset() {
    // A figure is flying to a Queued cell: freeing it would drop the landing tile.
    if (IsEmptyType() || IsFree() || IsQueued()) {
        return false;
    }
    stateType_ = CellStateType::Free;
    tile_ = nullptr;
    queuedTile_ = nullptr;
    tileUnderChain_ = nullptr;
    frozenTile_ = nullptr;
    lockedTile_ = nullptr;
    return true;
}

}  // namespace game
