#pragma once

#include "game/board/board_controller.h"
#include "game/board/rocket_group.h"
#include "game/levels/seeded_random.h"
#include "support/board_levels.h"

namespace test {

// A long cascade: a snake of two-part tiles over a 5 x 4 board. A 0 dropped at (0, 0) takes the
// 0 of (1, 0), whose 1 then takes the 1 of (2, 0), and so on along the bottom row, up the right
// side, back along the middle row and out along the third. The top row holds a chain of 1s and
// one of 3s, which count the pieces flying to them, and free cells between them.
inline BoardLevelText SnakeLevel() {
    BoardLevelText level;
    level.width = 5;
    level.height = 4;
    level.tiles = {{{1, 0}, "0,1"}, {{2, 0}, "1,2"}, {{3, 0}, "2,3"}, {{4, 0}, "3,4"}, {{4, 1}, "4/5"},
                   {{3, 1}, "0,5"}, {{2, 1}, "1,0"}, {{1, 1}, "2,1"}, {{0, 1}, "3,2"}, {{0, 2}, "4/3"},
                   {{1, 2}, "5,4"}, {{2, 2}, "0,5"}, {{3, 2}, "1,0"}, {{4, 2}, "2,1"}};
    level.specials = {{{1, 3}, "4_1_3"}, {{3, 3}, "4_3_2"}};
    level.forced = {"0", "2", "4", "5"};
    level.targets = "0=40";
    level.settings = "MaxColors=6\nSeed=3";
    return level;
}

// Rockets on parts along the snake, which lift off as the cascade takes their parts and hunt
// more parts.
inline void ArmSnakeRockets(game::BoardController& board) {
    game::SeededRandom rnd(5);
    const auto arm = [&](game::GridPos cell, int part, game::RocketBoosterType type) {
        board.GetBoard()
            .TryGetCell(cell)
            ->GetState()
            .GetTile()
            ->GetUniqueBlomps()
            .at(part)
            ->ActivateRocketBooster(type, board, &rnd, false);
    };
    arm({2, 0}, 1, game::RocketBoosterType::Triple);
    arm({2, 1}, 0, game::RocketBoosterType::Double);
    arm({4, 2}, 2, game::RocketBoosterType::Single);
}

}  // namespace test
