#pragma once

#include <string>

#include "game/levels/level_info.h"

namespace test {

// A stand-in player for checking the shipped levels: it plays a level with the real fill and the
// real figure sequence, under a simplified turn (touching parts of one colour merge and are
// collected, tiles re-lay and vanish, ice, locks and chains open, the cascade repeats), and places
// each figure where one move ahead scores best. No rockets, boosters, logic or good tiles: what it
// wins, a person can.
struct PlayOptions {
    unsigned botSeed = 0;
    // Random noise added to each move's score; 0 plays the best-scoring move.
    double noise = 0.5;
    int maxMoves = 400;
    // The normal mode's rule that forces the last target colour after this many figures without it.
    int maximumTilesWithoutLastTargetColor = 2;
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

}  // namespace test
