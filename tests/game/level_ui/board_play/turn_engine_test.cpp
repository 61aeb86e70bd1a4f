/*
 * Plays whole turns on tiny boards and checks their timing, their order and how they end. A
 * dropped figure lands after a short flight and starts a turn, which repeats merge steps, each
 * clearing touching parts of one colour and re-laying the tiles, until none is left. The end of
 * the turn then decides between a win, the next queued figure, and the test for free space. Boards
 * are inline level texts, and PhaseLog records when steps start and turns complete so that
 * durations can be compared with the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/movable_logic_tile_entity.h"
#include "support/board_session.h"

namespace {

using game::CellEntity;
using game::GameState;
using game::GridPos;
using game::MovableTileEntityInfo;
using game::TileLayout;
using test::BoardSession;

// Tray shapes for the space tests: one cell, two cells in a row, and two cells one above the
// other. Only the shape counts there, not the colours.
const MovableTileEntityInfo kSingle = MovableTileEntityInfo::Simple({{0}});
const MovableTileEntityInfo kSideBySide = MovableTileEntityInfo::Complex({{{{0}}, {{1}}}});
const MovableTileEntityInfo kStacked = MovableTileEntityInfo::Complex({{{{0}}}, {{{1}}}});

// Board rows are written from the top down, so the last one is y = 0, and `0_1` places BoardTiles
// entry 1 on a cell. Here (0, 1) and (2, 1) each hold a 0, and the target of three 0s makes the
// merge around (1, 1) win the level.
constexpr std::string_view kThreeInARow = R"(#Board
0,0,0
0_1,0,0_2
0,0,0
#BoardTiles
1
0

2
0
#ForcedTiles
0

1

2
#Targets
0=3
#Settings
MaxColors=3
Seed=1
)";

// Records when each merge step starts.
struct PhaseLog {
    // Must be built before the first drop, or it misses the opening step. The handlers capture
    // `this` and the session by reference, so the log must stay where it is, uncopied, for as long
    // as events can arrive.
    explicit PhaseLog(BoardSession& s) {
        s.session().MergePhaseStarted.Add([this, &s](int index) { starts.push_back({index, s.Now()}); });
        // Fires once per turn, not per merge step: a turn of two steps gives one completion, and
        // so does a turn that merges nothing.
        s.session().MergePhaseCompleted.Add([this, &s] { completions.push_back(s.Now()); });
    }
    struct Start {
        int index;
        double at;
    };
    std::vector<Start> starts;
    std::vector<double> completions;
};

TEST(TurnEngineTest, AFigureBetweenTwoTilesOfItsColourMergesAllThreeInOneGroupAndWins) {
    BoardSession s(BoardSession::Parse(kThreeInARow));
    PhaseLog phases(s);
    s.Drop(0, {1, 1}, false);
    s.RunUntilIdle(0.25);  // lands 0.2 s after release
    ASSERT_EQ(phases.starts.size(), 1u);
    const double landed = phases.starts[0].at;
    // One group of three: each blob 0.1 then 0.07 after the one before it.
    std::vector<float> delays;
    // Merged parts are held here, detached from their tiles, while they vanish. Each has its own
    // delay but also knows the longest in its group, 0.17.
    for (const auto& blomp : s.board().DetachedBlomps()) {
        delays.push_back(blomp->GetDestroyDelay());
        EXPECT_FLOAT_EQ(blomp->GetGroupDestroyMaxDelay(), 0.17f);
    }
    EXPECT_EQ(delays, (std::vector<float>{0, 0.1f, 0.17f}));
    // The tiles leave their cells after the destroy wait (0.35 + 0.17 - 0.1) and the 0.1 s with
    // nothing to re-lay, a frame or two later on a 60 Hz clock.
    double freed = 0;
    // Steps until the cell empties, with a limit of two seconds after landing so that a stuck turn
    // fails instead of looping for ever.
    while (freed == 0 && s.Now() < landed + 2) {
        s.Step();
        if (s.State(1, 1).IsFree()) {
            freed = s.Now();
        }
    }
    EXPECT_NEAR(freed - landed, 0.52, 2.5 / 60);
    // 0.42 s of destroy wait plus 0.1 s makes 0.52 s. The check above allows up to two and a half
    // frames of lateness; this one forbids being early.
    EXPECT_GE(freed - landed, 0.52);
    EXPECT_TRUE(s.State(0, 1).IsFree());
    EXPECT_TRUE(s.State(2, 1).IsFree());
    // The turn ends at the next frame's merge check, with the win.
    EXPECT_EQ(s.session().State, GameState::TurnAnimation);
    s.Step();
    EXPECT_EQ(s.session().State, GameState::LevelCompleted);
    EXPECT_EQ(s.flow().levelsCompleted, 1);
    EXPECT_TRUE(s.flow().boosterPanelHidden);
    // The completion sweep starts 0.8 s later; on an empty board it ends 0.15 s after that.
    EXPECT_EQ(s.flow().completionAnimationsFinished, 0);
    s.RunUntilIdle();
    EXPECT_EQ(s.flow().completionAnimationsFinished, 1);
    EXPECT_NEAR(s.Now(), freed + 0.8 + game::BoardAnimator::kEmptyBoardWait, 2.5 / 60);
    EXPECT_EQ(s.session().GetBlompsCollected(), 3);
}

// A tile [[0, 2]] under [[3, 0]]: the 0s sit on opposite halves and do not touch until the tile
// below loses its 2 and its 0 grows across.
constexpr std::string_view kTwoSteps = R"(#Board
0,0_2,0
0,0_1,0
0,0,0
#BoardTiles
1
0,2

2
3,0
#ForcedTiles
2

1
#Targets
0=9
#Settings
MaxColors=4
Seed=1
)";

TEST(TurnEngineTest, AReLaidTileThatNowTouchesItsColourMergesInTheNextStepWithThatStepsTimings) {
    BoardSession s(BoardSession::Parse(kTwoSteps));
    PhaseLog phases(s);
    // The 2 lands beside the 2 on the right half of (1, 1). When both go, the 0 left there fills
    // its tile and touches the 0 above it at (1, 2); those two merge in the second step, leaving
    // the 3 alone in (1, 2).
    s.Drop(0, {2, 1});
    ASSERT_EQ(phases.starts.size(), 2u);
    EXPECT_EQ(phases.starts[1].index, 1);
    // Step 0: 0.35 s merge, wait 0.35 + 0.1 - 0.1, then a 0.3 s re-layout.
    EXPECT_NEAR(phases.starts[1].at - phases.starts[0].at, 0.35 + 0.3, 1e-4);
    // Step 1 runs with the second durations: 0.3 s merge, 0.25 s re-layout.
    ASSERT_EQ(phases.completions.size(), 1u);
    EXPECT_NEAR(phases.completions[0] - phases.starts[1].at, 0.3 + 0.25, 1e-4);
    // After the turn this is the number of steps made, 2, whereas the index sent with each step
    // starts from 0.
    EXPECT_EQ(s.controller().GetMergeAnimationIndex(), 2);
    EXPECT_TRUE(s.State(1, 1).IsFree());
    EXPECT_TRUE(s.State(2, 1).IsFree());
    ASSERT_TRUE(s.State(1, 2).IsFilled());
    EXPECT_EQ(s.State(1, 2).GetTile()->ToLayout(), (TileLayout{{3}}));
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

TEST(TurnEngineTest, ATurnWithoutMergesEndsAtOnceAndTellsTheComboSpawnerMinusOne) {
    struct Spawner final : game::TurnComboSpawner {
        void OnTurnAnimationFinished(std::span<CellEntity* const> cells, int last) override {
            lastIndex = last;
            cellCount = static_cast<int>(cells.size());
        }
        void OnFigurePlaced(const game::Placement&, const game::AffectedTilesInfo&) override { ++placed; }
        // The starting values differ from the expected -1 and 0, so a callback that never came
        // cannot pass for a right answer.
        int lastIndex = 99;
        int cellCount = -1;
        int placed = 0;
    } spawner;
    BoardSession s(BoardSession::Parse(kThreeInARow));
    // The controller gets a plain pointer. The spawner is declared before the session and so
    // outlives it.
    s.controller().SetComboSpawner(&spawner);
    PhaseLog phases(s);
    s.Drop(1, {0, 0});  // colour 1 beside nothing
    EXPECT_TRUE(phases.starts.empty());
    EXPECT_EQ(phases.completions.size(), 1u);
    EXPECT_EQ(spawner.lastIndex, -1);
    EXPECT_EQ(spawner.cellCount, 0);
    EXPECT_EQ(spawner.placed, 1);
    EXPECT_TRUE(s.State(0, 0).IsFilled());
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
    EXPECT_EQ(s.session().GetTilesPlaced(), 1);
    EXPECT_EQ(s.controller().GetTilesDroppedOnField(), 1);
}

TEST(TurnEngineTest, AFigureLandingDuringATurnWaitsInTheQueueAndRunsBeforeTheSpaceTest) {
    BoardSession s(BoardSession::Parse(kThreeInARow));
    s.Drop(0, {1, 1}, false);  // the merge of three
    // Put a one-part figure of colour 1 into slot 1 and drop it while the cascade runs.
    s.PutFigure(1, MovableTileEntityInfo::Simple({{1}}));
    s.Drop(1, {0, 2}, false);
    EXPECT_TRUE(s.State(0, 2).IsQueued());
    // Both figures were released at the same moment and land 0.2 s later. The first placement
    // takes the turn and the second waits, its cell still marked as queued.
    s.StepFor(0.25);
    EXPECT_TRUE(s.controller().HasFigureInProcess());
    EXPECT_EQ(s.controller().QueuedFigures(), 1u);
    EXPECT_TRUE(s.State(0, 2).IsQueued());
    s.RunUntilIdle();
    // Won by the first turn: the queued placement is never processed.
    EXPECT_EQ(s.session().State, GameState::LevelCompleted);
    // A win stops the queue: the entry and its cell stay as they were, and no space test is made.
    EXPECT_EQ(s.controller().QueuedFigures(), 1u);
    EXPECT_TRUE(s.State(0, 2).IsQueued());
    EXPECT_EQ(s.flow().outOfSpace, 0);
}

constexpr std::string_view kQueueNoWin = R"(#Board
0,0,0
0_1,0,0_2
0,0,0
#BoardTiles
1
0

2
0
#ForcedTiles
0

1

2
#Targets
0=30
#Settings
MaxColors=3
Seed=1
)";

TEST(TurnEngineTest, QueuedFiguresAreProcessedInOrderAtTheTurnsEnd) {
    BoardSession s(BoardSession::Parse(kQueueNoWin));
    PhaseLog phases(s);
    // The same board with a target of 30 0s, so the merge does not win and the queue gets its
    // turn.
    s.Drop(0, {1, 1}, false);
    s.PutFigure(1, MovableTileEntityInfo::Simple({{1}}));
    s.Drop(1, {0, 2}, false);
    s.StepFor(0.25);
    ASSERT_EQ(s.controller().QueuedFigures(), 1u);
    s.RunUntilIdle();
    EXPECT_EQ(s.controller().QueuedFigures(), 0u);
    EXPECT_TRUE(s.State(0, 2).IsFilled());
    // Two turns ended: the merge, then the queued drop.
    EXPECT_EQ(phases.completions.size(), 2u);
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

TEST(TurnEngineTest, APlacementLandingAfterTheWinIsDropped) {
    BoardSession s(BoardSession::Parse(kThreeInARow));
    s.session().SetGameState(GameState::LevelCompleted);
    game::Placement placement;
    // Builds the placement by hand and delivers it directly, skipping the flight, to meet a state
    // that is already final. It must start no turn and leave the cell free.
    placement.Add({s.Figure(0)->GetTileEntities()[0].TileEntity, &s.Cell(1, 1)});
    s.controller().OnFigurePlaced(placement);
    EXPECT_FALSE(s.controller().HasFigureInProcess());
    EXPECT_TRUE(s.State(1, 1).IsFree());
}

// --------------------------------------------------------------------------------- out of space

constexpr std::string_view kIsolatedFreeCells = R"(#Board
0_1,0,0_2
0,0_3,0
0_4,0,0_5
#BoardTiles
1
2

2
2

3
2

4
2

5
2
#Targets
0=5
#Settings
MaxColors=3
Seed=1
)";

// The free cells are (0, 0) and (0, 1), one above the other: room for a stacked figure or for two
// singles, but not for two cells side by side.
constexpr std::string_view kOneVerticalPair = R"(#Board
0,0_1
0,0_2
#BoardTiles
1
2

2
2
#Targets
0=5
#Settings
MaxColors=3
Seed=1
)";

// No cell is free, and both tiles consist of a single part, so rotating them changes nothing.
constexpr std::string_view kFull = R"(#Board
0_1,0_2
#BoardTiles
1
2

2
2
#Targets
0=5
#Settings
MaxColors=3
Seed=1
)";

struct SpaceCase {
    const char* name;
    std::string_view level;
    // Fills the slots from 0 upwards. A logic tile goes into slot 1, so cases that have one list a
    // single figure.
    std::vector<MovableTileEntityInfo> tray;
    std::vector<GridPos> queued;  // cells a figure is still flying to
    std::optional<game::LogicTileType> logicTile;
    bool outOfSpace;
};

class OutOfSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

const SpaceCase kSpaceCases[] = {
    {"ASingleFitsAnyFreeCell", kIsolatedFreeCells, {kSingle, kSideBySide}, {}, std::nullopt, false},
    {"DoublesFindNoPairAmongIsolatedCells",
     kIsolatedFreeCells,
     {kSideBySide, kStacked},
     {},
     std::nullopt,
     true},
    {"AQueuedCellAnywhereLeavesRoom",
     kIsolatedFreeCells,
     {kSideBySide, kStacked},
     {{1, 0}},
     std::nullopt,
     false},
    {"ASideBySideFigureDoesNotTurnIntoAVerticalPair",
     kOneVerticalPair,
     {kSideBySide, kSideBySide},
     {},
     std::nullopt,
     true},
    {"AStackedFigureFitsTheVerticalPair", kOneVerticalPair, {kSideBySide, kStacked}, {}, std::nullopt, false},
    {"ASingleOnAFullBoard", kFull, {kSingle, kSingle}, {}, std::nullopt, true},
    {"ALogicTileThatCanActLeavesRoom", kFull, {kSingle}, {}, game::LogicTileType::ShiftLeft, false},
    // Turning one-part tiles changes nothing: the full board is out of space.
    {"ALogicTileWithNothingToActOnLeavesNoRoom",
     kFull,
     {kSingle},
     {},
     game::LogicTileType::RotateClockwise,
     true},
    {"AShiftOffTheBoardLeavesNoRoom", kFull, {kSingle}, {}, game::LogicTileType::ShiftUp, true},
};

TEST_P(OutOfSpaceTest, OnlyWhatTheTrayOffersCounts) {
    const SpaceCase& c = GetParam();
    BoardSession s(BoardSession::Parse(c.level));
    for (std::size_t i = 0; i < c.tray.size(); ++i) {
        s.PutFigure(static_cast<int>(i), c.tray[i]);
    }
    if (c.logicTile) {
        auto& slot = s.board().GetTilesPickupArea().GetActiveSlots()[1];
        auto tile = std::make_unique<game::MovableLogicTileEntity>(s.board());
        tile->Init(*c.logicTile);
        slot.SetMovableTile(std::move(tile));
    }
    // Stands in for a figure on its way to the queued cells. A queued cell makes the answer false
    // even where nothing in the tray fits.
    game::TileEntity flying;
    for (const GridPos cell : c.queued) {
        s.State(cell.x, cell.y).SetQueued(flying);
    }
    EXPECT_EQ(s.controller().CheckOutOfSpace(), c.outOfSpace);
    // Takes the cells from queued through filled back to free, because `flying` is a local
    // destroyed before the session and no cell may go on pointing to it.
    for (const GridPos cell : c.queued) {
        s.State(cell.x, cell.y).SetFilled(flying);
        s.State(cell.x, cell.y).SetFree();
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OutOfSpaceTest, ::testing::ValuesIn(kSpaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnEngineTest, ATurnEndingWithNoRoomReportsOutOfSpaceAndCancelsTheDrag) {
    BoardSession s(BoardSession::Parse(kOneVerticalPair));
    s.PutFigure(0, kSingle);
    s.PutFigure(1, kSideBySide);
    s.Drop(0, {0, 0});
    EXPECT_EQ(s.flow().outOfSpace, 0);  // a single still fits (0, 1)
    // Colour 1 matches neither the 0 below (0, 1) nor the 2 beside it, so nothing merges and the
    // drop fills the last free cell.
    s.PutFigure(0, MovableTileEntityInfo::Simple({{1}}));
    s.Drop(0, {0, 1});
    EXPECT_EQ(s.flow().outOfSpace, 1);
    EXPECT_EQ(s.session().State, GameState::OutOfSpace);
    // The continue clears every filled cell when fewer than six are.
    EXPECT_EQ(s.controller().GetBombBusterController().GetPotentialCells().size(), 4u);
}

}  // namespace
