#pragma once

#include "game/board/cell_state.h"
#include "game/levels/level_info.h"

namespace game {

// One board cell, model side: the level's description, the run-time state built from it, and
// what its view shows (the drop highlight, the clearance effect).
class CellEntity {
  public:
    explicit CellEntity(const CellInfo& info) : info_(info), state_(info) {}
    CellEntity(const CellEntity&) = delete;
    CellEntity& operator=(const CellEntity&) = delete;

    [[nodiscard]] int GetX() const { return info_.Position.x; }
    [[nodiscard]] int GetY() const { return info_.Position.y; }
    [[nodiscard]] GridPos GetPosition() const { return info_.Position; }
    [[nodiscard]] CellState& GetState() { return state_; }
    [[nodiscard]] const CellState& GetState() const { return state_; }
    [[nodiscard]] const CellInfo& GetOriginalInfo() const { return info_; }

    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
    [[nodiscard]] bool IsHighlighted() const { return highlighted_; }
    // A tile left the cell.
    void CreateClearanceEffect(double now) { clearedAt_ = now; }
    [[nodiscard]] double LastClearedAt() const { return clearedAt_; }

  private:
    CellInfo info_;
    CellState state_;
    bool highlighted_ = false;
    double clearedAt_ = -1;
};

}  // namespace game
