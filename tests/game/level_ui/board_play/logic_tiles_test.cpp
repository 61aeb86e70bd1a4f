/*
 * Plays tiles that shift or turn a board tile, mostly through a whole session parsed from level
 * text. The fixture swaps such a tile into a tray slot, records its events and imitates a finger:
 * one call touches down, waits and drags, and a separate call lifts, so the light on a cell can be
 * read in between. The tests then step the session's clock and compare cells, tray slot, events
 * and game state. A tile has to be put before it is dragged, and dragged before it is released.
 * The first tests and the spawn check skip the finger and call the game code directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/logic_tile_entity.h"
#include "game/board/logic_tile_input_controller.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/level_ui/game_mode_normal.h"
#include "game/level_ui/logic_tiles_helper.h"
#include "support/board_levels.h"
#include "support/board_session.h"

namespace {

using game::CellEntity;
using game::GameState;
using game::GridPos;
using game::LogicTileType;
using game::TileLayout;
using test::BoardLevelText;
using test::BoardSession;

// Equality covers both strings, so whole event lists can be compared and a wrong context fails
// just as a wrong name does.
struct Sent {
    std::string name;
    std::string context;
    bool operator==(const Sent&) const = default;
};

// A board session with a logic tile of the test's choosing in tray slot 1, and the events it sends.
class LogicTileFixture {
  public:
    explicit LogicTileFixture(const BoardLevelText& level) : s(BoardSession::Parse(level.Text())) {}

    // Replaces whatever figure the slot held. The slot owns the tile afterwards, so the returned
    // reference is good only while the tile lives; after a successful drop the tests use no more
    // than its address.
    game::MovableLogicTileEntity& Put(LogicTileType type, int slot = 1) {
        auto& target = s.board().GetTilesPickupArea().GetActiveSlots()[static_cast<std::size_t>(slot)];
        auto tile = std::make_unique<game::MovableLogicTileEntity>(s.board());
        // The callback keeps a pointer to this fixture, so the fixture must stay where it is while
        // the tile can still send. The creation event is already in the list when Put returns,
        // which is why later counts start at one.
        tile->Init(type, [this](const std::string& name, const std::string& context) {
            sent.push_back({name, context});
        });
        // Drag touches down where the tile says it is, so the tile's home has to match the slot it
        // is put in.
        tile->SetHome(s.board().GetTilesPickupArea().SlotWorldPos(target));
        // Taken before the move below, which leaves the unique_ptr empty.
        game::MovableLogicTileEntity& placed = *tile;
        target.SetMovableTile(std::move(tile));
        return placed;
    }
    // Gives the slot's current figure, for comparing addresses: the same address means the tile
    // came back, another one means the slot was refilled.
    game::MovableTile* InSlot(int slot) {
        return s.board()
            .GetTilesPickupArea()
            .GetActiveSlots()[static_cast<std::size_t>(slot)]
            .GetMovableTile();
    }
    // Lifts the tile, holds it until it floats over `cell` and releases it there.
    void Drag(game::MovableLogicTileEntity& tile, GridPos cell, double hold = 0.3) {
        const engine::Vector3 home = tile.WorldPositionAt(s.Now());
        s.controller().OnTouchDown({home.x, home.y});
        // The finger rests before it moves. A test that has to release early, while something else
        // still runs, passes a shorter hold.
        s.StepFor(hold);
        const engine::Vector2 over = s.CellPoint(cell);
        // A dragged tile floats above the finger by this offset, so the finger goes that much
        // below the cell's point to bring the tile over the cell.
        s.controller().OnDrag({over.x, over.y - game::BoardController::TileDragOffsetY});
        s.Step();
    }
    // Ends the touch that Drag leaves down. Until this is called the tile is only hovering and its
    // target can still change.
    void Release() { s.controller().OnTouchUp(); }

    BoardSession s;
    // In order of arrival, so the last entry tells what the latest action sent.
    std::vector<Sent> sent;
};

// Calls Apply straight on a board, with no tray, finger or animation, so the cells hold the result
// as soon as it returns.
TEST(LogicTilesTest, ApplyMovesSwapsOrTurnsAndNamesTheCellsToTest) {
    struct Case {
        const char* name;
        LogicTileType type;
        GridPos target;
        // Order counts, as the lists are compared whole: the cell moved into comes first, then the
        // source cell if a tile was swapped back into it. An empty list means nothing happened.
        std::vector<GridPos> affected;
        // Colours of the one-part tiles after, by cell; -1: the cell is Free.
        std::vector<std::pair<GridPos, int>> after;
    };
    // Each case starts with a 1 at (0, 0) and a 2 at (1, 0). ShiftRight on (0, 0) swaps them and
    // names both cells; ShiftUp takes the 1 to (0, 1), since y grows upwards, and names only that
    // cell because the source is left free.
    const Case cases[] = {
        {"ShiftRightSwapsWithTheTileThere",
         LogicTileType::ShiftRight,
         {0, 0},
         {{1, 0}, {0, 0}},
         {{{0, 0}, 2}, {{1, 0}, 1}}},
        {"ShiftUpMovesIntoTheFreeCell",
         LogicTileType::ShiftUp,
         {0, 0},
         {{0, 1}},
         {{{0, 0}, -1}, {{0, 1}, 1}}},
        {"ShiftLeftAtTheEdgeDoesNothing", LogicTileType::ShiftLeft, {0, 0}, {}, {{{0, 0}, 1}, {{1, 0}, 2}}},
        {"ShiftDownOffTheBoardDoesNothing", LogicTileType::ShiftDown, {1, 0}, {}, {{{1, 0}, 2}}},
        {"ARotationNamesItsTargetAndMovesNothing",
         LogicTileType::RotateClockwise,
         {1, 0},
         {{1, 0}},
         {{{0, 0}, 1}, {{1, 0}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, since Apply changes the one it is given.
        BoardLevelText level;
        level.tiles = {{{0, 0}, "1"}, {{1, 0}, "2"}};
        BoardSession s(BoardSession::Parse(level.Text()));
        game::LogicTileEntity tile;
        tile.Init(c.type);
        const auto affected = tile.Apply(s.board(), s.Cell(c.target.x, c.target.y));
        std::vector<GridPos> cells;
        for (const CellEntity* cell : affected) {
            cells.push_back(cell->GetPosition());
        }
        EXPECT_EQ(cells, c.affected);
        for (const auto& [at, color] : c.after) {
            const game::CellState& state = s.State(at.x, at.y);
            if (color < 0) {
                EXPECT_TRUE(state.IsFree());
                // A free cell is done here; the checks below need a tile to look at.
                continue;
            }
            // Fatal on purpose, because the next lines follow the tile pointer.
            ASSERT_TRUE(state.IsFilled());
            EXPECT_EQ(state.GetTile()->ToLayout(), (TileLayout{{color}}));
            // The tile keeps its own coordinates next to the cell's hold on it, and a swap has to
            // update both.
            EXPECT_EQ(state.GetTile()->GetCellX(), at.x);
            EXPECT_EQ(state.GetTile()->GetCellY(), at.y);
        }
    }
}

TEST(LogicTilesTest, AnUnknownTypeIsRefusedByName) {
    game::LogicTileEntity tile;
    try {
        tile.Init(static_cast<LogicTileType>(6));
        // Returns from the test at once, so a missing exception is a failure. An exception of
        // another type is not caught below and fails the test too.
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "tileType");
    }
}

TEST(LogicTilesTest, AClockwiseTileDroppedOnATileTurnsItAfterItsJumpAndTheTurnMerges) {
    BoardLevelText level;
    // [[a, b], [c, d]] at (1, 1), bottom row first; a 2 to its right, which the turned tile's
    // top-right will touch.
    level.tiles = {{{1, 1}, "0,1/2,3"}, {{2, 1}, "2"}};
    LogicTileFixture f(level);
    auto& tile = f.Put(LogicTileType::RotateClockwise);
    EXPECT_EQ(f.sent, (std::vector<Sent>{{"logic_tile_created", "rotate"}}));
    f.Drag(tile, {1, 1});
    // The cell is lit while the tile still hovers; the release has to put the light out.
    EXPECT_EQ(f.s.Cell(1, 1).LogicHighlight(), LogicTileType::RotateClockwise);
    // The later waits are measured from this moment, so the time already stepped does not shift
    // them.
    const double released = f.s.Now();
    f.Release();
    EXPECT_EQ(f.s.Cell(1, 1).LogicHighlight(), std::nullopt);
    EXPECT_TRUE(f.s.controller().HasFigureInProcess());
    EXPECT_EQ(f.s.session().State, GameState::TurnAnimation);
    // The tray has a new piece in the slot and the tile plays on the board.
    EXPECT_NE(f.InSlot(1), &tile);
    game::TileEntity* turned = f.s.State(1, 1).GetTile();
    // Mid-jump the layout is still the old one; the view shows the turn, clockwise.
    f.s.StepFor(0.5);
    EXPECT_EQ(turned->ToLayout(), (TileLayout{{0, 1}, {2, 3}}));
    // Negative angles are clockwise.
    EXPECT_LT(turned->AngleAt(f.s.Now()), -10);
    // Stops 0.78 s after the drop, just short of the jump's end, to pin down that the layout does
    // not change early.
    f.s.StepFor(released + 0.78 - f.s.Now());
    EXPECT_EQ(turned->ToLayout(), (TileLayout{{0, 1}, {2, 3}}));
    // The jump ends 0.8 s after the drop: the old bottom-left is top-left now, and the top-right
    // 2, which now touches the 2 beside the tile, is already on its way.
    f.s.StepFor(0.05);
    // Bottom row first, {0, 1}, {2, 3} turned clockwise is {1, 3}, {0, 2}. The 2 has already left
    // for its merge, so the top row is a single 0.
    EXPECT_EQ(turned->ToLayout(), (TileLayout{{1, 3}, {0}}));
    // The layout now contains the turn, so the drawn angle has to be back at 0 or the tile would
    // look turned twice.
    EXPECT_EQ(turned->AngleAt(f.s.Now()), 0);
    EXPECT_EQ(f.sent.back(), (Sent{"logic_tile_placed", "rotate"}));
    EXPECT_EQ(f.sent.size(), 2u);
    f.s.RunUntilIdle();
    // The two are the 2 from the turned tile and the 2 beside it, which was that tile's only part,
    // so its cell becomes free.
    EXPECT_EQ(f.s.session().GetBlompsCollected(), 2);
    EXPECT_TRUE(f.s.State(2, 1).IsFree());
    EXPECT_EQ(f.s.session().State, GameState::PlayerInput);
    EXPECT_FALSE(f.s.controller().HasFigureInProcess());
}

TEST(LogicTilesTest, AShiftIntoATileOfItsColourMergesBothAfterTheSlide) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "1"}, {{1, 0}, "2"}, {{2, 0}, "1"}};
    LogicTileFixture f(level);
    auto& tile = f.Put(LogicTileType::ShiftRight);
    f.Drag(tile, {0, 0});
    f.Release();
    // The 1 and the 2 swap; the 1 then meets the 1 at (2, 0).
    f.s.StepFor(0.5);
    // Holds both before and after the swap; it shows that the source cell is not left free during
    // the slide.
    EXPECT_TRUE(f.s.State(0, 0).IsFilled());
    f.s.RunUntilIdle();
    EXPECT_EQ(f.sent.back(), (Sent{"logic_tile_placed", "shift"}));
    // The row goes from 1, 2, 1 to 2, 1, 1. The two 1s are collected, which frees (1, 0) and (2,
    // 0), and the 2 stays at (0, 0).
    EXPECT_EQ(f.s.session().GetBlompsCollected(), 2);
    EXPECT_TRUE(f.s.State(1, 0).IsFree());
    EXPECT_TRUE(f.s.State(2, 0).IsFree());
    ASSERT_TRUE(f.s.State(0, 0).IsFilled());
    EXPECT_EQ(f.s.State(0, 0).GetTile()->ToLayout(), (TileLayout{{2}}));
    // A logic tile is no move.
    EXPECT_EQ(f.s.controller().GetTilesDroppedOnField(), 0);
}

TEST(LogicTilesTest, ATargetOnWhichTheTileWouldMeanNothingLightsNothingAndSendsItBack) {
    struct Case {
        const char* name;
        LogicTileType type;
        GridPos over;
    };
    // A tile of one part looks the same after a turn, the leftmost column has no cell to its left,
    // a lock takes no tile, and a free cell holds nothing to shift.
    const Case cases[] = {
        {"ARotationOverAOnePartTile", LogicTileType::RotateCounterClockwise, {1, 1}},
        {"AShiftLeftInTheLeftmostColumn", LogicTileType::ShiftLeft, {0, 1}},
        {"AShiftDownTowardsALock", LogicTileType::ShiftDown, {2, 1}},
        {"AShiftOverAFreeCell", LogicTileType::ShiftUp, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardLevelText level;
        level.tiles = {{{1, 1}, "3"}, {{0, 1}, "4"}, {{2, 1}, "5"}};
        level.specials = {{{2, 0}, "2_9"}};
        LogicTileFixture f(level);
        auto& tile = f.Put(c.type);
        f.Drag(tile, c.over);
        EXPECT_EQ(f.s.controller().GetMovableLogicTileInputController().HighlightedCell(), nullptr);
        f.Release();
        f.s.RunUntilIdle();
        // The very same object is back in the slot, not a refill of the same kind.
        EXPECT_EQ(f.InSlot(1), &tile);
        EXPECT_FALSE(tile.InPlacingProcess());
        // Only the creation event: a refused drop does not report a placement.
        EXPECT_EQ(f.sent.size(), 1u);
        EXPECT_EQ(f.s.session().State, GameState::PlayerInput);
    }
}

TEST(LogicTilesTest, MovingBetweenTargetsMovesTheLightAndATutorLimitAllowsOnlyItsCell) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "1"}, {{1, 0}, "2"}};
    LogicTileFixture f(level);
    auto& tile = f.Put(LogicTileType::ShiftUp);
    // The limit does not stop (0, 0) from lighting up below; it is the release there that is
    // refused.
    f.s.controller().SetCellInputLimit(1, 0);
    f.Drag(tile, {0, 0});
    EXPECT_EQ(f.s.Cell(0, 0).LogicHighlight(), LogicTileType::ShiftUp);
    const engine::Vector2 other = f.s.CellPoint({1, 0});
    // Carries on the same touch. Calling Drag again would put the finger down a second time.
    f.s.controller().OnDrag({other.x, other.y - game::BoardController::TileDragOffsetY});
    EXPECT_EQ(f.s.Cell(0, 0).LogicHighlight(), std::nullopt);
    EXPECT_EQ(f.s.Cell(1, 0).LogicHighlight(), LogicTileType::ShiftUp);
    // Back over the cell outside the limit: refused there.
    const engine::Vector2 first = f.s.CellPoint({0, 0});
    f.s.controller().OnDrag({first.x, first.y - game::BoardController::TileDragOffsetY});
    f.Release();
    f.s.StepFor(0.4);
    EXPECT_EQ(f.InSlot(1), &tile);
    EXPECT_TRUE(f.s.State(0, 0).IsFilled());
    f.Drag(tile, {1, 0});
    f.Release();
    f.s.RunUntilIdle();
    // ShiftUp moved the 2 from (1, 0) to the free cell above it, so the drop on the allowed cell
    // took effect.
    EXPECT_TRUE(f.s.State(1, 0).IsFree());
    EXPECT_TRUE(f.s.State(1, 1).IsFilled());
}

TEST(LogicTilesTest, ReleasedWhileATurnRunsTheTileGoesBackToItsSlot) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "0"}, {{2, 2}, "3"}, {{2, 1}, "4"}};
    level.forced = {"0", "1"};
    LogicTileFixture f(level);
    auto& tile = f.Put(LogicTileType::ShiftDown);
    // The figure lands beside the 0 at (0, 0) and starts a turn; passing false returns before that
    // turn has ended.
    f.s.Drop(0, {1, 0}, false);
    f.s.StepFor(0.25);
    // The hold is short so that the release still falls inside the running turn, which the
    // assertion after it makes sure of.
    f.Drag(tile, {2, 2}, 0.05);
    ASSERT_TRUE(f.s.controller().HasFigureInProcess());
    f.Release();
    f.s.RunUntilIdle();
    EXPECT_EQ(f.InSlot(1), &tile);
    EXPECT_TRUE(f.s.State(2, 2).IsFilled());
    // A ShiftDown that went through would have swapped the 3 with the 4 below it. The cell would
    // be filled either way, so the colour is what tells.
    EXPECT_EQ(f.s.State(2, 2).GetTile()->ToLayout(), (TileLayout{{3}}));
}

TEST(LogicTilesTest, AFigureLandingWhileTheTileActsWaitsForItsTurn) {
    BoardLevelText level;
    // No two tiles here share a colour, the dropped figure included, so no merge can empty a cell
    // that is checked at the end.
    level.tiles = {{{0, 0}, "1"}, {{2, 2}, "3"}};
    level.forced = {"5", "4"};
    LogicTileFixture f(level);
    auto& tile = f.Put(LogicTileType::ShiftUp);
    f.Drag(tile, {0, 0});
    f.Release();
    ASSERT_TRUE(f.s.controller().HasFigureInProcess());
    // Input stays open during the animation: a figure dropped now lands and waits.
    f.s.controller().OnTouchDown(f.s.FigurePoint(0));
    f.s.StepFor(0.1);
    f.s.controller().OnDrag(f.s.DropPoint(0, {2, 0}));
    f.s.controller().OnTouchUp();
    // Long enough for the figure's flight, yet the logic tile is still acting, so the figure is
    // held in the queue.
    f.s.StepFor(0.3);
    EXPECT_EQ(f.s.controller().QueuedFigures(), 1u);
    EXPECT_TRUE(f.s.State(2, 0).IsQueued());
    f.s.RunUntilIdle();
    EXPECT_EQ(f.s.controller().QueuedFigures(), 0u);
    EXPECT_TRUE(f.s.State(0, 1).IsFilled());
    EXPECT_TRUE(f.s.State(2, 0).IsFilled());
    EXPECT_EQ(f.s.session().State, GameState::PlayerInput);
}

// The start level is inclusive: with 15 set, 14 is refused and 15 accepted. The challenge is far
// past it at 40 and is still refused, so the mode decides there, and a null mode gives false.
TEST(LogicTilesTest, LogicTilesComeByChanceOnlyInTheCampaignFromTheRemoteLevel) {
    game::ZarnKitGameConfig config;
    config.logicTilesEnabled = true;
    config.logicTilesSpawnFromLevelIndex = 15;
    const game::GameModeControllerNormal early(14);
    const game::GameModeControllerNormal ready(15);
    const game::GameModeControllerChallenge challenge(40);
    EXPECT_FALSE(game::LogicTilesHelper::IsReadyForSpawn(&early, config));
    EXPECT_TRUE(game::LogicTilesHelper::IsReadyForSpawn(&ready, config));
    EXPECT_FALSE(game::LogicTilesHelper::IsReadyForSpawn(&challenge, config));
    EXPECT_FALSE(game::LogicTilesHelper::IsReadyForSpawn(nullptr, config));
    // The switch outranks the level: the mode accepted a moment ago is now refused.
    config.logicTilesEnabled = false;
    EXPECT_FALSE(game::LogicTilesHelper::IsReadyForSpawn(&ready, config));
}

}  // namespace
