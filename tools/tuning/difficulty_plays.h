#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_resources.h"
#include "game/levels/level_info.h"
#include "tests/support/level_playthrough.h"

namespace tuning {

// A shipped level as the difficulty report plays it.
struct TuningLevel {
    std::string name;   // the table's row
    std::string label;  // the chart's, short
    std::string group;  // campaign, endless, ...
    game::LevelInfo level;
};

// Every shipped level in the report's order: the campaign, one pass of the endless levels as the
// game makes them, the challenge ladder and its endless part. A file that cannot be read is
// logged and left out.
std::vector<TuningLevel> ShippedLevels(const engine::TextResources& resources);

struct Player {
    std::string_view name;
    test::PlayOptions options;
};

inline constexpr std::size_t kPlayers = 3;

// The greedy player of the shipped-level test, one that also weighs its best drops by the next
// figure's, and one that barely looks.
const std::array<Player, kPlayers>& Players();

// The level with its board fill and tray seeded for one play; play 0 is the level as shipped.
game::LevelInfo SeededForPlay(const game::LevelInfo& level, unsigned play);

struct PlayOutcome {
    bool won = false;
    int moves = 0;
    bool operator==(const PlayOutcome&) const = default;
};

// The outcome of each play, level by level, player by player, play by play.
struct PlayResults {
    int plays = 0;
    std::vector<PlayOutcome> outcomes;

    [[nodiscard]] std::size_t Index(std::size_t level, std::size_t player, int play) const {
        return (level * kPlayers + player) * static_cast<std::size_t>(plays) + static_cast<std::size_t>(play);
    }
    [[nodiscard]] const PlayOutcome& At(std::size_t level, std::size_t player, int play) const {
        return outcomes[Index(level, player, play)];
    }
    PlayOutcome& At(std::size_t level, std::size_t player, int play) {
        return outcomes[Index(level, player, play)];
    }
    [[nodiscard]] double WinRate(std::size_t level, std::size_t player) const;
    // Mean moves of the won plays; 0 with none won.
    [[nodiscard]] double MovesToWin(std::size_t level, std::size_t player) const;
};

// Plays each level `plays` times with each player, spread over `threads` threads. The outcome of a
// play depends on its level, player and number alone, so any thread count gives the same results.
PlayResults PlayAll(const std::vector<TuningLevel>& levels, int plays, int threads);

// One row a level: the share of plays each player won, and the greedy player's moves to a win.
std::string Table(const std::vector<TuningLevel>& levels, const PlayResults& results);

}  // namespace tuning
