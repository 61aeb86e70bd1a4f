/*
 * Builds the list of shipped levels, plays each of them by each player and sums the outcomes up as
 * a text table. PlayAll cuts the work into tasks that its threads draw from a shared counter, and
 * every play writes to a slot of its own in PlayResults, so the outcomes need no lock. The rates
 * and means are worked out from those slots when asked for, which must wait until PlayAll has
 * returned. Levels are known by their position in the list, so Table needs the same list that was
 * played.
 */
#include "tools/tuning/difficulty_plays.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "game/levels/level_game_config.h"
#include "game/levels/level_producer.h"

namespace tuning {

namespace {

// Plays a worker takes at a time: small enough to even out the threads' last tasks.
constexpr int kPlaysPerTask = 16;

// Adds as unsigned, since signed overflow is undefined: 2147483647 shifted by 1 wraps to
// -2147483648.
std::int32_t Shifted(std::int32_t seed, unsigned by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + by);
}

// The name without its folders and leading "Level ", for the chart.
std::string ShortName(const std::string& name) {
    std::string shortName = game::LevelProducer::ResourceName(name);
    constexpr std::string_view kLevel = "Level ";
    // "Level 12" becomes "12"; a name without the prefix stays whole.
    if (shortName.starts_with(kLevel)) {
        shortName.erase(0, kLevel.size());
    }
    return shortName;
}

// Columns count characters, not bytes: some challenge names hold a Cyrillic letter.
std::string PadRight(const std::string& text, std::size_t width) {
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a two-byte letter
    // counts once.
    const auto characters = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // A longer text is returned uncut: its row's columns move right, but no part of the name is
    // lost.
    return characters >= width ? text : text + std::string(width - characters, ' ');
}

// The play number is the bot's seed and also the shift of the level's seeds, so replaying a number
// repeats the play. The options are copied because the threads share the player.
PlayOutcome Play(const TuningLevel& level, const Player& player, int play) {
    test::PlayOptions options = player.options;
    options.botSeed = static_cast<unsigned>(play);
    const test::PlayResult result = test::PlayLevel(SeededForPlay(level.level, options.botSeed), options);
    return {result.won, result.moves};
}

}  // namespace

// Levels of one group are added one after another, and the chart relies on it: it draws a band for
// each run of equal groups.
std::vector<TuningLevel> ShippedLevels(const engine::TextResources& resources) {
    game::LevelProducerSources sources;
    sources.resources = &resources;
    sources.campaignLevels = game::ShippedLevelsConfig().levels;
    sources.infiniteLevelsConfig = game::ShippedInfiniteLevelsConfig();
    const game::LevelProducer producer(sources);
    std::vector<TuningLevel> levels;
    // The producer reports in `loaded` which level it really gave. The fallback level is dropped,
    // or its win rate would stand under the name of the level that failed to load.
    const auto file = [&](const std::string& name, const std::string& group) {
        std::string loaded;
        game::LevelInfo level =
            producer.LoadLevelInfo(std::string(game::LevelProducer::kCampaignFolder) + name, 1, loaded);
        if (loaded != game::LevelProducer::kFallbackLevelName) {
            levels.push_back({name, ShortName(name), group, std::move(level)});
        }
    };
    for (const auto& name : sources.campaignLevels) {
        file(name, "campaign");
    }
    // The producer counts endless levels from 0, the report from 1: e = 0 is labelled "E1".
    for (std::size_t e = 0; e < sources.infiniteLevelsConfig.levels.size(); ++e) {
        std::string loaded;
        game::LevelInfo level = producer.CreateInfiniteLevelAndSetupLevelName(static_cast<int>(e), loaded);
        if (loaded != game::LevelProducer::kFallbackLevelName) {
            levels.push_back({fmt::format("Endless {} ({})", e + 1, loaded), fmt::format("E{}", e + 1),
                              "endless", std::move(level)});
        }
    }
    const game::LevelGameConfig config;
    const auto& challenge = config.challengeEventConfig;
    for (const auto& name : challenge.levels) {
        file(name, "challenge");
    }
    for (const auto& name : challenge.levelsInf) {
        file(name, "challenge, endless");
    }
    return levels;
}

// Built once, on the first call. The order matters: Table takes its moves column from player 0,
// and the chart picks colours and line widths by the same index.
const std::array<Player, kPlayers>& Players() {
    static const std::array<Player, kPlayers> players = [] {
        test::PlayOptions careful;
        careful.lookahead = 2;
        test::PlayOptions casual;
        casual.noise = 150;
        return std::array<Player, kPlayers>{Player{"greedy", test::PlayOptions{}}, Player{"careful", careful},
                                            Player{"casual", casual}};
    }();
    return players;
}

// Shifts a copy, since threads play from the same level at once. A seed of 100 becomes 103 for
// play 3.
game::LevelInfo SeededForPlay(const game::LevelInfo& level, unsigned play) {
    game::LevelInfo seeded = level;
    seeded.Seed = Shifted(level.Seed, play);
    seeded.BoardFillSeed = Shifted(level.BoardFillSeed, play);
    return seeded;
}

// A share from 0 to 1: 3 wins in 4 plays give 0.75. Without plays it is 0 instead of a division by
// zero.
double PlayResults::WinRate(std::size_t level, std::size_t player) const {
    int won = 0;
    for (int play = 0; play < plays; ++play) {
        won += At(level, player, play).won ? 1 : 0;
    }
    return plays > 0 ? static_cast<double>(won) / plays : 0;
}

// Lost plays don't count: wins in 10 and 14 moves and a loss after 30 give 12.
double PlayResults::MovesToWin(std::size_t level, std::size_t player) const {
    int won = 0;
    long moves = 0;
    for (int play = 0; play < plays; ++play) {
        const PlayOutcome& outcome = At(level, player, play);
        if (outcome.won) {
            ++won;
            moves += outcome.moves;
        }
    }
    return won > 0 ? static_cast<double>(moves) / won : 0;
}

// Returns when all threads have ended. If a play throws, no results come back: the exception is
// thrown again here, on the caller's thread.
PlayResults PlayAll(const std::vector<TuningLevel>& levels, int plays, int threads) {
    PlayResults results;
    results.plays = std::max(plays, 0);
    // Sized in full before any thread starts. Growing it later would move the slots while other
    // threads write to them.
    results.outcomes.resize(levels.size() * kPlayers * static_cast<std::size_t>(results.plays));
    struct Task {
        std::size_t level;
        std::size_t player;
        int first;
    };
    std::vector<Task> tasks;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::size_t player = 0; player < kPlayers; ++player) {
            // 40 plays make tasks starting at 0, 16 and 32, the last with 8 plays.
            for (int first = 0; first < results.plays; first += kPlaysPerTask) {
                tasks.push_back({level, player, first});
            }
        }
    }
    // Read before the workers start, which then only read it.
    const std::array<Player, kPlayers> players = Players();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    // An exception that left a pool thread's function would end the program, so it is caught here
    // and kept for the caller.
    const auto run = [&](const Task& task) {
        try {
            const int end = std::min(task.first + kPlaysPerTask, results.plays);
            for (int play = task.first; play < end; ++play) {
                results.At(task.level, task.player, play) =
                    Play(levels[task.level], players[task.player], play);
            }
        } catch (...) {
            // Several tasks can fail at the same time; the last one to get the lock leaves its
            // exception.
            const std::lock_guard lock(failureMutex);
            failure = std::current_exception();
            failed = true;
        }
    };
    // Each fetch_add hands out a different index, so no task runs twice. After a failure no new
    // tasks are taken, while those under way run on to their end.
    const auto work = [&] {
        while (!failed.load()) {
            const std::size_t index = next.fetch_add(1);
            if (index >= tasks.size()) {
                return;
            }
            run(tasks[index]);
        }
    };
    // The first task alone: what the turn engine sets up on first use (the shipped game config's
    // defaults) is in place before the workers share it.
    if (!tasks.empty()) {
        // Takes index 0, so the workers go on from 1. If it fails, `failed` is already set and
        // they return at once.
        run(tasks[next++]);
    }
    {
        // No more workers than tasks: 8 threads for 3 tasks make 3. The inner max keeps the upper
        // bound at 1 without tasks, as std::clamp needs it no lower than the lower bound.
        const int workers = std::clamp(threads, 1, std::max(static_cast<int>(tasks.size()), 1));
        std::vector<std::jthread> pool;
        // Starts at 1 because the calling thread is a worker too.
        for (int t = 1; t < workers; ++t) {
            pool.emplace_back(work);
        }
        work();
    }
    // The pool's jthreads were joined at the end of the block above, so `failure` can be read
    // without the lock.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return results;
}

std::string Table(const std::vector<TuningLevel>& levels, const PlayResults& results) {
    constexpr std::size_t kNameWidth = 44;
    std::string table = PadRight("level", kNameWidth);
    for (const Player& player : Players()) {
        table += fmt::format(" {:>8}", player.name);
    }
    table += fmt::format(" {:>8}\n", "moves");
    for (std::size_t level = 0; level < levels.size(); ++level) {
        table += PadRight(levels[level].name, kNameWidth);
        for (std::size_t player = 0; player < kPlayers; ++player) {
            // Seven characters and the percent sign fill the eight of the heading.
            table += fmt::format(" {:>7.1f}%", 100 * results.WinRate(level, player));
        }
        // Player 0 is the greedy one; a level it never won shows 0.0.
        table += fmt::format(" {:>8.1f}\n", results.MovesToWin(level, 0));
    }
    return table;
}

}  // namespace tuning
