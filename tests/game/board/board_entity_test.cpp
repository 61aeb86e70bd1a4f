/*
 * Checks how tiles are divided into parts, how a parsed level becomes a grid of cells, and how
 * fixed tiles and covers are put on it. Board tests parse a short level text, call PrepareForLevel
 * to create the cells, and only then place tiles and covers. The last text line of a board is row
 * y = 0, and tile layouts also list their bottom row first.
 */
#include "game/board/board_entity.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/board/board_setup.h"
#include "game/board/tile_entity.h"
#include "game/levels/level_info_parser.h"

namespace {

using game::BlompEntity;
using game::BoardEntity;
using game::CellType;
using game::GridPos;
using game::LevelInfo;
using game::TileEntity;

LevelInfo Level(std::string_view text) {
    return game::LevelInfoParser::ParseLevelInfo({"Board", text}, 1);
}

// Plain values of one part, so that whole tiles compare in a single expectation. Width and height
// are fractions of the tile; 0.5 and 1 are exact as floats, so the exact comparison is sound.
struct PartShape {
    int id;
    int x;
    int y;
    float w;
    float h;
    bool operator==(const PartShape&) const = default;
};

// Keeps the row structure of GetBlomps, so a part that spans two rows appears twice. It also
// checks on the way that each part points back to its tile.
std::vector<std::vector<PartShape>> Shapes(const TileEntity& tile) {
    std::vector<std::vector<PartShape>> rows;
    for (const auto& row : tile.GetBlomps()) {
        auto& shapes = rows.emplace_back();
        for (const BlompEntity* part : row) {
            shapes.push_back(
                {part->GetId(), part->GetXIndex(), part->GetYIndex(), part->GetWidth(), part->GetHeight()});
            EXPECT_EQ(part->GetTile(), &tile);
        }
    }
    return rows;
}

TEST(TileEntityTest, InitBuildsOnePartPerColourListedInEveryRowItSpans) {
    TileEntity column;
    // Colour 1 fills the left slot of both rows and becomes one part of full height. With 2 and 3
    // on the right that makes three unique parts in four listings.
    column.Init({{1, 2}, {1, 3}});
    EXPECT_EQ(Shapes(column),
              (std::vector<std::vector<PartShape>>{{{1, 0, 0, 0.5f, 1}, {2, 1, 0, 0.5f, 0.5f}},
                                                   {{1, 0, 0, 0.5f, 1}, {3, 1, 1, 0.5f, 0.5f}}}));
    EXPECT_EQ(column.GetUniqueBlomps().size(), 3u);

    // A full-width part is listed once in its row.
    TileEntity wide;
    wide.Init({{4, 4}, {5, 6}});
    EXPECT_EQ(Shapes(wide), (std::vector<std::vector<PartShape>>{
                                {{4, 0, 0, 1, 0.5f}}, {{5, 0, 1, 0.5f, 0.5f}, {6, 1, 1, 0.5f, 0.5f}}}));

    TileEntity whole;
    whole.Init({{7}});
    EXPECT_TRUE(whole.IsSingleBlomp());
    EXPECT_EQ(Shapes(whole), (std::vector<std::vector<PartShape>>{{{7, 0, 0, 1, 1}}}));
    // The layout is the reduced form: the row given as 4, 4 comes back as a single 4.
    EXPECT_EQ(wide.ToLayout(), (game::TileLayout{{4}, {5, 6}}));
}

TEST(BoardEntityTest, CellsSitAtTheirGridPositions) {
    LevelInfo level = Level("#Board\n0,-,0\n1_0,0,2_3\n#Targets\n0=1\n");
    BoardEntity board;
    board.PrepareForLevel(level);
    EXPECT_EQ(board.GetFieldWidth(), 3);
    EXPECT_EQ(board.GetFieldHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            ASSERT_NE(board.TryGetCell(x, y), nullptr);
            EXPECT_EQ(board.TryGetCell(x, y)->GetPosition(), (GridPos{x, y}));
            // The nested vectors are indexed row first, whereas TryGetCell takes x first.
            EXPECT_EQ(board.GetCells()[y][x].get(), board.TryGetCell(x, y));
        }
    }
    // The dash stands in the first text line, which is y = 1 on this two-row board.
    EXPECT_TRUE(board.TryGetCell(1, 1)->GetState().IsEmpty());
    EXPECT_TRUE(board.TryGetCell(0, 0)->GetState().IsFree());  // covers come with the level set-up
    // One position past each of the four sides; the lookup answers null for them instead of
    // failing.
    for (const GridPos outside : {GridPos{-1, 0}, GridPos{3, 0}, GridPos{0, 2}, GridPos{0, -1}}) {
        EXPECT_EQ(board.TryGetCell(outside), nullptr);
    }
}

TEST(BoardEntityTest, RewardedCellsAreTrimmedFromTheSeed) {
    const std::string text = "#Board\n3,3,3,3,3\n#Targets\n0=1\n#Settings\nRewardedTilesMaxCount=2\nSeed=";
    const auto rewardedColumns = [&](int seed) {
        LevelInfo level = Level(text + std::to_string(seed) + "\n");
        BoardEntity board;
        board.PrepareForLevel(level);
        std::vector<int> columns;
        for (int x = 0; x < 5; ++x) {
            // Level data and board have to agree: a cell that lost its reward is empty on the
            // board and no longer Rewarded in the level.
            EXPECT_EQ(level.Vevor[0][x].Type == CellType::Rewarded,
                      !board.TryGetCell(x, 0)->GetState().IsEmpty());
            if (level.Vevor[0][x].Type == CellType::Rewarded) {
                columns.push_back(x);
            }
        }
        return columns;
    };
    const auto first = rewardedColumns(11);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(rewardedColumns(11), first);
    // Five cells allow only ten pairs, so two seeds may well choose the same one. Other seeds put
    // here need to be checked for that.
    EXPECT_NE(rewardedColumns(12), first);

    // Without RewardedTilesMaxCount nothing is trimmed and all five stay.
    LevelInfo all = Level("#Board\n3,3,3,3,3\n#Targets\n0=1\n");
    BoardEntity board;
    board.PrepareForLevel(all);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(all.Vevor[0][x].Type, CellType::Rewarded);
    }
}

TEST(BoardSetupTest, FixedTilesGoUnderTheirCovers) {
    LevelInfo level =
        Level("#Board\n0_1,1_2_2,4_3_5_3,2_4,3\n#BoardTiles\n1\n0\n\n2\n1,2\n\n3\n4\n#Targets\n0=1\n");
    BoardEntity board;
    board.PrepareForLevel(level);
    // Needs the cells that PrepareForLevel creates. The five cells are, in order, a plain one with
    // tile 1, ice, a chain, a lock and a rewarded cell.
    game::PlaceBoardTilesAndCovers(board, level);
    const auto& free = board.TryGetCell(0, 0)->GetState();
    ASSERT_TRUE(free.IsFilled());
    EXPECT_EQ(free.GetTile()->ToLayout(), (game::TileLayout{{0}}));
    const auto& frozen = board.TryGetCell(1, 0)->GetState();
    EXPECT_TRUE(frozen.IsFrozen());
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(frozen.GetTileUnderFrozen(), nullptr);
    EXPECT_EQ(frozen.GetTileUnderFrozen()->ToLayout(), (game::TileLayout{{1, 2}}));
    EXPECT_EQ(frozen.GetSpecialTile()->Layers(), 2);
    const auto& chained = board.TryGetCell(2, 0)->GetState();
    EXPECT_TRUE(chained.IsChained());
    // In 4_3_5_3 the 3 after the type is the chain's colour, 5 its count, and the last 3 the fixed
    // tile beneath it.
    EXPECT_EQ(chained.GetChainedTile()->ColorId(), 3);
    EXPECT_EQ(chained.GetChainedTile()->Count(), 5);
    ASSERT_NE(chained.GetTileUnderChain(), nullptr);
    EXPECT_EQ(board.TryGetCell(3, 0)->GetState().GetLockedTile()->Amount(), 4);
    EXPECT_TRUE(board.TryGetCell(4, 0)->GetState().IsRewarded());
    // Tiles under ice and chain count as well; the locked and rewarded cells hold none.
    EXPECT_EQ(board.TileCount(), 3u);
    // Each stands on its own cell.
    EXPECT_EQ(frozen.GetTileUnderFrozen()->WorldPositionAt(0), board.CellWorldPos({1, 0}));
    EXPECT_EQ(free.GetTile()->WorldPositionAt(0), board.CellWorldPos({0, 0}));
}

}  // namespace
