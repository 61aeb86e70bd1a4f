/*
 * Drives the board controller with touches, drags and lifts, and checks what takes the gesture and
 * how the board stands afterwards. A touch selects an input controller, drags move the held figure
 * and light the cell and parts it would meet, and the lift places the figure or sends it home. The
 * session's clock moves only when a test runs it, so glides, scales and merges are read after
 * enough time has passed. Game state matters too: touches outside player input start nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/movable_logic_tile_entity.h"
#include "game/board/movable_tile_input_controller.h"
#include "support/board_session.h"

namespace {

using game::GameState;
using game::GridPos;
using game::MovableTileEntityInfo;
using game::Rotation;
using game::TileLayout;
using test::BoardSession;

// 4 x 3, a [[1, 2]] at (1, 1) and a [[3]] at (3, 1); the figures [[2]], then [[5]] and [[6]].
constexpr std::string_view kBoard = R"(#Board
0,0,0,0
0,0_1,0,0_2
0,0,0,0
#BoardTiles
1
1,2

2
3
#ForcedTiles
2

5

6
#Targets
1=9
#Settings
MaxColors=7
Seed=2
)";

// Keeps the order of the cells, so a list can be compared by value, order included.
std::vector<GridPos> Positions(const std::vector<game::CellEntity*>& cells) {
    std::vector<GridPos> out;
    for (const auto* cell : cells) {
        out.push_back(cell->GetPosition());
    }
    return out;
}

TEST(FigureInputTest, AClockJumpingFromDueMomentToDueMomentSeesTheLiftedFigureGlideToItsPlace) {
    BoardSession s(BoardSession::Parse(kBoard));
    auto& input = s.controller().GetMovableTileInputController();
    const engine::Vector2 finger = s.FigurePoint(0);
    const double down = s.Now();
    s.controller().OnTouchDown(finger);
    // A drag to the very point of the touch is enough here to lift the figure and start its glide.
    s.controller().OnDrag(finger);
    ASSERT_TRUE(input.IsOffsetTweenRunning());
    // A clock that jumps to the next due moment makes no progress if that moment is now, so a
    // running glide has to name a time ahead, no later than its full length.
    const auto due = s.controller().NextDueTime();
    ASSERT_TRUE(due.has_value());
    EXPECT_GT(*due, down) << "the glide's end, not now";
    EXPECT_LE(*due, down + game::MovableTileInputController::kOffsetTweenDuration + 1e-9);
    s.RunUntilIdle(5);
    EXPECT_FALSE(input.IsOffsetTweenRunning());
    EXPECT_GE(s.Now(), down + game::MovableTileInputController::kOffsetTweenDuration - 1e-9);
    const engine::Vector3 floating = s.Figure(0)->WorldPositionAt(s.Now());
    // The figure comes to rest at a fixed offset from the finger, not on it, so a finger point for
    // dropping on a cell is not the cell's own point.
    EXPECT_NEAR(floating.y, finger.y + game::BoardController::TileDragOffsetY, 1e-4);
    EXPECT_NEAR(floating.z, game::BoardController::TileDragPosZ, 1e-4);
}

TEST(FigureInputTest, DraggingLightsTheCellUnderTheFigureAndThePartsItWouldMergeWith) {
    BoardSession s(BoardSession::Parse(kBoard));
    auto& input = s.controller().GetMovableTileInputController();
    game::MovableTileEntity& figure = *s.Figure(0);
    s.controller().OnTouchDown(s.FigurePoint(0));
    EXPECT_EQ(s.controller().GetSelectedInputController(), &input);
    // Gives the pick-up scale time to reach its end value.
    s.StepFor(0.4);
    EXPECT_FLOAT_EQ(figure.ScaleAt(s.Now()), game::MovableTileEntity::kPickUpScale);
    // Over (2, 1), right of the [[1, 2]]: its 2 would merge.
    s.controller().OnDrag(s.DropPoint(0, {2, 1}));
    EXPECT_EQ(Positions(input.HighlightedCells()), (std::vector<GridPos>{{2, 1}}));
    EXPECT_TRUE(s.Cell(2, 1).IsHighlighted());
    // Both tiles hold a part of colour 2. These raw pointers may be read only until RunUntilIdle
    // below, where the merge takes both parts away.
    const auto* boardPart = s.State(1, 1).GetTile()->GetUniqueBlomps().at(2).get();
    const auto* figurePart = figure.GetTileEntities()[0].TileEntity->GetUniqueBlomps().at(2).get();
    EXPECT_TRUE(boardPart->IsMergeHighlighted());
    EXPECT_TRUE(figurePart->IsMergeHighlighted());
    // One part on the board and one in the figure.
    EXPECT_EQ(input.HighlightedBlomps().size(), 2u);
    // Over (0, 0): nothing to merge with; the light moves with the figure.
    s.controller().OnDrag(s.DropPoint(0, {0, 0}));
    EXPECT_EQ(Positions(input.HighlightedCells()), (std::vector<GridPos>{{0, 0}}));
    EXPECT_FALSE(s.Cell(2, 1).IsHighlighted());
    EXPECT_FALSE(boardPart->IsMergeHighlighted());
    EXPECT_TRUE(input.HighlightedBlomps().empty());
    // Back over (2, 1) and let go: the merge comes, and its parts keep their look until then.
    s.controller().OnDrag(s.DropPoint(0, {2, 1}));
    s.controller().OnTouchUp();
    // The lift puts the light out and ends the gesture at once, but the tile is only queued: the
    // board's part is marked as about to merge until the clock runs on.
    EXPECT_TRUE(s.State(2, 1).IsQueued());
    EXPECT_FALSE(s.Cell(2, 1).IsHighlighted());
    EXPECT_TRUE(boardPart->IsMergeIncoming());
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    s.RunUntilIdle();
    // The two 2s are gone. [[1, 2]] closes up to [[1]], and the dropped [[2]] had no other part,
    // so its cell is free again.
    EXPECT_EQ(s.State(1, 1).GetTile()->ToLayout(), (TileLayout{{1}}));
    EXPECT_TRUE(s.State(2, 1).IsFree());
}

TEST(FigureInputTest, AFigureLetGoOverNoFreeCellGoesBackToItsSlot) {
    BoardSession s(BoardSession::Parse(kBoard));
    game::MovableTileEntity& figure = *s.Figure(0);
    const engine::Vector3 home = figure.WorldPositionAt(s.Now());
    // Over the tile at (3, 1): that cell is taken and (3, 0), (3, 2) are out of reach.
    s.controller().OnTouchDown(s.FigurePoint(0));
    s.StepFor(0.4);
    s.controller().OnDrag(s.DropPoint(0, {3, 1}));
    s.controller().OnTouchUp();
    // A refused drop costs nothing: no placement is counted and slot 0 keeps the same figure
    // object.
    EXPECT_FALSE(s.controller().HasFigureInProcess());
    EXPECT_EQ(s.session().GetTilesPlaced(), 0);
    EXPECT_EQ(s.Figure(0), &figure);
    s.StepFor(0.35);
    // The comparison is exact, so the return has to end on the slot's own position and not merely
    // near it.
    EXPECT_EQ(figure.WorldPositionAt(s.Now()), home);
    EXPECT_FLOAT_EQ(figure.ScaleAt(s.Now()), 1);
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

// The board text lists the top row first, so its first line is y = 2. The pair needs a free cell
// with a free right neighbour, and (0, 2) is the only one.
TEST(FigureInputTest, ATwoTileFigureTakesTheNearestCellFromWhichItFits) {
    // Free cells (0, 2) and (1, 2) side by side; (0, 0) has no free right neighbour.
    constexpr std::string_view level = R"(#Board
0,0,0_1
0,0_2,0_3
0,0_4,0_5
#BoardTiles
1
1

2
2

3
3

4
4

5
5
#Targets
1=9
#Settings
MaxColors=7
Seed=2
)";
    BoardSession s(BoardSession::Parse(level));
    // Two one-part tiles side by side, the 6 on the left and the 0 on the right.
    s.PutFigure(0, MovableTileEntityInfo::Complex({{{{6}}, {{0}}}}));
    // The first tile over (0, 0): its right neighbour is taken, and no other cell is in reach.
    s.Drop(0, {0, 0});
    EXPECT_EQ(s.session().GetTilesPlaced(), 0);
    // Nearer (0, 1) than (0, 2): (0, 1) cannot take it, (0, 2) can, with (1, 2).
    s.Drop(0, {0, 1}, true, {0, 0.4f});
    EXPECT_TRUE(s.State(0, 2).IsFilled());
    EXPECT_TRUE(s.State(1, 2).IsFilled());
    EXPECT_EQ(s.State(0, 2).GetTile()->ToLayout(), (TileLayout{{6}}));
    EXPECT_EQ(s.State(1, 2).GetTile()->ToLayout(), (TileLayout{{0}}));
}

TEST(FigureInputTest, ATutorialsCellLimitHoldsForSinglesOnly) {
    BoardSession s(BoardSession::Parse(kBoard));
    // The limit names cell (0, 2), so the drop on (0, 0) is refused although that cell is free.
    s.controller().SetCellInputLimit(0, 2);
    s.Drop(0, {0, 0});
    EXPECT_TRUE(s.State(0, 0).IsFree());
    EXPECT_EQ(s.session().GetTilesPlaced(), 0);
    s.Drop(0, {0, 2});
    EXPECT_TRUE(s.State(0, 2).IsFilled());
    // The limit still stands, yet the pair goes to (0, 0) and (1, 0). Its colours 5 and 6 match no
    // neighbour, so no merge empties the cells before they are checked.
    s.PutFigure(1, MovableTileEntityInfo::Complex({{{{5}}, {{6}}}}));
    s.Drop(1, {0, 0});
    EXPECT_TRUE(s.State(0, 0).IsFilled());
    EXPECT_TRUE(s.State(1, 0).IsFilled());
    s.controller().ResetInputLimit();
    // Slot 0 has been refilled since its first figure was placed, and without the limit a single
    // may go to another cell again.
    s.Drop(0, {3, 0});
    EXPECT_TRUE(s.State(3, 0).IsFilled());
}

TEST(FigureInputTest, BlockedOrFlyingFiguresAreNeverPicked) {
    BoardSession s(BoardSession::Parse(kBoard));
    s.board().GetTilesPickupArea().AllowPickupOnlyFromSlotIndex(1);
    s.controller().OnTouchDown(s.FigurePoint(0));
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    s.board().GetTilesPickupArea().AllowPickupFromAnySlot();
    // With false the drop returns while the figure is still on its way to the cell.
    s.Drop(0, {0, 0}, false);
    // The dropped figure flies on; touching where it was finds the new one, not it.
    s.controller().OnTouchDown(s.FigurePoint(0));
    EXPECT_EQ(s.controller().GetMovableTileInputController().GetSelectedTile(), s.Figure(0));
}

TEST(FigureInputTest, WithRotationByTapATouchThatBarelyMovesTurnsTheFigureAndADragAppliesIt) {
    test::BoardSession::Options options;
    options.settings.tilePickupRotationAllowed = true;
    BoardSession s(BoardSession::Parse(kBoard), options);
    game::MovableTileEntity& figure = s.PutFigure(0, MovableTileEntityInfo::Simple({{1, 2}, {3, 4}}));
    // Touch, drag and lift together, so moveBy alone decides whether the figure is turned or
    // lifted.
    const auto tap = [&](engine::Vector2 moveBy) {
        const engine::Vector2 at = s.FigurePoint(0);
        s.controller().OnTouchDown(at);
        s.controller().OnDrag(at + moveBy);
        s.controller().OnTouchUp();
        s.StepFor(0.1);
    };
    // 0.05 is below the 0.1 that lifts a figure, so each tap shows one more quarter turn. The
    // layout itself stays unturned until a lift.
    for (int i = 0; i < 3; ++i) {
        tap({0.05f, 0});
    }
    EXPECT_EQ(figure.ShownRotation(), Rotation::Deg270);
    EXPECT_EQ(figure.GetTileEntities()[0].TileEntity->ToLayout(), (TileLayout{{1, 2}, {3, 4}}));
    // A move of 0.1 or more lifts it: the three quarter turns go into the layout.
    s.controller().OnTouchDown(s.FigurePoint(0));
    s.controller().OnDrag(s.FigurePoint(0) + engine::Vector2{0.1f, 0});
    // The turn moves from the shown angle into the layout, so the angle has to return to 0 or the
    // turn would count twice. {1, 2}, {3, 4} becomes {3, 1}, {4, 2}: each old column, read from
    // its last row, is a new row.
    EXPECT_EQ(figure.ShownRotation(), Rotation::Deg0);
    EXPECT_EQ(figure.GetTileEntities()[0].TileEntity->ToLayout(), (TileLayout{{3, 1}, {4, 2}}));
    s.controller().OnTouchUp();

    // Four taps come round to where they started, and a one-part tile never turns.
    game::MovableTileEntity& again = s.PutFigure(0, MovableTileEntityInfo::Simple({{1, 2}}));
    for (int i = 0; i < 4; ++i) {
        tap({0, 0});
    }
    EXPECT_EQ(again.ShownRotation(), Rotation::Deg0);
    // A fresh figure takes slot 0 again, so the references from the earlier PutFigure calls are
    // not used after this.
    game::MovableTileEntity& plain = s.PutFigure(0, MovableTileEntityInfo::Simple({{1}}));
    tap({0, 0});
    EXPECT_EQ(plain.ShownRotation(), Rotation::Deg0);
}

TEST(FigureInputTest, ATapOnATouchableCoverClicksItOnceUnlessTheFingerLeavesIt) {
    constexpr std::string_view level = R"(#Board
3,3,0
0,0,0
#Targets
1=9
#Settings
MaxColors=4
Seed=2
)";
    BoardSession s(BoardSession::Parse(level));
    std::vector<GridPos> clicked;
    for (const GridPos at : {GridPos{0, 1}, GridPos{1, 1}}) {
        ASSERT_TRUE(s.State(at.x, at.y).IsRewarded());
        // The callback keeps a reference to the list above, which therefore has to outlive the
        // taps.
        s.State(at.x, at.y).GetRewardedTile()->Init(at, [&clicked](GridPos cell) {
            clicked.push_back(cell);
        });
    }
    s.controller().OnTouchDown(s.CellPoint({0, 1}));
    s.controller().OnTouchUp();
    EXPECT_EQ(clicked, (std::vector<GridPos>{{0, 1}}));
    s.controller().OnTouchDown(s.CellPoint({0, 1}));
    // Leaving the cell cancels the click for the whole gesture. Coming back before the lift does
    // not revive it, so the count stays at 1.
    s.controller().OnDrag(s.CellPoint({1, 1}));
    s.controller().OnDrag(s.CellPoint({0, 1}));
    s.controller().OnTouchUp();
    EXPECT_EQ(clicked.size(), 1u);
    // After the ad, the cell is free.
    s.controller().OnRewardedTileUnlocked({1, 1});
    EXPECT_TRUE(s.State(1, 1).IsFree());
    // A touch that neither a cover nor a figure takes starts no gesture.
    s.controller().OnTouchDown(s.CellPoint({2, 0}));
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
}

TEST(FigureInputTest, TouchesCountOnlyWhileThePlayerMayPlay) {
    BoardSession s(BoardSession::Parse(kBoard));
    int clicks = 0;
    s.session().OnGameplayStarted.Add([&clicks] { ++clicks; });
    for (const GameState state :
         {GameState::OutOfSpace, GameState::BoosterUsage, GameState::LevelCompleted}) {
        s.session().SetGameState(state);
        // Slot 0 holds a figure that could be picked, so the state alone is what refuses the
        // touch.
        s.controller().OnTouchDown(s.FigurePoint(0));
        EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    }
    EXPECT_EQ(clicks, 0);
    s.session().SetGameState(GameState::PlayerInput);
    s.controller().OnTouchDown(s.FigurePoint(0));
    s.controller().OnTouchUp();
    s.controller().OnTouchDown(s.FigurePoint(0));
    // The three refused touches did not raise the event, the first accepted one did, and the
    // second accepted one adds nothing.
    EXPECT_EQ(clicks, 1);  // the first touch only
}

TEST(FigureInputTest, ANewTouchEndsAGestureWhoseFingerLiftedWhileTouchesDidNotCount) {
    BoardSession s(BoardSession::Parse(kBoard));
    game::MovableTileEntity& figure = *s.Figure(0);
    const engine::Vector3 home = figure.WorldPositionAt(s.Now());
    s.controller().OnTouchDown(s.FigurePoint(0));
    s.StepFor(0.4);
    s.controller().OnDrag(s.DropPoint(0, {2, 1}));
    ASSERT_TRUE(s.Cell(2, 1).IsHighlighted());
    // A booster's targeting takes over; the lift is not seen.
    s.session().SetGameState(GameState::BoosterUsage);
    // The lift is ignored because of the state, so the gesture stays selected and the figure is
    // still held.
    s.controller().OnTouchUp();
    EXPECT_NE(s.controller().GetSelectedInputController(), nullptr);
    s.session().SetGameState(GameState::PlayerInput);
    // The next touch sends the held figure home before anything else.
    s.controller().OnTouchDown(s.CellPoint({0, 0}));
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    EXPECT_FALSE(s.Cell(2, 1).IsHighlighted());
    s.StepFor(0.35);
    EXPECT_EQ(figure.WorldPositionAt(s.Now()), home);
}

TEST(FigureInputTest, ATrayThatReplacesTheHeldFigureMakesTheInputLetGoFirst) {
    BoardSession s(BoardSession::Parse(kBoard));
    s.controller().OnTouchDown(s.FigurePoint(1));
    s.StepFor(0.4);
    s.controller().OnDrag(s.DropPoint(1, {0, 0}));
    ASSERT_EQ(s.controller().GetMovableTileInputController().GetSelectedTile(), s.Figure(1));
    // The slot changes its tile while the old figure is held. The input has to let go first, or it
    // would keep pointing at a figure the slot no longer has, and the lift below could still drop
    // it on (0, 0).
    s.board().GetTilesPickupArea().ChangeSlotToLogicTile(1, game::LogicTileType::ShiftUp);
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    EXPECT_EQ(s.controller().GetMovableTileInputController().GetSelectedTile(), nullptr);
    EXPECT_FALSE(s.Cell(0, 0).IsHighlighted());
    // The finger lifting now drops nothing.
    s.controller().OnTouchUp();
    EXPECT_TRUE(s.State(0, 0).IsFree());
    // A skill's logic tile with every slot full replaces a slot's figure the same way.
    s.controller().OnTouchDown(s.FigurePoint(0));
    s.StepFor(0.4);
    // Slot 1 already holds the logic tile from above, so it is the held figure in slot 0 that
    // gives way.
    s.board().GetTilesPickupArea().ForceTileToPickup(game::LogicTileType::RotateClockwise);
    EXPECT_EQ(s.controller().GetSelectedInputController(), nullptr);
    const auto& slots = s.board().GetTilesPickupArea().GetActiveSlots();
    EXPECT_EQ(slots[0].GetMovableTile()->GetTileType(), game::MovableTileType::Logic);
    EXPECT_EQ(slots[1].GetMovableTile()->GetTileType(), game::MovableTileType::Logic);
}

TEST(FigureInputTest, CellsAtOneDistanceFromTheTouchComeInScanOrder) {
    BoardSession s(BoardSession::Parse(kBoard));
    // The midpoint is equally far from both cells, so distance cannot order them. Scan order
    // settles the tie and makes the result repeatable, and the search for a single cell has to
    // settle it the same way.
    const engine::Vector2 between = (s.CellPoint({0, 0}) + s.CellPoint({1, 0})) * 0.5f;
    std::vector<game::CellEntity*> cells;
    s.controller().TryFindCellsSorted(
        between, [](const game::CellEntity& cell) { return cell.GetState().IsFree(); }, 0.5f, cells);
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GetPosition(), (GridPos{0, 0}));
    EXPECT_EQ(cells[1]->GetPosition(), (GridPos{1, 0}));
    const auto* closest = s.controller().TryFindClosestCell(
        between, [](const game::CellEntity& cell) { return cell.GetState().IsFree(); }, 0.5f);
    EXPECT_EQ(closest->GetPosition(), (GridPos{0, 0}));
}

}  // namespace
