#pragma once

#include <cstdint>
#include <string_view>

#include "game/board/cell_covers.h"
#include "game/levels/level_info.h"

namespace game {

class TileEntity;

enum class CellStateType : std::int32_t {
    Empty = 0,  // no cell: a hole in the board's shape
    Locked = 1,
    Rewarded = 2,
    Chained = 3,
    Free = 4,
    Queued = 5,  // a placed tile is on its way here
    Filled = 6,
    Frozen = 7,
};

std::string_view CellStateTypeName(CellStateType type);

// One cell's state machine. It refers to the tiles and covers on the cell without owning them; a
// refused transition is a programming error and throws std::logic_error, leaving the state as it was.
class CellState {
  public:
    explicit CellState(const CellInfo& info);

    [[nodiscard]] bool IsEmpty() const { return stateType_ == CellStateType::Empty; }
    [[nodiscard]] bool IsLocked() const { return stateType_ == CellStateType::Locked; }
    [[nodiscard]] bool IsRewarded() const { return stateType_ == CellStateType::Rewarded; }
    [[nodiscard]] bool IsChained() const { return stateType_ == CellStateType::Chained; }
    [[nodiscard]] bool IsFree() const { return stateType_ == CellStateType::Free; }
    [[nodiscard]] bool IsQueued() const { return stateType_ == CellStateType::Queued; }
    [[nodiscard]] bool IsFilled() const { return stateType_ == CellStateType::Filled; }
    [[nodiscard]] bool IsFrozen() const { return stateType_ == CellStateType::Frozen; }
    [[nodiscard]] bool IsHole() const { return hole_ != nullptr; }
    [[nodiscard]] CellStateType GetStateType() const { return stateType_; }
    [[nodiscard]] const CellInfo& GetInfo() const { return info_; }

    void SetQueued(TileEntity& tile);
    void SetFilled(TileEntity& tile);
    void SetLocked(LockedTileEntity& cover);
    void SetRewarded(RewardedTileEntity& cover);
    void SetChained(ChainedTileEntity& cover);
    void SetFrozen(FrozenTileEntity& cover);
    void SetChainedTile(TileEntity& tile);
    void SetFrozenTile(TileEntity& tile);
    void SetFree();
    // Back to Free from any state but Empty, Free and Queued; false when nothing changed.
    bool Reset();
    void SetHole(HoleTile* hole) { hole_ = hole; }

    [[nodiscard]] TileEntity* GetTile() const { return tile_; }
    [[nodiscard]] TileEntity* GetQueuedTile() const { return queuedTile_; }
    [[nodiscard]] TileEntity* GetTileUnderChain() const { return tileUnderChain_; }
    [[nodiscard]] TileEntity* GetTileUnderFrozen() const { return tileUnderFrozen_; }
    [[nodiscard]] FrozenTileEntity* GetSpecialTile() const { return frozenTile_; }
    [[nodiscard]] LockedTileEntity* GetLockedTile() const { return lockedTile_; }
    [[nodiscard]] RewardedTileEntity* GetRewardedTile() const { return rewardedTile_; }
    [[nodiscard]] ChainedTileEntity* GetChainedTile() const { return chainedTile_; }
    [[nodiscard]] HoleTile* GetHole() const { return hole_; }

  private:
    [[nodiscard]] bool IsEmptyType() const { return info_.Type == CellType::Empty; }
    void MoveTileHere(TileEntity& tile) const;

    CellInfo info_;
    CellStateType stateType_;
    TileEntity* tile_ = nullptr;
    TileEntity* queuedTile_ = nullptr;
    TileEntity* tileUnderChain_ = nullptr;
    FrozenTileEntity* frozenTile_ = nullptr;
    TileEntity* tileUnderFrozen_ = nullptr;
    LockedTileEntity* lockedTile_ = nullptr;
    RewardedTileEntity* rewardedTile_ = nullptr;
    ChainedTileEntity* chainedTile_ = nullptr;
    HoleTile* hole_ = nullptr;
};

}  // namespace game
