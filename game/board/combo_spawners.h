#pragma once

#include <span>

#include "game/board/board_controller.h"

namespace game {

// A turn of three merge steps or more earns a rocket group on one of the tiles it touched.
class RocketComboSpawner {
  public:
    static constexpr int MinMergeIndexForCombo = 2;

    explicit RocketComboSpawner(BoardController& boardController) : boardController_(boardController) {}

    // `completedMergeIndex`: the turn's last merge step, from 0.
    void OnTurnAnimationFinished(std::span<CellEntity* const> affectedCells, int completedMergeIndex);
    // A rocket group on a random part of the cell's tile.
    void MakeRocket(CellEntity& cell);

  private:
    BoardController& boardController_;
};

// A placed tile of three or four parts merged away whole in its placement leaves a hole.
class HoleComboSpawner {
  public:
    explicit HoleComboSpawner(BoardController& boardController) : boardController_(boardController) {}
    void OnFigurePlaced(const Placement& figure, const AffectedTilesInfo& affectedTilesInfo);

  private:
    BoardController& boardController_;
};

// Both spawners, as the turn engine meets them.
class BoardComboSpawners final : public TurnComboSpawner {
  public:
    explicit BoardComboSpawners(BoardController& boardController)
        : rockets_(boardController), holes_(boardController) {}
    void OnTurnAnimationFinished(std::span<CellEntity* const> cellsAffectedByTurn,
                                 int lastMergeIndex) override {
        rockets_.OnTurnAnimationFinished(cellsAffectedByTurn, lastMergeIndex);
    }
    void OnFigurePlaced(const Placement& figure, const AffectedTilesInfo& affected) override {
        holes_.OnFigurePlaced(figure, affected);
    }

  private:
    RocketComboSpawner rockets_;
    HoleComboSpawner holes_;
};

}  // namespace game
