/*
 * Tests the rule that neighbouring tiles must not share a colour along a common edge, and the
 * random fill that obeys it. The first tests call the edge checks directly on layouts and on a
 * prepared board. The others parse a level, prepare the board, place fixed tiles and covers, run
 * the fill and then inspect the result. TouchingPairs is a separate implementation of the edge
 * rule, so the filler is not judged by its own code.
 */
#include "game/board/board_filler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/board_setup.h"
#include "tests/game/board/board_test_support.h"
#include "tests/game/levels/levels_test_support.h"

namespace {

using game::BoardEntity;
using game::BoardFiller;
using game::GridPos;
using game::LevelInfo;
using game::TileLayout;

// The y axis points up, so the neighbour below is at y - 1.
constexpr GridPos kDown{0, -1};
constexpr GridPos kLeft{-1, 0};
constexpr GridPos kUp{0, 1};
constexpr GridPos kRight{1, 0};

// One slot of a tile, tried with several colours against one neighbour. The tiles in the table
// consist of zeros, so only their division into slots matters. Colours in blocked must be refused
// and those in fits accepted.
struct EdgeCase {
    std::string_view what;
    TileLayout tile;
    int x;
    int y;
    TileLayout neighbour;
    GridPos direction;  // where the neighbour lies
    std::vector<int> blocked;
    std::vector<int> fits;
};

// Colours 1..4; the neighbour's parts are a = 1, b = 2 (or p = 1, q = 2).
const EdgeCase kEdgeCases[] = {
    {"one part beside a left [[a], [b]] avoids both", {{0}}, 0, 0, {{1}, {2}}, kLeft, {1, 2}, {3}},
    {"[[a, b]] above [p, q]: a only avoids p", {{0, 0}}, 0, 0, {{5}, {1, 2}}, kDown, {1}, {2, 3, 5}},
    {"[[a, b]] above [p, q]: b only avoids q", {{0, 0}}, 1, 0, {{5}, {1, 2}}, kDown, {2}, {1, 3, 5}},
    {"a slot of [[a], [b]] beside a right [[x]] avoids x (bottom)",
     {{0}, {0}},
     0,
     0,
     {{1}},
     kRight,
     {1},
     {2}},
    {"a slot of [[a], [b]] beside a right [[x]] avoids x (top)", {{0}, {0}}, 0, 1, {{1}}, kRight, {1}, {2}},
    {"a half-edge slot ignores the other half", {{0}, {0}}, 0, 1, {{1}, {2}}, kLeft, {2}, {1}},
    {"a slot away from the edge never blocks", {{0, 0}}, 0, 0, {{1}}, kRight, {}, {1}},
    {"the top row faces up", {{0}, {0, 0}}, 1, 1, {{3, 4}, {1}}, kUp, {4}, {1, 3}},
    {"the bottom row does not face up", {{0}, {0, 0}}, 0, 0, {{3, 4}}, kUp, {}, {3, 4}},
    {"a column part faces with both rows", {{0}}, 0, 0, {{1, 2}, {1, 3}}, kRight, {1}, {2, 3}},
    {"a column part on the far side does not face", {{0}}, 0, 0, {{1, 2}, {1, 3}}, kLeft, {2, 3}, {1}},
};

// Take slot 0 of {{0, 0}} above {{5}, {1, 2}}. The neighbour's top row faces it, with 1 over 0 to
// 0.5 and 2 over 0.5 to 1. The slot covers 0 to 0.5, so 1 is refused, while 2 only meets it at a
// point and fits. The 5 lies in the bottom row and does not face the slot at all.
TEST(BoardFillerTest, EdgeTestCountsOnlyOverlapsOfRealLength) {
    for (const auto& c : kEdgeCases) {
        // Adds the case's description to a failure, since the colour alone would not tell which
        // row of the table broke.
        SCOPED_TRACE(c.what);
        for (const int color : c.blocked) {
            EXPECT_FALSE(
                BoardFiller::CheckColorFitsToAdjacent(c.tile, c.x, c.y, color, c.neighbour, c.direction))
                << color;
        }
        for (const int color : c.fits) {
            EXPECT_TRUE(
                BoardFiller::CheckColorFitsToAdjacent(c.tile, c.x, c.y, color, c.neighbour, c.direction))
                << color;
        }
    }
}

TEST(BoardFillerTest, TheThreeFormsAgreeOnTheBoard) {
    // A tile in the middle with a neighbour on each side; only filled neighbours count.
    LevelInfo level = test::Parse(
        "#Board\n0,0_2,0\n0_1,0,0_3\n0,0_4,0\n"
        "#BoardTiles\n1\n1\n2\n\n2\n3,4\n\n3\n5,6\n\n4\n7\n#Targets\n0=1\n#Settings\nMaxColors=8\n");
    BoardEntity board;
    board.PrepareForLevel(level);
    game::PlaceBoardTilesAndCovers(board, level);
    const auto& centre = *board.TryGetCell(1, 1);
    // A single part reaches all four sides, so it meets each colour that faces the centre.
    const TileLayout whole = {{0}};
    // Left [[2], [1]] (read top first), up [[3, 4]], right [[5, 6]] (its left part 5), down [[7]].
    for (const int blocked : {1, 2, 3, 4, 5, 7}) {
        EXPECT_FALSE(BoardFiller::CheckColorFits(whole, 0, 0, blocked, centre, board)) << blocked;
    }
    // The 6 is on the far side of the right-hand tile and never meets the centre.
    EXPECT_TRUE(BoardFiller::CheckColorFits(whole, 0, 0, 6, centre, board));
    EXPECT_TRUE(BoardFiller::CheckColorFits(whole, 0, 0, 0, centre, board));

    game::TileEntity probe;
    // Two stacked slots: the upper one faces the left tile's 1 and can merge with it, while the
    // lower one faces 2, so colour 1 finds no partner there.
    probe.Init({{0}, {0}});
    const auto& left = board.TryGetCell(0, 1)->GetState().GetTile()->GetBlomps();
    const game::BlompEntity* merge =
        BoardFiller::TryGetMergeableBlomp(probe.GetBlomps(), 0, 1, 1, left, kLeft);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->GetId(), 1);
    EXPECT_EQ(BoardFiller::TryGetMergeableBlomp(probe.GetBlomps(), 0, 0, 1, left, kLeft), nullptr);
}

// 12 playable cells: two with fixed tiles, two forced free, eight plain.
constexpr std::string_view kCountLevel =
    "#Board\n"
    "0_1,0_2,0_-1,0_-1\n"
    "0,0,0,0\n"
    "0,0,0,0\n"
    "#BoardTiles\n1\n0\n\n2\n1\n"
    "#Targets\n0=1\n"
    "#BoardFill\nBoardFillSeed=3\nBoardFillRate=";

// Returns how many tiles the fill added, leaving out the two fixed ones. Passing a log marks a
// call that is expected to report an error, and the check for touching colours is then skipped.
int FillTiles(std::string_view rate, test::LogCapture* log = nullptr) {
    LevelInfo level = test::Parse(std::string(kCountLevel) + std::string(rate) + "\n");
    BoardEntity board;
    board.PrepareForLevel(level);
    game::PlaceBoardTilesAndCovers(board, level);
    BoardFiller::FillBoard(board, level);
    // The first text line is the top row, y = 2, so these are the two cells written as 0_-1. They
    // stay free at any rate.
    EXPECT_TRUE(board.TryGetCell(2, 2)->GetState().IsFree());
    EXPECT_TRUE(board.TryGetCell(3, 2)->GetState().IsFree());
    if (log == nullptr) {
        EXPECT_TRUE(test::TouchingPairs(board).empty());
    }
    return static_cast<int>(board.TileCount()) - 2;
}

TEST(BoardFillerTest, TheFixedTilesCountTowardsTheFilledShare) {
    EXPECT_EQ(FillTiles("0.5"), 4);     // 0.5 x 12 - 2
    EXPECT_EQ(FillTiles("0.25"), 1);    // 0.25 x 12 = 3 - 2
    EXPECT_EQ(FillTiles("0.2083"), 0);  // 2.4996 rounds to 2
    EXPECT_EQ(FillTiles("0.125"), 0);   // 1.5 rounds to 2
    // The target of 0 is below the two fixed tiles already there; the fill adds nothing and
    // removes nothing.
    EXPECT_EQ(FillTiles("0.0"), 0);
}

TEST(BoardFillerTest, AskingForMoreThanTheCandidatesFillsThemAllWithAnError) {
    // Has to exist before the fill runs in order to catch its message.
    test::LogCapture log;
    EXPECT_EQ(FillTiles("0.9", &log), 8);  // 10.8 -> 11 - 2 = 9 wanted, 8 candidates
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Not enough unforced free cells to fill"}));
}

// Fifteen cells, of which the locked and the rewarded one take no tile. At rate 1 the other 13 are
// filled, including the chained and the frozen cell.
constexpr std::string_view kSpecialLevel =
    "#Board\n"
    "0,0,0,0,0\n"
    "2_5,3,4_1_3,1_0,0\n"
    "0,0,0,0,0\n"
    "#Targets\n0=1\n"
    "#Settings\nMaxColors=5\n"
    "#BoardFill\nBoardFillSeed=21\nBoardFillRate=1\n";

TEST(BoardFillerTest, CoversKeepTheirKindAndChainsAndIceTakeATile) {
    LevelInfo level = test::Parse(kSpecialLevel);
    BoardEntity board;
    board.PrepareForLevel(level);
    game::PlaceBoardTilesAndCovers(board, level);
    BoardFiller::FillBoard(board, level);
    EXPECT_TRUE(board.TryGetCell(0, 1)->GetState().IsLocked());
    EXPECT_TRUE(board.TryGetCell(1, 1)->GetState().IsRewarded());
    // The level text names no fixed tiles, so the tiles under chain and ice can only come from the
    // fill.
    EXPECT_NE(board.TryGetCell(2, 1)->GetState().GetTileUnderChain(), nullptr);
    EXPECT_NE(board.TryGetCell(3, 1)->GetState().GetTileUnderFrozen(), nullptr);
    EXPECT_EQ(board.TileCount(), 13u);
    // Compares cells in the Filled state only; tiles under the chain and the ice are not part of
    // this check.
    EXPECT_TRUE(test::TouchingPairs(board).empty());
}

TEST(BoardFillerTest, ASeedRepeatsItsFillExactly) {
    const auto fill = [] {
        LevelInfo level = test::Parse(kSpecialLevel);
        // 0.6 x 13 = 7.8, rounded to 8.
        level.BoardFillRate = 0.6f;
        BoardEntity board;
        board.PrepareForLevel(level);
        game::PlaceBoardTilesAndCovers(board, level);
        BoardFiller::FillBoard(board, level);
        return test::BoardPicture(board);
    };
    // 0.6 of the 13 cells a fill counts (chains and ice included): 8 tiles.
    const std::vector<std::string> expected = {"0,0F:03", "1,0F:2",     "3,0F:20/43", "4,1F:43",
                                               "0,2F:1",  "1,2F:20/43", "2,2F:32/42", "3,2F:4"};
    const auto picture = fill();
    // A second run has to match, which rules out state carried over between fills. The next check
    // pins the exact result as well, so a change in the order of random draws shows up there. In
    // "1,2F:20/43" the tile at x = 1, y = 2 has 2 and 0 in its bottom row and 4 and 3 above.
    EXPECT_EQ(picture, fill());
    EXPECT_EQ(picture, expected);
}

TEST(BoardFillerTest, ManySeedsNeverStartWithAMerge) {
    LevelInfo level = test::Parse(
        "#Board\n0,0,0,0,0,0\n0,0,4_2_4,0,0,0\n0,0,0,1_1,0,0\n0,0,0,0,0,0\n#Targets\n0=1\n"
        "#Settings\nMaxColors=5\n#BoardFill\nBoardFillRate=0.8\nDivisionFourPartsWeight=3\n");
    // The level is parsed once and only its seed changes, while each pass gets a new board.
    for (int seed = 0; seed < 60; ++seed) {
        level.BoardFillSeed = seed;
        BoardEntity board;
        board.PrepareForLevel(level);
        game::PlaceBoardTilesAndCovers(board, level);
        BoardFiller::FillBoard(board, level);
        // Comparing with an empty list, rather than asking whether it is empty, prints the
        // offending pairs on failure.
        ASSERT_EQ(test::TouchingPairs(board), std::vector<std::string>{}) << "seed " << seed;
        for (const auto& row : board.GetCells()) {
            for (const auto& cell : row) {
                if (const auto* tile = cell->GetState().GetTile()) {
                    EXPECT_TRUE(game::IsSupportedTileLayout(tile->ToLayout()))
                        << test::LayoutText(tile->ToLayout());
                }
            }
        }
    }
}

TEST(BoardFillerTest, ACellNoColouringFitsStaysFreeInsteadOfLoopingForEver) {
    // One colour: the second neighbouring tile can never fit.
    test::LogCapture log;
    LevelInfo level = test::Parse(
        "#Board\n0,0\n#Targets\n0=1\n#Settings\nMaxColors=1\n#BoardFill\nBoardFillRate=1\nBoardFillSeed=5\n");
    BoardEntity board;
    board.PrepareForLevel(level);
    BoardFiller::FillBoard(board, level);
    // Whichever cell comes first takes the only colour, and the other would then touch it, so one
    // tile is the most that fits.
    EXPECT_EQ(board.TileCount(), 1u);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Only the start is compared, because the cell named at the end depends on the order of
    // filling.
    EXPECT_TRUE(log.Errors()[0].starts_with("Board fill found no fitting tile for cell "));
    EXPECT_TRUE(test::TouchingPairs(board).empty());
}

}  // namespace
