#pragma once

#include <optional>

#include "game/board/cell_state.h"
#include "game/levels/level_info.h"

namespace game {

// The covers laid on a cell at level start. The view keeps drawing a cover while it opens,
// after the cell's state has already let it go.
struct CellCovers {
    LockedTileEntity* locked = nullptr;
    ChainedTileEntity* chained = nullptr;
    RewardedTileEntity* rewarded = nullptr;
    FrozenTileEntity* frozen = nullptr;
};

// One board cell: the level's description, the run-time state built from it, and what its view
// shows (the drop highlight, the logic tile's preview, the hint flash, the clearance effect).
class CellEntity {
  public:
    static constexpr float kClearanceEffectDuration = 0.6f;

    explicit CellEntity(const CellInfo& info) : info_(info), state_(info) {}
    CellEntity(const CellEntity&) = delete;
    CellEntity& operator=(const CellEntity&) = delete;

    [[nodiscard]] int GetX() const { return info_.Position.x; }
    [[nodiscard]] int GetY() const { return info_.Position.y; }
    [[nodiscard]] GridPos GetPosition() const { return info_.Position; }
    [[nodiscard]] CellState& GetState() { return state_; }
    [[nodiscard]] const CellState& GetState() const { return state_; }
    [[nodiscard]] const CellInfo& GetOriginalInfo() const { return info_; }
    [[nodiscard]] CellCovers& Covers() { return covers_; }
    [[nodiscard]] const CellCovers& Covers() const { return covers_; }

    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    [[nodiscard]] bool IsHighlighted() const { return highlighted_; }
    // A tile left the cell.
    void CreateClearanceEffect(double now) { clearedAt_ = now; }
    [[nodiscard]] double LastClearedAt() const { return clearedAt_; }

    // The preview of what a logic tile dropped here would do, looping from `now`. Throws
    // std::out_of_range for a value outside the logic tile types.
    void AnimateLogicTileHighlight(LogicTileType type, double now);
    void ResetLogicTileHighlight(LogicTileType /*type*/) { logicHighlight_.reset(); }
    [[nodiscard]] const std::optional<LogicTileType>& LogicHighlight() const { return logicHighlight_; }
    [[nodiscard]] double LogicHighlightSince() const { return logicHighlightSince_; }

    // The hint flash: the plate to the hint colour and back over `duration`.
    void AnimateHint(float duration, double now) {
        hintStartedAt_ = now;
        hintDuration_ = duration;
    }
    [[nodiscard]] std::optional<double> HintStartedAt() const { return hintStartedAt_; }
    [[nodiscard]] float HintDuration() const { return hintDuration_; }

  private:
    CellInfo info_;
    CellState state_;
    CellCovers covers_;
    bool highlighted_ = false;
    double clearedAt_ = -1;
    std::optional<LogicTileType> logicHighlight_;
    double logicHighlightSince_ = 0;
    std::optional<double> hintStartedAt_;
    float hintDuration_ = 0;
};

}  // namespace game
