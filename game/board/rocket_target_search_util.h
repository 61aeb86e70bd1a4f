#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/levels/grid_position.h"

namespace game {

class BlompEntity;
class BoardController;
class CellEntity;
class RocketEntity;
class LevelTargetsInfo;

// Where rockets go: the part of a rocket's colour with the most filled cells around it (far
// ones preferred), or for free rockets the parts that clear the most.
class RocketTargetSearchUtil {
  public:
    static constexpr std::array<GridPos, 4> FourDirections{GridPos{0, -1}, GridPos{-1, 0}, GridPos{0, 1},
                                                           GridPos{1, 0}};
    static constexpr std::array<GridPos, 8> EightDirections{GridPos{0, -1}, GridPos{-1, 0}, GridPos{0, 1},
                                                            GridPos{1, 0},  GridPos{-1, 1}, GridPos{-1, -1},
                                                            GridPos{1, 1},  GridPos{1, -1}};

    // A part of the rocket's colour, not on the cell (cellX, cellY) and not taken by another
    // rocket; none when the board holds none.
    static BlompEntity* TryFindTargetForRocket(BoardController& board, const RocketEntity& rocket, int cellX,
                                               int cellY);
    // Up to `rocketCount` parts for rockets without a colour of their own, best first.
    static std::vector<BlompEntity*> TryFindTargetsForWinstreakRocket(BoardController& board,
                                                                      int rocketCount);
    static std::vector<BlompEntity*> TryFindTargetsForSkillRocket(BoardController& board, int rocketCount) {
        return TryFindTargetsForWinstreakRocket(board, rocketCount);
    }
    // How many of the offsets from the cell land on Filled cells.
    static int CountNeighbours(const BoardController& board, const CellEntity& cell,
                               std::span<const GridPos> directions);
};

}  // namespace game
