/*
 * Checks the level files that ship with the game against the code and configs that use them. The
 * tests find the files on disk, parse them at several complexity rates, compare their names with
 * the built-in level lists, and confirm that the set as a whole uses the level format's features.
 * Further tests check the first level against the tutorial, let an automatic player win the
 * levels, and compare the shipped remote config with the built-in defaults. Adding, renaming or
 * editing a level file can therefore fail a test here without any code change.
 */
#include <gtest/gtest.h>

#include "game/state/designer_settings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/text_resources.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/level_producer.h"
#include "tests/game/levels/board_test_support.h"
#include "tests/game/levels/levels_test_support.h"
#include "tests/support/level_playthrough.h"

namespace {

using game::CellType;
using game::LevelInfo;
using game::LevelProducer;

const engine::TextResources& Resources() {
    // Built on first use and kept until the program ends, so a pointer to it, such as the one
    // given to the level producer below, stays valid.
    static const engine::TextResources resources(BLOMP_DEFAULT_RESOURCES_DIR);
    return resources;
}

// Every level file the game ships, by resource path.
std::vector<std::string> ShippedLevelPaths() {
    std::vector<std::string> paths;
    const std::filesystem::path root(BLOMP_DEFAULT_RESOURCES_DIR);
    for (const char* folder : {"Levels", "InfiniteLevels"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".txt") {
                // Turns a file on disk into a resource path: Levels/a.txt under the root becomes
                // Levels/a. The generic form uses forward slashes on every platform, which the
                // resource names need.
                auto relative =
                    std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
                paths.push_back(relative);
            }
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the order of checks and failures
    // the same on every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

LevelInfo ParseShipped(const std::string& path, float rate) {
    const auto text = Resources().Load(path);
    if (!text) {
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // recorded here and the caller goes on with a default level.
        ADD_FAILURE() << "missing " << path;
        return {};
    }
    return game::LevelInfoParser::ParseLevelInfo({LevelProducer::ResourceName(path), *text}, rate);
}

std::vector<std::string> Prefixed(std::string_view folder, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const auto& name : names) {
        paths.push_back(std::string(folder) + name);
    }
    return paths;
}

TEST(ShippedLevelsTest, EveryFileParsesAtEveryComplexityWithoutAnError) {
    const auto paths = ShippedLevelPaths();
    // A lower limit, so new levels need no edit here, while an empty or half-copied resource
    // folder cannot pass by giving the loop nothing to check.
    EXPECT_GE(paths.size(), 40u + 10u + 24u);
    for (const auto& path : paths) {
        for (const float rate : {0.0f, 0.5f, 1.0f}) {
            // A new capture for each parse ties logged errors to one path and one rate.
            test::LogCapture log;
            try {
                ParseShipped(path, rate);
            } catch (const game::LevelParseError& error) {
                // Catching the exception here lets the remaining files and rates be checked in the
                // same run.
                ADD_FAILURE() << path << " at " << rate << ": " << error.what();
            }
            EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << path << " at " << rate;
        }
    }
}

TEST(ShippedLevelsTest, TheDefaultConfigNamesExactlyTheShippedFiles) {
    const auto& campaign = game::ShippedLevelsConfig().levels;
    const auto& endless = game::ShippedInfiniteLevelsConfig();
    const game::LevelGameConfig config;
    EXPECT_GE(campaign.size(), 40u);
    EXPECT_GE(endless.levels.size(), 10u);
    EXPECT_FALSE(endless.cycledComplexities.empty());
    // The lobby opens within the campaign, and logic tiles start at a campaign level.
    EXPECT_LE(config.lobbyUnlockedFromLevel, static_cast<int>(campaign.size()));
    EXPECT_LT(config.logicTilesSpawnFromLevelIndex, static_cast<int>(campaign.size()));

    const auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    // Both sides are full lists, so the check works in both directions: a file missing from the
    // config fails, and so does a configured name without a file. It also relies on List leaving
    // out subfolders, since the challenge levels lie below Levels.
    EXPECT_EQ(sorted(Prefixed("Levels/", campaign)), Resources().List("Levels"));
    EXPECT_EQ(sorted(Prefixed("InfiniteLevels/", endless.levels)), Resources().List("InfiniteLevels"));
    const auto& challenge = config.challengeEventConfig;
    std::vector<std::string> challengeFiles = Resources().List("Levels/Clearing Levels");
    const auto infinite = Resources().List("Levels/Clearing Levels/Infinite");
    // The challenge files sit in a folder and its Infinite subfolder. Both listings are joined,
    // and so are both configured name lists, before the two sides are sorted and compared.
    challengeFiles.insert(challengeFiles.end(), infinite.begin(), infinite.end());
    std::vector<std::string> named = Prefixed("Levels/", challenge.levels);
    const auto namedInf = Prefixed("Levels/", challenge.levelsInf);
    named.insert(named.end(), namedInf.begin(), namedInf.end());
    EXPECT_EQ(sorted(named), sorted(challengeFiles));

    // Endless files are recoloured: each needs a colour per target.
    for (const auto& name : endless.levels) {
        for (const float rate : {0.0f, 1.0f}) {
            const LevelInfo info = ParseShipped("InfiniteLevels/" + name, rate);
            EXPECT_LE(static_cast<int>(info.TargetsInfo.GetTargets().size()), info.MaxColors) << name;
        }
    }
}

// Reads each file twice: once as raw text, for section headers and setting names, and once through
// the parser, for the resulting cells. The findings of all files are merged and checked only at
// the end, so one file using a feature is enough.
TEST(ShippedLevelsTest, EveryCellTypeAndSectionIsUsedSomewhere) {
    std::set<std::string> headers;
    std::set<CellType> cells;
    std::set<std::string> settings;
    bool namedCell = false;
    bool unnamedForcedFree = false;
    bool interpolated = false;
    for (const auto& path : ShippedLevelPaths()) {
        const std::string text = *Resources().Load(path);
        std::string section;
        std::size_t start = 0;
        while (start < text.size()) {
            // The last line may lack a newline. The search then returns npos, which the minimum
            // turns into the text size, and the next start lies past the end and stops the loop.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            if (line.starts_with('#')) {
                section = line;
                headers.insert(line);
            } else if (section == "#Settings") {
                // Keeps the name before the equals sign. A line without one is stored whole, and a
                // blank line would be stored as an empty name, so either inside this section
                // breaks the exact comparison below.
                settings.insert(line.substr(0, line.find('=')));
            }
            interpolated |= line.find(';') != std::string::npos;
        }
        const LevelInfo info = ParseShipped(path, 1);
        for (const auto& row : info.Vevor) {
            for (const auto& cell : row) {
                cells.insert(cell.Type);
            }
        }
        namedCell |= !info.CellIds.empty();
        // Comparing the sizes is enough: with more forced free cells than ids, at least one of
        // those cells has no id.
        unnamedForcedFree |= info.ForcedFreeCells.size() > info.CellIds.size();
    }
    // These are exact matches, so a header, cell type or setting that is new to the files, or no
    // longer used by any of them, has to be changed here too.
    EXPECT_EQ(headers.size(), 14u);
    EXPECT_EQ(cells, (std::set<CellType>{CellType::Free, CellType::Empty, CellType::Frozen, CellType::Locked,
                                         CellType::Rewarded, CellType::Chained}));
    EXPECT_EQ(settings, (std::set<std::string>{"RewardedTilesMaxCount", "PickupSlots", "MaxColors", "Seed",
                                               "RocketAdditionalSeed", "InfiniteCycleTargetRate",
                                               "DoubleFigureSpawnRate", "RocketOnStartChance",
                                               "RocketOnTileChance", "Hardcore", "SuperHard"}));
    EXPECT_TRUE(namedCell);
    EXPECT_TRUE(unnamedForcedFree);
    EXPECT_TRUE(interpolated);
}

TEST(ShippedLevelsTest, TheFirstLevelSuitsTheFirstMoveTutorial) {
    // The tutorial guides the first drop to (1, 2) and a second to (1, 1).
    const LevelInfo level = ParseShipped("Levels/" + game::ShippedLevelsConfig().levels.front(), 1);
    // Stops the test when there are fewer than two figures, because the first two are read by
    // index further down.
    ASSERT_GE(level.ForcedTiles.size(), 2u);
    EXPECT_EQ(level.BoardFillRate, 0);
    for (const game::GridPos cell : {game::GridPos{1, 2}, game::GridPos{1, 1}}) {
        // Rows come first in this grid: the position (1, 2) is read as row 2, column 1.
        EXPECT_EQ(level.Vevor[cell.y][cell.x].Type, CellType::Free);
        EXPECT_FALSE(level.BoardTiles.contains(cell));
    }
    // Tries a figure at a cell without placing it. Each neighbour is looked up on the starting
    // board and missing ones are skipped, so positions past the edge need no special case. One
    // touching neighbour is enough.
    const auto touches = [&](const game::TileLayout& tile, game::GridPos at) {
        for (const game::GridPos d : game::AllDirections) {
            const auto neighbour = level.BoardTiles.find(at + d);
            if (neighbour != level.BoardTiles.end() && test::Touch(tile, neighbour->second, d)) {
                return true;
            }
        }
        return false;
    };
    // Either of the first two figures merges at the first cell; the second at the second cell,
    // once the first merge has cleared the tiles beside (1, 2).
    EXPECT_TRUE(touches(level.ForcedTiles[0], {1, 2}));
    EXPECT_TRUE(touches(level.ForcedTiles[1], {1, 2}));
    EXPECT_TRUE(touches(level.ForcedTiles[1], {1, 1}));
    // The starting board holds no ready merge.
    for (const auto& [at, tile] : level.BoardTiles) {
        for (const game::GridPos d : game::AllDirections) {
            const auto other = level.BoardTiles.find(at + d);
            EXPECT_FALSE(other != level.BoardTiles.end() && test::Touch(tile, other->second, d));
        }
    }
}

// Moves the stand-in player needs to win, or -1.
int MovesToWin(const LevelInfo& level, unsigned seed) {
    test::PlayOptions options;
    options.botSeed = seed;
    const auto result = test::PlayLevel(level, options);
    // The -1 for a loss lets callers use a single check for more than zero moves, which also
    // rejects a level that is won before any move.
    return result.won ? result.moves : -1;
}

TEST(ShippedLevelsTest, SensiblePlayWinsEveryLevelOnARisingCurve) {
    std::vector<int> campaignMoves;
    for (const auto& name : game::ShippedLevelsConfig().levels) {
        const int moves = MovesToWin(ParseShipped("Levels/" + name, 1), 1);
        EXPECT_GT(moves, 0) << name;
        campaignMoves.push_back(moves);
    }
    // Longer levels as the campaign goes on, decade by decade.
    std::vector<double> decades;
    // Only full groups of ten are averaged. With 43 levels the groups start at 0, 10, 20 and 30,
    // and the last three levels are checked for a win but left out of the curve.
    for (std::size_t start = 0; start + 10 <= campaignMoves.size(); start += 10) {
        // The 0.0 start value makes the sum a double, so the division by ten keeps the fraction:
        // 125 moves give 12.5, not 12.
        decades.push_back(std::accumulate(campaignMoves.begin() + static_cast<std::ptrdiff_t>(start),
                                          campaignMoves.begin() + static_cast<std::ptrdiff_t>(start + 10),
                                          0.0) /
                          10);
    }
    // Equal neighbouring averages still pass; only a drop from one group to the next fails.
    EXPECT_TRUE(std::is_sorted(decades.begin(), decades.end()))
        << fmt::format("{}", fmt::join(decades, ", "));

    const game::LevelGameConfig config;
    for (const auto& name : config.challengeEventConfig.levels) {
        EXPECT_GT(MovesToWin(ParseShipped("Levels/" + name, 1), 1), 0) << name;
    }
    for (const auto& name : config.challengeEventConfig.levelsInf) {
        EXPECT_GT(MovesToWin(ParseShipped("Levels/" + name, 1), 1), 0) << name;
    }

    // The endless cycle as the producer makes it: one full pass, then the first cycled levels.
    game::LevelProducerSources sources;
    sources.resources = &Resources();
    sources.campaignLevels = game::ShippedLevelsConfig().levels;
    sources.infiniteLevelsConfig = game::ShippedInfiniteLevelsConfig();
    const LevelProducer producer(sources);
    // The fixed count goes past one full pass only while the endless list has fewer than 18
    // levels. A longer list needs a larger bound to reach the cycled ones.
    for (int e = 0; e < 18; ++e) {
        std::string name;
        const LevelInfo level = producer.CreateInfiniteLevelAndSetupLevelName(e, name);
        EXPECT_GT(MovesToWin(level, 1), 0) << "endless " << e << " " << name;
    }
}

}  // namespace

namespace {

TEST(ShippedLevelsTest, TheShippedRemoteConfigAgreesWithTheShippedLevels) {
    // The version macro is joined to the name as a string literal, so the resource looked up
    // changes with the build's version, and a new version needs a config file of that name.
    const auto text = Resources().Load("GameConfig_blomp-vevor_" BLOMP_VERSION);
    ASSERT_TRUE(text.has_value());
    const auto document = engine::Json::parse(*text);
    const auto config = engine::ReadJson<game::ZarnKitGameConfig>(document.at("game_config"), "game_config");
    EXPECT_EQ(config.levelsConfig.levels, game::ShippedLevelsConfig().levels);
    EXPECT_EQ(config.infiniteLevelsConfig.levels, game::ShippedInfiniteLevelsConfig().levels);
    // Compares the number of complexities, not their values.
    EXPECT_EQ(config.infiniteLevelsConfig.cycledComplexities.size(),
              game::ShippedInfiniteLevelsConfig().cycledComplexities.size());
    EXPECT_EQ(config.lobbyUnlockedFromLevel, game::LevelGameConfig{}.lobbyUnlockedFromLevel);
    EXPECT_LE(config.lobbyUnlockedFromLevel, static_cast<int>(config.levelsConfig.levels.size()));

    // One set of loss tolerances: the remote config's, its designer asset and the level code's
    // fallback.
    const auto asset = engine::ParseJson<game::LevelToleranceSettingsScriptable>(
        Resources().Load("Settings/LevelToleranceSettings").value_or(""), "LevelToleranceSettings");
    ASSERT_TRUE(asset.has_value());
    for (const game::LevelToleranceConfig* other : {&asset->config, &game::ShippedLevelToleranceConfig()}) {
        // Comparing the written JSON covers each field the writer puts out without naming the
        // fields here. The remote config is the reference for both other copies.
        EXPECT_EQ(engine::WriteJson(*other), engine::WriteJson(config.levelToleranceConfig));
    }
}

}  // namespace
