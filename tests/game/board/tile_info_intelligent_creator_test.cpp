/*
 * Checks the helper that, when exactly two cells are free, offers a tile able to merge with a
 * neighbour of one of them. TryCreate goes through the cooldown, the count of free cells and the
 * random chances before it builds a tile from the colours that face the chosen cell. The random
 * source is scripted: values feed the chance draws and ranges feed the picks, so a test decides
 * each outcome. Later tests call CreateGoodTile directly to cover the colouring without the checks
 * before it.
 */
#include "game/board/tile_info_intelligent_creator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/board/board_setup.h"
#include "tests/game/board/board_test_support.h"
#include "tests/game/levels/levels_test_support.h"

namespace {

using game::BoardEntity;
using game::GoodTileSettings;
using game::LevelInfo;
using game::TileInfoIntelligentCreator;
using game::TileLayout;
using ResultType = TileInfoIntelligentCreator::ResultType;

// The chance of 1 lets each draw pass and logic tiles are off, which leaves the cooldown and the
// board to decide.
GoodTileSettings Always(int cooldown = 3) {
    return {cooldown, 1.0f, 0.1f, false};
}

// A board from a level text with its fixed tiles placed.
class GoodTileTest : public ::testing::Test {
  protected:
    void Build(std::string_view text) {
        level_ = test::Parse(text);
        // The cells must exist before the fixed tiles can be placed on them, so this order
        // matters.
        board_.PrepareForLevel(level_);
        game::PlaceBoardTilesAndCovers(board_, level_);
    }

    // The creators built in the tests work on these members, which outlive them because the
    // creators are locals of the test body.
    LevelInfo level_;
    BoardEntity board_;
    test::ScriptedRandom random_;
};

TEST_F(GoodTileTest, TwoFreeCellsGiveATileThatMergesWithItsNeighbour) {
    // Free cells (0, 0) and (2, 0); the first is chosen.
    Build("#Board\n0_1,0_2,0_3\n0,0_4,0\n#BoardTiles\n1\n2\n\n2\n1,3\n\n3\n4\n\n4\n3\n1\n#Targets\n0=1\n");
    TileInfoIntelligentCreator creator(board_, level_, Always(), random_);
    random_.values = {0.9f};  // the chance (1.0 lets everything through)
    random_.ranges = {0, 1};  // first free cell, then b = 1
    const auto result = creator.TryCreate();
    ASSERT_EQ(result.ResultType, ResultType::MovableTileInfo);
    ASSERT_TRUE(result.MovableTileInfo.has_value());
    // At (0, 0): above [[2]] gives TL = 2; right [[1], [3]] gives BR = 1 and TR = 3.
    const TileLayout tile = result.MovableTileInfo->FirstTile();
    EXPECT_TRUE(game::IsSupportedTileLayout(tile));
    // A merge with either neighbour is enough; the right one is met along {1, 0} and the upper one
    // along {0, 1}.
    EXPECT_TRUE(test::Touch(tile, {{1}, {3}}, {1, 0}) || test::Touch(tile, {{2}}, {0, 1}))
        << test::LayoutText(tile);
}

// A success starts the cooldown at 3, and each further call takes one off: it refuses at 2 and 1
// and checks the board again at 0.
TEST_F(GoodTileTest, OnlyExactlyTwoFreeCellsAndTheCooldownBetween) {
    Build("#Board\n0_1,0,0\n#BoardTiles\n1\n2\n#Targets\n0=1\n");
    TileInfoIntelligentCreator creator(board_, level_, Always(3), random_);
    EXPECT_EQ(creator.TryCreate().ResultType, ResultType::MovableTileInfo);
    EXPECT_EQ(creator.Cooldown(), 3);
    // The next two calls return nothing whatever the board; the third checks again.
    EXPECT_EQ(creator.TryCreate().ResultType, ResultType::None);
    EXPECT_EQ(creator.TryCreate().ResultType, ResultType::None);
    EXPECT_EQ(creator.TryCreate().ResultType, ResultType::MovableTileInfo);

    BoardEntity three;
    LevelInfo open = test::Parse("#Board\n0_1,0,0,0\n#BoardTiles\n1\n2\n#Targets\n0=1\n");
    three.PrepareForLevel(open);
    game::PlaceBoardTilesAndCovers(three, open);
    TileInfoIntelligentCreator none(three, open, Always(3), random_);
    EXPECT_EQ(none.TryCreate().ResultType, ResultType::None);
    // A refusal caused by the board does not start the cooldown, so the next call may look again.
    EXPECT_EQ(none.Cooldown(), 0);
}

TEST_F(GoodTileTest, TheChanceAndTheLogicTileHelp) {
    Build("#Board\n0_1,0,0\n#BoardTiles\n1\n2\n#Targets\n0=1\n");
    {
        TileInfoIntelligentCreator creator(board_, level_, {1, 0.5f, 0.3f, false}, random_);
        random_.values = {0.6f};
        EXPECT_EQ(creator.TryCreate().ResultType, ResultType::None);
        EXPECT_EQ(random_.valueCalls, 1);  // logic tiles off: their chance is never drawn
    }
    {
        TileInfoIntelligentCreator creator(board_, level_, {1, 0.5f, 0.3f, true}, random_);
        random_.values = {0.4f, 0.2f};
        EXPECT_EQ(creator.TryCreate().ResultType, ResultType::LogicTile);
        random_.values = {0.4f, 0.35f};
        EXPECT_EQ(creator.TryCreate().ResultType, ResultType::MovableTileInfo);
    }
}

TEST_F(GoodTileTest, QuarterColoursFollowTheNeighbours) {
    Build("#Board\n0,0,0\n#Targets\n0=1\n");
    // Each tile is created on cell (0, 0); only the direction handed along says which side of the
    // new tile it counts for.
    const auto adjacent = [&](TileLayout layout, game::GridPos direction) {
        auto& tile = board_.CreateTile(*board_.TryGetCell(0, 0));
        tile.Init(layout);
        return TileInfoIntelligentCreator::AdjacentTileInfo{&tile, direction};
    };
    TileInfoIntelligentCreator creator(board_, level_, Always(1), random_);
    // Left neighbour [[a], [b]] (a = 1 below, b = 2 above): BL = a, TL = b.
    const auto left = adjacent({{1}, {2}}, {-1, 0});
    std::set<std::string> fromLeft;
    // The two scripted numbers take four combinations of 0 and 1, each set four times over the 16
    // rounds.
    for (int i = 0; i < 16; ++i) {
        random_.values = {static_cast<float>(i % 2)};
        random_.ranges = {(i / 2) % 2};
        fromLeft.insert(test::LayoutText(*creator.CreateGoodTile({left})));
    }
    EXPECT_EQ(fromLeft, (std::set<std::string>{"1", "2", "1/2"}));

    // A left [[a]] and a lower [[a]]: a second a would repeat it, so only one quarter is coloured.
    const auto lowA = adjacent({{1}}, {0, -1});
    const auto leftA = adjacent({{1}}, {-1, 0});
    EXPECT_EQ(*creator.CreateGoodTile({lowA, leftA}), (TileLayout{{1}}));
}

// The board has three cells. Only if the queued tile makes its cell count as taken are exactly two
// left free, and its colour 3 must then reach the new tile.
TEST_F(GoodTileTest, AQueuedNeighbourCountsLikeAFilledOne) {
    Build("#Board\n0,0,0\n#Targets\n0=1\n");
    auto& cell = *board_.TryGetCell(1, 0);
    auto& tile = board_.CreateTile(cell);
    tile.Init({{3}});
    cell.GetState().SetQueued(tile);
    TileInfoIntelligentCreator creator(board_, level_, Always(1), random_);
    const auto result = creator.TryCreate();
    ASSERT_EQ(result.ResultType, ResultType::MovableTileInfo);
    EXPECT_EQ(result.MovableTileInfo->FirstTile(), (TileLayout{{3}}));
}

// Tries the 15 non-empty choices of coloured quarters with 64 scripts each. The low four bits of
// draw become chance values and the upper two the picks: 37 is 100101 in binary and gives the
// values 1, 0, 1, 0 and the pick 2 twice.
TEST(GoodTileShapesTest, EveryCombinationOfQuartersGivesAValidMergingTile) {
    // Colours 1 (BL), 2 (TL), 3 (TR), 4 (BR); -1 leaves a quarter out.
    test::ScriptedRandom random;
    for (int mask = 1; mask < 16; ++mask) {
        const int bl = (mask & 1) != 0 ? 1 : -1;
        const int tl = (mask & 2) != 0 ? 2 : -1;
        const int tr = (mask & 4) != 0 ? 3 : -1;
        const int br = (mask & 8) != 0 ? 4 : -1;
        for (int draw = 0; draw < 64; ++draw) {
            random.values.clear();
            random.ranges.clear();
            for (int bit = 0; bit < 4; ++bit) {
                random.values.push_back(static_cast<float>((draw >> bit) & 1));
            }
            random.ranges = {(draw >> 4) % 4, (draw >> 4) % 4};
            const auto tile = TileInfoIntelligentCreator::CreateGoodTile(bl, tl, tr, br, random);
            ASSERT_TRUE(tile.has_value());
            ASSERT_TRUE(game::IsSupportedTileLayout(*tile)) << mask << " " << test::LayoutText(*tile);
            // Every colour used is one of the coloured quarters.
            for (const auto& row : *tile) {
                for (const int id : row) {
                    EXPECT_TRUE(id == bl || id == tl || id == tr || id == br) << mask;
                }
            }
        }
    }
    // Started after the loop, so the list compared below holds just the error of the call without
    // any colour.
    test::LogCapture log;
    EXPECT_FALSE(TileInfoIntelligentCreator::CreateGoodTile(-1, -1, -1, -1, random).has_value());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Invalid case for good tile"}));
}

}  // namespace
