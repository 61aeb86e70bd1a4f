#pragma once

#include <span>
#include <vector>

namespace game {

class BoardController;
class CellEntity;

// Chooses the cells that the continue after a fail clears, and clears them.
class BombBoosterController {
  public:
    static constexpr int kMaxCells = 5;
    static constexpr float kInitialDelay = 0.5f;
    static constexpr float kDestroyDuration = 0.4f;

    explicit BombBoosterController(BoardController& boardController) : boardController_(boardController) {}

    // Every Filled cell when fewer than six are; otherwise the five most useful.
    [[nodiscard]] std::vector<CellEntity*> GetPotentialCells() const;
    void ProcessCells(std::span<CellEntity* const> cells);
    void Activate(std::span<CellEntity* const> cells) { ProcessCells(cells); }
    // Ranks by parts on the tile, less 5 for every part of a colour still to collect, best
    // first; equal scores keep their scan order so one seed plays the same everywhere.
    [[nodiscard]] std::vector<CellEntity*> TakeMostUsefulCells(std::vector<CellEntity*> potentialCells) const;

  private:
    BoardController& boardController_;
};

}  // namespace game
