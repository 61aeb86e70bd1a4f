/*
 * Checks how a tile's parts keep filling the whole square when some are removed and when the tile
 * is turned. Layouts are rows of part ids, bottom row first; an id in both rows is one full-height
 * part, and a row with a single id is one full-width part. Removing only takes parts out; Reinit
 * then gives the remaining ones new places and sizes, at once for a tile without a board and over
 * the board's clock for a tile with one. Two tables of cases drive the shape checks, and single
 * tests cover refusals and listener calls.
 */
#include "game/board/tile_entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/blomp_info_rotation_helper.h"
#include "support/board_session.h"

namespace {

using game::BlompEntity;
using game::Rotation;
using game::TileEntity;
using game::TileLayout;

// A part as the rows list it: colour, indices, size.
struct Part {
    int id;
    // Indices count slots from the bottom left, and sizes are shares of the tile: a quarter is 0.5
    // x 0.5, a part alone 1 x 1.
    int x;
    int y;
    float w;
    float h;
    // Compares the floats exactly, which works because the sizes used here, 0.5 and 1, have exact
    // binary values.
    bool operator==(const Part&) const = default;
};
using Shape = std::vector<std::vector<Part>>;

// gtest finds this by argument-dependent lookup, so a failed comparison prints parts such as
// 3@(1,0 0.5x1) instead of raw bytes.
void PrintTo(const Part& p, std::ostream* out) {
    *out << p.id << "@(" << p.x << "," << p.y << " " << p.w << "x" << p.h << ")";
}

// A part that takes both rows is listed in each, with the same indices and size, so an expected
// shape must repeat it as UntouchedColumnTileStays does with part 1.
Shape ShapeOf(const TileEntity& tile) {
    Shape shape;
    for (const auto& row : tile.GetBlomps()) {
        auto& parts = shape.emplace_back();
        for (const BlompEntity* part : row) {
            parts.push_back(
                {part->GetId(), part->GetXIndex(), part->GetYIndex(), part->GetWidth(), part->GetHeight()});
        }
    }
    return shape;
}

void Remove(TileEntity& tile, const std::vector<int>& ids) {
    std::vector<BlompEntity*> parts;
    for (const int id : ids) {
        // at() throws for an id the tile does not hold, so a mistyped case fails instead of
        // quietly removing nothing.
        parts.push_back(tile.GetUniqueBlomps().at(id).get());
    }
    tile.RemoveBlomps(parts, 0.3f);
}

struct ReinitCase {
    const char* name;
    TileLayout layout;
    std::vector<int> removed;
    Shape after;
};

class ReinitTableTest : public ::testing::TestWithParam<ReinitCase> {};

// a = 1, b = 2, c = 3, d = 4.
const ReinitCase kReinitCases[] = {
    {"ColumnLosesItsNeighbour", {{1, 2}, {1, 3}}, {2}, {{{1, 0, 0, 0.5f, 1}, {3, 1, 0, 0.5f, 1}}}},
    {"ColumnGoesHalvesStack", {{1, 2}, {1, 3}}, {1}, {{{2, 0, 0, 1, 0.5f}}, {{3, 0, 1, 1, 0.5f}}}},
    {"QuarterGoesNeighbourWidens",
     {{1, 2}, {3, 4}},
     {4},
     {{{1, 0, 0, 0.5f, 0.5f}, {2, 1, 0, 0.5f, 0.5f}}, {{3, 0, 1, 1, 0.5f}}}},
    {"TopRowGoesHalvesStandSideBySide", {{1, 2}, {3, 4}}, {3, 4}, {{{1, 0, 0, 0.5f, 1}, {2, 1, 0, 0.5f, 1}}}},
    {"DiagonalLeftRowsWinOverColumns",
     {{1, 2}, {3, 4}},
     {1, 4},
     {{{2, 0, 0, 1, 0.5f}}, {{3, 0, 1, 1, 0.5f}}}},
    {"LastQuarterFillsTheTile", {{1, 2}, {3, 4}}, {1, 2, 3}, {{{4, 0, 0, 1, 1}}}},
    {"WideBottomStays", {{1}, {2, 3}}, {3}, {{{1, 0, 0, 1, 0.5f}}, {{2, 0, 1, 1, 0.5f}}}},
    {"UntouchedColumnTileStays",
     {{1, 2}, {1, 3}},
     {},
     {{{1, 0, 0, 0.5f, 1}, {2, 1, 0, 0.5f, 0.5f}}, {{1, 0, 0, 0.5f, 1}, {3, 1, 1, 0.5f, 0.5f}}}},
    {"HalvesLoseOne", {{1, 2}}, {1}, {{{2, 0, 0, 1, 1}}}},
};

// With no board there is no clock to wait for, so the re-layout is over when Reinit returns. In
// QuarterGoesNeighbourWidens, {{1, 2}, {3, 4}} without 4 leaves 1 and 2 as they were, while 3
// widens from 0.5 to 1.
TEST_P(ReinitTableTest, RemainingPartsGrowToFillTheTile) {
    const ReinitCase& c = GetParam();
    TileEntity tile;
    tile.Init(c.layout);
    Remove(tile, c.removed);
    tile.Reinit(0.3f, nullptr);
    EXPECT_EQ(ShapeOf(tile), c.after);
    EXPECT_FALSE(tile.IsReinitInProgress());
}

// gtest needs these names to be unique and made of letters, digits and underscores, so the name of
// a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Shapes, ReinitTableTest, ::testing::ValuesIn(kReinitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileEntityTest, RemovingAPartOfTwoRowsTakesItOutOfBoth) {
    TileEntity tile;
    tile.Init({{1, 2}, {1, 3}});
    Remove(tile, {1});
    // Reinit has not run, so the two rows still stand, each one slot shorter.
    EXPECT_EQ(tile.ToLayout(), (TileLayout{{2}, {3}}));
    EXPECT_FALSE(tile.GetUniqueBlomps().contains(1));
}

// std::logic_error is the base of std::invalid_argument and std::out_of_range, so both are caught
// here; an exception outside that family passes through and gtest reports it as a failure.
void ExpectError(const std::function<void()>& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

TEST(TileEntityTest, ShapesOutsideTheFormsAreRefusedWithTheirMessages) {
    TileEntity columns;
    columns.Init({{1, 2}, {1, 2}});  // two full-height columns: no re-layout form
    ExpectError([&] { columns.Reinit(0.3f, nullptr); }, "Unsupported reinit call");
    TileEntity five;
    five.Init({{1, 2, 3}, {4, 5}});
    ExpectError([&] { five.Reinit(0.3f, nullptr); }, "Division greater than 2x2 is not supported");
    TileEntity bare;
    bare.Init({{1, 2}, {}});
    ExpectError([&] { bare.ApplyRotation(Rotation::Deg90); }, "Unsupported division");
    ExpectError([&] { five.ApplyRotation(Rotation::Deg180); }, "Unsupported division");
    // The 2x2 helper refuses Deg0, while ApplyRotation accepts it and leaves the layout as it is,
    // as the NoTurn case shows.
    EXPECT_THROW(game::BlompInfoRotationHelper::Rotate2X2({{1, 2}, {3, 4}}, Rotation::Deg0),
                 std::out_of_range);
    EXPECT_THROW(game::RotationUtils::NextRotation(static_cast<Rotation>(7)), std::out_of_range);
    try {
        game::RotationUtils::ToDegrees(static_cast<Rotation>(-1));
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "rotation");
    }
}

struct RotationCase {
    const char* name;
    TileLayout layout;
    Rotation rotation;
    TileLayout rotated;  // as the turned tile's rows list it
};

class RotationTableTest : public ::testing::TestWithParam<RotationCase> {};

// bl = 1, br = 2, tl = 3, tr = 4.
const RotationCase kRotationCases[] = {
    {"QuartersQuarterTurn", {{1, 2}, {3, 4}}, Rotation::Deg90, {{2, 4}, {1, 3}}},
    {"QuartersHalfTurn", {{1, 2}, {3, 4}}, Rotation::Deg180, {{4, 3}, {2, 1}}},
    {"QuartersThreeQuarters", {{1, 2}, {3, 4}}, Rotation::Deg270, {{3, 1}, {4, 2}}},
    {"LeftColumnGoesOnTop", {{1, 2}, {1, 3}}, Rotation::Deg90, {{2, 3}, {1}}},
    {"WideBottomQuarterTurn", {{5}, {1, 2}}, Rotation::Deg90, {{5, 2}, {5, 1}}},
    {"WideBottomHalfTurn", {{5}, {1, 2}}, Rotation::Deg180, {{2, 1}, {5}}},
    {"WideBottomThreeQuarters", {{5}, {1, 2}}, Rotation::Deg270, {{1, 5}, {2, 5}}},
    {"WideTopQuarterTurn", {{1, 2}, {5}}, Rotation::Deg90, {{2, 5}, {1, 5}}},
    {"WideTopHalfTurnGivesAWideBottom", {{1, 2}, {5}}, Rotation::Deg180, {{5}, {2, 1}}},
    {"WideTopThreeQuarters", {{1, 2}, {5}}, Rotation::Deg270, {{5, 1}, {5, 2}}},
    {"StackedHalvesQuarterTurn", {{1}, {2}}, Rotation::Deg90, {{1, 2}}},
    {"StackedHalvesHalfTurn", {{1}, {2}}, Rotation::Deg180, {{2}, {1}}},
    {"StackedHalvesThreeQuarters", {{1}, {2}}, Rotation::Deg270, {{2, 1}}},
    {"SideHalvesQuarterTurn", {{1, 2}}, Rotation::Deg90, {{2}, {1}}},
    {"SideHalvesHalfTurn", {{1, 2}}, Rotation::Deg180, {{2, 1}}},
    {"SideHalvesThreeQuarters", {{1, 2}}, Rotation::Deg270, {{1}, {2}}},
    {"OnePartNeverTurns", {{7}}, Rotation::Deg90, {{7}}},
    {"NoTurn", {{1, 2}, {3, 4}}, Rotation::Deg0, {{1, 2}, {3, 4}}},
};

// A quarter turn takes bottom left to top left, top left to top right, top right to bottom right
// and bottom right to bottom left. So {{1, 2}, {1, 3}} ends with 2 and 3 below and 1 in both upper
// slots, which the row lists once: {{2, 3}, {1}}.
TEST_P(RotationTableTest, TheDivisionTurnsClockwise) {
    const RotationCase& c = GetParam();
    TileEntity tile;
    tile.Init(c.layout);
    tile.ApplyRotation(c.rotation);
    EXPECT_EQ(tile.ToLayout(), c.rotated);
    // Every part covers its slots: the sizes add up to the whole tile.
    float area = 0;
    // Goes over the unique parts because a full-height part stands in two rows: {{5, 2}, {5, 1}}
    // adds up to 0.5 + 0.25 + 0.25 = 1, but would give 1.5 when summed by rows.
    for (const auto& [id, part] : tile.GetUniqueBlomps()) {
        area += part->GetWidth() * part->GetHeight();
    }
    EXPECT_FLOAT_EQ(area, 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, RotationTableTest, ::testing::ValuesIn(kRotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileEntityTest, AWideTopTurnedHalfwayReadsAsAWideBottomUnderTwoQuarters) {
    TileEntity tile;
    tile.Init({{1, 2}, {3}});
    // The helper names a wide part in both of its slots, {3, 3}, whereas the tile's own layout
    // lists it once.
    EXPECT_EQ(game::BlompInfoRotationHelper::ProduceRotatedInfo(tile.GetBlomps(), 3, Rotation::Deg180),
              (TileLayout{{3, 3}, {2, 1}}));
    tile.ApplyRotation(Rotation::Deg180);
    const auto& wide = *tile.GetUniqueBlomps().at(3);
    EXPECT_EQ(wide.GetXIndex(), 0);
    EXPECT_EQ(wide.GetYIndex(), 0);
    EXPECT_FLOAT_EQ(wide.GetWidth(), 1);
    EXPECT_FLOAT_EQ(wide.GetHeight(), 0.5f);
}

// Counts each completion, as a wait on re-layouts does.
struct CountingListener final : engine::Object, game::ReinitListener {
    void OnTileReinitComplete(TileEntity& /*tile*/) override { ++completions; }
    int completions = 0;
};

// Completion needs both steps, the clock moved past the end and then a board tick. The second
// re-layout starts at 0.15 and lasts 0.3, so it ends at 0.45: the tick at 0.44 must stay silent
// and the one at 0.46 must report.
TEST(TileEntityTest, AReLayoutEndsOnTheBoardsClockAndAReplacedOneTellsItsWaiter) {
    game::ManualBoardClock clock;
    game::BoardEntity board(&clock);
    auto tile = std::make_unique<TileEntity>(&board);
    tile->Init({{1, 2}, {3, 4}});
    Remove(*tile, {4});
    CountingListener first;
    tile->Reinit(0.3f, &first);
    EXPECT_TRUE(tile->IsReinitInProgress());
    // The moving part is halfway at half the time, and done at the end.
    clock.Set(0.15);
    const auto halfway = tile->GetUniqueBlomps().at(3)->RectAt(clock.Now());
    EXPECT_GT(halfway.w, 0.5f);
    EXPECT_LT(halfway.w, 1);
    board.Tick();
    EXPECT_EQ(first.completions, 0);

    // A second re-layout cuts the first short: its waiter hears at once, and only once.
    CountingListener second;
    Remove(*tile, {3});
    tile->Reinit(0.3f, &second);
    EXPECT_EQ(first.completions, 1);
    clock.Set(0.44);
    board.Tick();
    EXPECT_EQ(second.completions, 0);
    clock.Set(0.46);
    board.Tick();
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(first.completions, 1);

    // A tile that goes while a wait is on it lets the wait go too.
    CountingListener third;
    Remove(*tile, {2});
    tile->Reinit(0.3f, &third);
    // The clock has not moved since the third re-layout began, so this completion can only come
    // from the tile's destruction.
    tile.reset();
    EXPECT_EQ(third.completions, 1);
}

}  // namespace
