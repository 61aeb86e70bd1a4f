#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "game/board/board_entity.h"
#include "game/levels/grid_position.h"
#include "game/board/level_completion_watcher.h"

#include "game/levels/level_game_config.h"
#include "game/levels/level_info.h"

namespace test {

class BoardSession;

// A greedy player for checking the shipped levels: it plays a level on the real board and turn
// engine (the seeded fill, the tray with its forced, generated and good tiles, the cascade, the
// targets and the out-of-space test), dropping each figure with touches where one move ahead
// scores best. It looks ahead on a plain model of the merges; what it plays is the game's own
// turn. No boosters, rockets or logic tiles: what it wins, a person can.
struct PlayOptions {
    unsigned botSeed = 0;
    // Random noise added to each move's score; 0 plays the best-scoring move.
    double noise = 0.5;
    // How many of the best-scoring drops are weighed once more by the best drop another tray
    // figure has after them (and a heavy cost where none fits); 0 looks one move ahead only.
    int lookahead = 0;
    int maxMoves = 400;
    // The remote config's refills of singles after a double figure.
    int doubleFigureSpawnCooldown = game::ShippedLevelToleranceConfig().doubleFigureSpawnCooldown;
    // Told after every tick of the board.
    std::function<void(BoardSession&)> onTick;
};

struct PlayResult {
    bool won = false;
    int moves = 0;
    int partsCollected = 0;
    // Share of the targets still open at the end (0 when won).
    double targetsLeft = 0;
    std::string reason;
};

PlayResult PlayLevel(const game::LevelInfo& level, const PlayOptions& options);

struct BotMove {
    int slot = 0;
    game::GridPos cell;  // where the figure's first tile goes
};

// The greedy player's choice on a board as it stands: the drop that scores best one move ahead,
// each score with noise up to `noise`; none when no figure in the tray fits.
std::optional<BotMove> ChooseMove(const game::BoardEntity& board, const game::LevelCompletionWatcher& watcher,
                                  int partsCollected, std::mt19937& rng, double noise);

}  // namespace test
