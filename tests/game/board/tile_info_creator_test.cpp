/*
 * Checks the generator that supplies the player's figures: how many parts a tile gets, which
 * colours they take, when two tiles come as a double, and how forced tiles and mode hooks step in.
 * Levels are built from short texts with a fixed seed, so each run draws the same numbers. A
 * creator moves on through its random sequence with every generated figure, which is why tests
 * that compare sequences build a fresh creator for each one. Figures are compared as text, with
 * tiles and rows in a fixed order.
 */
#include "game/board/tile_info_creator.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/levels/tile_coloring.h"
#include "tests/game/board/board_test_support.h"
#include "tests/game/levels/levels_test_support.h"

namespace {

using game::LevelInfo;
using game::MovableTileEntityInfo;
using game::SeededRandom;
using game::TileDivisionUtil;
using game::TileDivisionWeights;
using game::TileInfoCreator;
using game::TileLayout;

// A figure as text: tiles of a row joined by "+", rows (bottom first) by " | ".
std::string FigureText(const MovableTileEntityInfo& info) {
    // Within a tile, "/" separates the rows, bottom first. "3/01 | 24/30" is thus an upright
    // double: below, a wide 3 under the quarters 0 and 1; above, 2 and 4 under 3 and 0.
    std::string text;
    for (std::size_t y = 0; y < info.Tiles.size(); ++y) {
        text += y == 0 ? "" : " | ";
        for (std::size_t x = 0; x < info.Tiles[y].size(); ++x) {
            text += (x == 0 ? "" : "+") + test::LayoutText(info.Tiles[y][x]);
        }
    }
    return text;
}

// Consumes count figures from the creator, so a second call on the same creator continues the
// sequence and does not repeat it.
std::vector<std::string> Figures(TileInfoCreator& creator, int count, bool onlySingle = false) {
    std::vector<std::string> figures;
    for (int i = 0; i < count; ++i) {
        figures.push_back(FigureText(creator.CreateNextTileInfo(onlySingle)));
    }
    return figures;
}

// The settings text must end with a line break, because extra follows it directly and has to start
// its section on a new line.
LevelInfo Level(std::string_view settings, std::string_view extra = "") {
    return test::Parse("#Board\n0,0,0\n#Targets\n0=1\n#Settings\n" + std::string(settings) +
                       std::string(extra));
}

// The four weights stand for one to four parts. A division describes only the shape, so its slots
// are all 0 until they are coloured; a three-part tile with a column therefore looks like four
// quarters here, and HasRepeatedColor tells the two apart.
TEST(TileDivisionTest, WeightsPickThePartCountAndShapes) {
    struct Case {
        TileDivisionWeights weights;
        std::set<TileLayout> shapes;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {{{0}}}},
        {{0, 1, 0, 0}, {{{0, 0}}, {{0}, {0}}}},
        {{0, 0, 1, 0}, {{{0, 0}, {0, 0}}, {{0}, {0, 0}}, {{0, 0}, {0}}}},
        {{0, 0, 0, 1}, {{{0, 0}, {0, 0}}}},
        {{0, 0, 0, 0}, {{{0, 0}, {0, 0}}}},  // nothing weighted: four parts
    };
    for (const auto& c : cases) {
        SeededRandom rnd(8);
        std::set<TileLayout> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(TileDivisionUtil::ProduceTileDivision(c.weights, rnd).Division);
        }
        // Set equality asks for two things at once: no shape outside the list, and each listed
        // shape seen at least once in the 200 draws.
        EXPECT_EQ(seen, c.shapes);
    }
    // The column part takes both slots of one column.
    SeededRandom rnd(2);
    std::set<int> columns;
    for (int i = 0; i < 100; ++i) {
        const auto info = TileDivisionUtil::ProduceTileDivision({0, 0, 1, 0}, rnd);
        // The other three-part shapes have one wide part and no repeated colour, so they are
        // passed over.
        if (info.HasRepeatedColor) {
            EXPECT_EQ(info.RepeatedColorPos0.x, info.RepeatedColorPos1.x);
            EXPECT_EQ(info.RepeatedColorPos0.y, 0);
            EXPECT_EQ(info.RepeatedColorPos1.y, 1);
            EXPECT_TRUE(info.IsRepeatedColorPos(info.RepeatedColorPos0.x, 1));
            EXPECT_EQ(info.PartCount(), 3);
            columns.insert(info.RepeatedColorPos0.x);
        }
    }
    // Both the left and the right column must turn up, so the draw may not favour one side for
    // good.
    EXPECT_EQ(columns, (std::set<int>{0, 1}));
}

// The callback rejects colour 0, which leaves maxColors - 1 usable ones. With 4 these are 1, 2 and
// 3, too few for four parts, so no layout comes back; with 5 there are exactly enough.
TEST(TileColoringTest, EveryPartTakesItsOwnColourOfThoseThatFit) {
    struct Case {
        int maxColors;
        bool colored;
    };
    // Four parts; colour 0 never fits. More colours than a level may have still draw correctly.
    const Case cases[] = {{3, false}, {4, false}, {5, true}, {16, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxColors);
        SeededRandom rnd(11);
        game::TileDivisionInfo division;
        division.Division = {{0, 0}, {0, 0}};
        const auto layout =
            game::ColorTileDivision(division, c.maxColors, 1000, rnd,
                                    [](const TileLayout&, int, int, int color) { return color != 0; });
        ASSERT_EQ(layout.has_value(), c.colored);
        if (!layout) {
            continue;
        }
        std::set<int> colors;
        for (const auto& row : *layout) {
            for (const int color : row) {
                EXPECT_GT(color, 0);
                EXPECT_LT(color, c.maxColors);
                colors.insert(color);
            }
        }
        // Four distinct values over four slots mean that no colour was used twice.
        EXPECT_EQ(colors.size(), 4U);
    }
}

// Level texts write a tile's top row first, so the block 3, 4 comes out as "4/3". The second
// forced tile is asked for with onlySingle set and still comes in its turn.
TEST(TileInfoCreatorTest, ForcedTilesComeFirstAndDrawNothing) {
    const LevelInfo forced = Level("Seed=7\nDoubleFigureSpawnRate=0.5\n", "#ForcedTiles\n0\n\n1,2\n\n3\n4\n");
    const LevelInfo plain = Level("Seed=7\nDoubleFigureSpawnRate=0.5\n");
    TileInfoCreator withForced(forced);
    EXPECT_TRUE(withForced.IsNextTileForced());
    EXPECT_EQ(FigureText(withForced.CreateNextTileInfo(false)), "0");
    EXPECT_EQ(FigureText(withForced.CreateNextTileInfo(true)), "12");
    EXPECT_EQ(FigureText(withForced.CreateNextTileInfo(false)), "4/3");
    EXPECT_FALSE(withForced.IsNextTileForced());
    TileInfoCreator without(plain);
    // Both creators share the seed. Had a forced tile used up even one random number, the 12
    // figures after it would be shifted against those of the plain level.
    EXPECT_EQ(Figures(withForced, 12), Figures(without, 12));
}

// Pins the exact sequence for one seed. Changing the number or the order of the random draws
// anywhere in the creator changes these figures, even if each of them stays valid.
TEST(TileInfoCreatorTest, ASeedRepeatsItsFiguresExactly) {
    const LevelInfo level =
        Level("Seed=2024\nMaxColors=5\nDoubleFigureSpawnRate=0.3\n", "#Weights\n0=8\ndefault=2\n");
    TileInfoCreator creator(level);
    // Colour 0 weighs four times the others; "|" separates the rows of a double figure.
    const std::vector<std::string> expected = {"40/20+30/4", "2/0",   "1 | 3/1", "02/12", "3/01 | 24/30",
                                               "3+1",        "02/43", "40/31",   "0",     "40",
                                               "2",          "0"};
    const auto figures = Figures(creator, 12);
    TileInfoCreator again(level);
    // Checked before the fixed list, so a run that does not repeat itself can be told from a
    // sequence that has merely changed.
    EXPECT_EQ(Figures(again, 12), figures);
    EXPECT_EQ(figures, expected);
}

TEST(TileInfoCreatorTest, TheDoubleDrawIsOnlyMadeWhenDoublesCanCome) {
    // A rate that happens not to give a double still takes one draw per figure.
    const LevelInfo none = Level("Seed=5\n");
    const LevelInfo rare = Level("Seed=5\nDoubleFigureSpawnRate=0.0000001\n");
    TileInfoCreator a(none);
    TileInfoCreator b(rare);
    TileInfoCreator c(rare);
    const auto withoutDraw = Figures(a, 6);
    // The additional draw per figure shifts all later ones, so the sequence differs although the
    // rate is far too small to give a double in practice.
    EXPECT_NE(Figures(b, 6), withoutDraw);
    EXPECT_EQ(Figures(c, 6, true), withoutDraw);  // the tray's cooldown skips the draw too
}

// Four parts are weighted heavily, yet a tile may not have more parts than the level has colours;
// with one colour only a whole tile of colour 0 is left.
TEST(TileInfoCreatorTest, FewColoursLimitThePartCount) {
    for (const int colors : {1, 2, 3}) {
        const LevelInfo level = Level("Seed=9\nMaxColors=" + std::to_string(colors) + "\n",
                                      "#TileDivisions\nDivisionFourPartsWeight=5\n");
        TileInfoCreator creator(level);
        for (int i = 0; i < 100; ++i) {
            const TileLayout layout = creator.CreateNextTileInfo(false).FirstTile();
            std::set<int> ids;
            for (const auto& row : layout) {
                ids.insert(row.begin(), row.end());
            }
            ASSERT_LE(static_cast<int>(ids.size()), colors) << test::LayoutText(layout);
            ASSERT_TRUE(game::IsSupportedTileLayout(layout)) << test::LayoutText(layout);
            // The set is sorted, so its last element is the highest colour; colours run from 0 to
            // MaxColors - 1.
            ASSERT_LT(*ids.rbegin(), colors);
        }
    }
}

// A rate of 0.4 over 300 figures gives about 120 doubles, and the limits of 80 and 160 leave wide
// room around that.
TEST(TileInfoCreatorTest, GeneratedFiguresAreValidAndDoNotRepeatAtOnce) {
    const LevelInfo level = Level("Seed=31\nMaxColors=5\nDoubleFigureSpawnRate=0.4\n");
    TileInfoCreator creator(level);
    std::string previous;
    int doubles = 0;
    for (int i = 0; i < 300; ++i) {
        const MovableTileEntityInfo figure = creator.CreateNextTileInfo(false);
        for (const auto& row : figure.Tiles) {
            for (const auto& tile : row) {
                ASSERT_TRUE(game::IsSupportedTileLayout(tile)) << FigureText(figure);
            }
        }
        if (figure.IsSimple()) {
            const std::string text = FigureText(figure);
            EXPECT_NE(text, previous) << i;
            previous = text;
            continue;
        }
        ++doubles;
        // A double breaks the chain: the single tile after it may equal the one before it.
        previous.clear();
        // The two tiles of a double never merge with each other.
        if (figure.Tiles.size() == 2) {
            ASSERT_EQ(figure.Tiles[0].size(), 1u);
            EXPECT_FALSE(test::Touch(figure.Tiles[0][0], figure.Tiles[1][0], {0, 1})) << FigureText(figure);
        } else {
            ASSERT_EQ(figure.Tiles[0].size(), 2u);
            EXPECT_FALSE(test::Touch(figure.Tiles[0][0], figure.Tiles[0][1], {1, 0})) << FigureText(figure);
        }
    }
    EXPECT_GT(doubles, 80);
    EXPECT_LT(doubles, 160);
}

// With two colours it is hard to find a pair of tiles that do not merge, so the creator must give
// up at some point, log an error and still hand out a double. A search without a limit would hang
// this test.
TEST(TileInfoCreatorTest, DoublesWithTooFewColoursStillEnd) {
    test::LogCapture log;
    const LevelInfo level = Level("Seed=3\nMaxColors=2\nDoubleFigureSpawnRate=1\n",
                                  "#DoubleFigureTileDivisions\nDivisionFourPartsWeight=9\n");
    TileInfoCreator creator(level);
    for (int i = 0; i < 50; ++i) {
        const auto figure = creator.CreateNextTileInfo(false);
        EXPECT_FALSE(figure.IsSimple());
    }
    EXPECT_FALSE(log.Errors().empty());
}

class ScriptedHooks final : public game::TileCreationHooks {
  public:
    std::vector<int> exclude;
    // A negative value means that no colour is forced.
    int forced = -1;

    void AddColorsToExclude(const LevelInfo&, std::vector<int>& colorsToExclude) override {
        // Appends, so entries already in the list are kept.
        colorsToExclude.insert(colorsToExclude.end(), exclude.begin(), exclude.end());
    }
    bool TryEvalForcedColorForTileCreation(const LevelInfo&, int& colorId) override {
        colorId = forced;
        return forced >= 0;
    }
};

// Of the colours 0 to 4, excluding 1 and 2 leaves 0, 3 and 4, and the forced 4 has to appear in
// each tile.
TEST(TileInfoCreatorTest, TheModeCanForceAndExcludeColours) {
    const LevelInfo level = Level("Seed=12\nMaxColors=5\n");
    ScriptedHooks hooks;
    hooks.exclude = {1, 2};
    hooks.forced = 4;
    TileInfoCreator creator(level, &hooks);
    for (int i = 0; i < 100; ++i) {
        const TileLayout layout = creator.CreateNextTileInfo(false).FirstTile();
        std::set<int> ids;
        for (const auto& row : layout) {
            ids.insert(row.begin(), row.end());
        }
        EXPECT_TRUE(ids.contains(4)) << test::LayoutText(layout);
        EXPECT_FALSE(ids.contains(1) || ids.contains(2)) << test::LayoutText(layout);
        EXPECT_LE(ids.size(), 3u);  // three colours left: no four-part tiles
    }
}

// Only colours 3 and 4 keep a weight, while the division weights leave nothing but four-part
// tiles. Two colours cannot fill four parts, so the creator has to fall back on the unweighted
// ones and log an error.
TEST(TileInfoCreatorTest, WeightsThatRunDryFallBackToTheOtherColours) {
    test::LogCapture log;
    const LevelInfo level = Level("Seed=4\nMaxColors=5\n",
                                  "#Weights\n0=0\n1=0\n2=0\ndefault=2\n#TileDivisions\n"
                                  "DivisionOnePartWeight=0\nDivisionTwoPartsWeight=0\n"
                                  "DivisionThreePartsWeight=0\n");
    TileInfoCreator creator(level);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(game::IsSupportedTileLayout(creator.CreateNextTileInfo(false).FirstTile()));
    }
    EXPECT_FALSE(log.Errors().empty());
}

TEST(TileInfoCreatorTest, ADefaultWeightOfZeroIsRefused) {
    LevelInfo level = Level("Seed=1\n");
    // Set on the parsed level directly, so the refusal tested is the one in the creator's
    // constructor.
    level.DefaultColorWeight = 0;
    EXPECT_THROW(TileInfoCreator creator(level), std::invalid_argument);
}

TEST(TileInfoCreatorTest, LayoutEquality) {
    EXPECT_TRUE(TileInfoCreator::IsTileInfoEqual(TileLayout{{1, 2}}, TileLayout{{1, 2}}));
    EXPECT_FALSE(TileInfoCreator::IsTileInfoEqual(TileLayout{{1}, {2}}, TileLayout{{2}, {1}}));
    EXPECT_FALSE(TileInfoCreator::IsTileInfoEqual(TileLayout{{1, 2}}, TileLayout{{1}, {2}}));
    EXPECT_FALSE(TileInfoCreator::IsTileInfoEqual(TileLayout{{1}}, std::nullopt));
    // Two empty values count as different, unlike with the == of std::optional, so a missing
    // layout never matches anything.
    EXPECT_FALSE(TileInfoCreator::IsTileInfoEqual(std::nullopt, std::nullopt));
}

}  // namespace
