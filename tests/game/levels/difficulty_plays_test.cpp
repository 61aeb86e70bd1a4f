/*
 * Checks the tool that plays levels with several automatic players and reports how often they win.
 * PlayAll returns one flat list of outcomes, ordered by level, then player, then play, which At
 * and WinRate look up and from which Table and WriteWinRateChart build their output. The tests
 * compare PlayAll with plays made one at a time, and feed hand-made results to the table and the
 * chart so that the expected figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/text_resources.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info_parser.h"
#include "tests/support/host_test_support.h"
#include "tools/tuning/difficulty_plays.h"
#include "tools/tuning/win_rate_chart.h"

namespace {

using tuning::PlayOutcome;
using tuning::PlayResults;
using tuning::TuningLevel;

// The name serves as both resource name and label. The text is parsed at rate 1, which takes the
// second value of each a;b pair.
TuningLevel Shipped(const std::string& name) {
    const engine::TextResources resources(BLOMP_DEFAULT_RESOURCES_DIR);
    return {name, name, "campaign",
            game::LevelInfoParser::ParseLevelInfo({name, resources.Load("Levels/" + name).value()}, 1)};
}

// Results as if played: each level's outcomes by player, then by play.
PlayResults Results(int plays, const std::vector<std::vector<std::vector<PlayOutcome>>>& byLevel) {
    PlayResults results;
    results.plays = plays;
    for (const auto& players : byLevel) {
        // Flattens the nested lists into the order that At looks up. With three players and two
        // plays, level 1, player 2, play 1 lands at (1 * 3 + 2) * 2 + 1 = 11. The innermost lists
        // must hold exactly the given number of plays, or later entries shift.
        for (const auto& outcomes : players) {
            results.outcomes.insert(results.outcomes.end(), outcomes.begin(), outcomes.end());
        }
    }
    return results;
}

TEST(DifficultyPlaysTest, EveryShippedLevelIsPlayedInItsGroup) {
    const engine::TextResources resources(BLOMP_DEFAULT_RESOURCES_DIR);
    const auto levels = tuning::ShippedLevels(resources);
    const game::LevelGameConfig config;
    std::map<std::string, std::size_t> groups;
    std::set<std::string> names;
    for (const auto& level : levels) {
        ++groups[level.group];
        names.insert(level.name);
        EXPECT_GT(level.level.FieldWidth, 0) << level.name;
    }
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), levels.size());
    // Comparing whole maps also catches a group that is not listed here.
    EXPECT_EQ(groups, (std::map<std::string, std::size_t>{
                          {"campaign", game::ShippedLevelsConfig().levels.size()},
                          {"endless", game::ShippedInfiniteLevelsConfig().levels.size()},
                          {"challenge", config.challengeEventConfig.levels.size()},
                          {"challenge, endless", config.challengeEventConfig.levelsInf.size()}}));
    // Each group in one run, in the order the game meets them.
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front().name, game::ShippedLevelsConfig().levels.front());
    EXPECT_EQ(levels.back().group, "challenge, endless");
    // Counts the stretches of equal group names. Groups A, A, B, A would make three stretches for
    // two groups, so equality means that no group is split.
    std::size_t runs = 1;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        runs += levels[i].group != levels[i - 1].group ? 1 : 0;
    }
    EXPECT_EQ(runs, groups.size());
}

TEST(DifficultyPlaysTest, APlayDependsOnItsLevelPlayerAndNumberAloneWhateverTheThreads) {
    const std::vector<TuningLevel> levels = {Shipped("Level 2"), Shipped("Level 4")};
    // Two plays cover play 0, which leaves the level's seeds as they are, and play 1, which moves
    // them.
    constexpr int kPlays = 2;
    const PlayResults one = tuning::PlayAll(levels, kPlays, 1);
    const PlayResults several = tuning::PlayAll(levels, kPlays, 4);
    ASSERT_EQ(one.outcomes.size(), levels.size() * tuning::kPlayers * kPlays);
    // The vectors are compared in order, so an outcome's place must not depend on which thread
    // finishes first.
    EXPECT_EQ(several.outcomes, one.outcomes);
    // The same as each play made alone, with its own seeds.
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::size_t player = 0; player < tuning::kPlayers; ++player) {
            for (int play = 0; play < kPlays; ++play) {
                // A copy, so that the seed set for this play does not stay in the player's
                // options.
                test::PlayOptions options = tuning::Players()[player].options;
                // The play number has two uses: it seeds the bot and it shifts the seeds of the
                // level.
                options.botSeed = static_cast<unsigned>(play);
                const auto alone =
                    test::PlayLevel(tuning::SeededForPlay(levels[level].level, options.botSeed), options);
                EXPECT_EQ(one.At(level, player, play), (PlayOutcome{alone.won, alone.moves}))
                    << levels[level].name << ", " << tuning::Players()[player].name << ", play " << play;
            }
        }
    }
}

TEST(DifficultyPlaysTest, PlayZeroIsTheShippedLevelAndLaterPlaysMoveItsFillAndTraySeeds) {
    game::LevelInfo level = Shipped("Level 3").level;
    EXPECT_EQ(tuning::SeededForPlay(level, 0), level);
    // Starting at the largest value makes the shift wrap: one step leads to the smallest value and
    // four more to min + 4. Signed overflow is undefined in C++, so the addition has to be done in
    // a way that defines the wrap.
    level.Seed = std::numeric_limits<std::int32_t>::max();
    level.BoardFillSeed = 7;
    const game::LevelInfo fifth = tuning::SeededForPlay(level, 5);
    EXPECT_EQ(fifth.Seed, std::numeric_limits<std::int32_t>::min() + 4);
    EXPECT_EQ(fifth.BoardFillSeed, 12);
    // With both seeds put back the level must equal its source, which shows that no other compared
    // field was touched.
    game::LevelInfo rest = fifth;
    rest.Seed = level.Seed;
    rest.BoardFillSeed = level.BoardFillSeed;
    EXPECT_EQ(rest, level);
}

TEST(DifficultyPlaysTest, TheTableHasARowALevelWithEachPlayersShareAndTheGreedyMovesToAWin) {
    // The escape takes exactly four hex digits, so the 1 after it is a separate character of the
    // name.
    const std::vector<TuningLevel> levels = {{"Level 7", "7", "campaign", {}},
                                             {"Clearing Levels/Level \u04211", "\u04211", "challenge", {}}};
    // Outcomes are listed as greedy, careful, casual. The moves column averages the greedy
    // player's wins: (10 + 21) / 2 = 15.5 for the first level. In the second level the loss after
    // 5 moves is left out, which gives 40.0.
    const PlayResults results =
        Results(2, {{{{true, 10}, {true, 21}}, {{true, 30}, {false, 400}}, {{false, 9}, {false, 9}}},
                    {{{false, 5}, {true, 40}}, {{false, 5}, {false, 5}}, {{true, 1}, {true, 2}}}});
    EXPECT_EQ(tuning::Table(levels, results),
              "level                                          greedy  careful   casual    moves\n"
              "Level 7                                        100.0%    50.0%     0.0%     15.5\n"
              "Clearing Levels/Level \u04211                        50.0%     0.0%   100.0%     40.0\n");
}

// Lets unique_ptr release surfaces through SDL, which allocated them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

TEST(DifficultyPlaysTest, TheChartPutsEachPlayersRateAtItsHeightInItsColour) {
    const std::vector<TuningLevel> levels = {{"Level 1", "1", "campaign", {}},
                                             {"Level 2", "2", "campaign", {}},
                                             {"Endless 1", "E1", "endless", {}}};
    // The players win 100%, 50% and 0%, which gives three separate heights, so one player's point
    // does not cover another's.
    const std::vector<std::vector<PlayOutcome>> rates = {
        {{true, 1}, {true, 1}}, {{true, 1}, {false, 1}}, {{false, 1}, {false, 1}}};
    const PlayResults results = Results(2, {rates, rates, rates});
    const host_test::TempDir dir;
    ASSERT_TRUE(tuning::WriteWinRateChart(dir / "chart.png", levels, results));

    std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load((dir / "chart.png").c_str()));
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG may have another pixel layout. After the conversion four bytes in the order
    // red, green, blue, alpha make up a pixel, which the offsets below rely on.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> image(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(image->w, tuning::kChartSize.width);
    ASSERT_EQ(image->h, tuning::kChartSize.height);
    const tuning::ChartLayout layout(tuning::kChartSize, levels.size());
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::size_t player = 0; player < tuning::kPlayers; ++player) {
            const engine::Vector2 at = layout.Point(level, results.WinRate(level, player));
            // The layout measures y from the bottom but image rows start at the top, so y = 0
            // reads row h - 1. Rows are stepped by pitch, in bytes, because a surface may pad its
            // rows.
            const auto* pixel = static_cast<const std::uint8_t*>(image->pixels) +
                                (image->h - 1 - static_cast<int>(at.y)) * image->pitch +
                                static_cast<int>(at.x) * 4;
            const engine::Color color = tuning::PlayerColor(player);
            EXPECT_NEAR(pixel[0], color.r * 255, 3) << "level " << level << ", player " << player;
            EXPECT_NEAR(pixel[1], color.g * 255, 3) << "level " << level << ", player " << player;
            EXPECT_NEAR(pixel[2], color.b * 255, 3) << "level " << level << ", player " << player;
        }
    }
}

}  // namespace
