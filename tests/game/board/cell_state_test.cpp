/*
 * Exercises the state machine of a single board cell: which changes of state it accepts, which it
 * refuses, and what it still refers to afterwards. A refused change throws std::logic_error with a
 * fixed message and leaves the state as it was. Some tests walk through a sequence by hand; a
 * table adds single transitions, each bringing a new cell into a start state, applying one
 * operation and checking the state that results.
 */
#include "game/board/cell_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/board/tile_entity.h"

namespace {

using game::CellInfo;
using game::CellState;
using game::CellStateType;
using game::CellType;

// The cell's type is set apart from its state. The default position is arbitrary for tests that do
// not look at coordinates.
CellInfo Info(CellType type, int x = 2, int y = 3) {
    CellInfo info(x, y);
    info.Type = type;
    return info;
}

// Passes only if the call throws a std::logic_error with exactly this text, so rewording a message
// in the cell code breaks these tests. Any other exception type leaves this function and fails the
// running test.
void ExpectRefused(const std::function<void()>& transition, const std::string& message) {
    try {
        transition();
        ADD_FAILURE() << "accepted, expected: " << message;
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

// The fixture owns the tiles and covers, and the cells only point to them. Cells are locals of the
// test bodies, so the objects outlive them.
class CellStateTest : public ::testing::Test {
  protected:
    game::TileEntity tile_;
    game::LockedTileEntity locked_;
    game::RewardedTileEntity rewarded_;
    game::ChainedTileEntity chained_;
    game::FrozenTileEntity frozen_;
};

TEST_F(CellStateTest, AnEmptyCellTakesNothing) {
    CellState cell(Info(CellType::Empty));
    EXPECT_TRUE(cell.IsEmpty());
    ExpectRefused([&] { cell.SetQueued(tile_); }, "Trying to set empty cell queued");
    ExpectRefused([&] { cell.SetFilled(tile_); }, "Trying to set empty cell filled");
    ExpectRefused([&] { cell.SetLocked(locked_); }, "Trying to set empty cell locked");
    ExpectRefused([&] { cell.SetRewarded(rewarded_); }, "Trying to set empty cell rewarded");
    ExpectRefused([&] { cell.SetChained(chained_); }, "Trying to set empty cell chained");
    ExpectRefused([&] { cell.SetFrozen(frozen_); }, "Trying to set empty cell frozen");
    // SetFree has no message of its own for empty cells; they get the same refusal as any other
    // state that cannot be freed.
    ExpectRefused([&] { cell.SetFree(); }, "Trying to set not filled/special/locked/rewarded cell free");
    // Reset answers whether it changed anything, and an empty cell has nothing to clear.
    EXPECT_FALSE(cell.Reset());
    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(CellStateTest, RefusedTransitionsNameTheStateAndChangeNothing) {
    CellState cell(Info(CellType::Free));
    cell.SetLocked(locked_);
    ExpectRefused([&] { cell.SetFilled(tile_); }, "Trying to set cell filled in state: Locked");
    ExpectRefused([&] { cell.SetQueued(tile_); }, "Trying to set cell queued in not free state");
    ExpectRefused([&] { cell.SetChained(chained_); }, "Trying to set cell chained in state: Locked");
    ExpectRefused([&] { cell.SetFrozen(frozen_); }, "Trying to set cell frozen in state: Locked");
    ExpectRefused([&] { cell.SetRewarded(rewarded_); }, "Trying to set cell rewarded in state: Locked");
    ExpectRefused([&] { cell.SetChainedTile(tile_); }, "Trying to set chained tile into not chained cell");
    ExpectRefused([&] { cell.SetFrozenTile(tile_); }, "Trying to set frozen tile into not frozen cell");
    EXPECT_TRUE(cell.IsLocked());
    // The refused calls must leave the held reference alone too, not just the state.
    EXPECT_EQ(cell.GetLockedTile(), &locked_);

    // A queued cell can be neither freed nor locked; filling it is the way forward.
    CellState queued(Info(CellType::Free));
    queued.SetQueued(tile_);
    ExpectRefused([&] { queued.SetFree(); }, "Trying to set not filled/special/locked/rewarded cell free");
    ExpectRefused([&] { queued.SetLocked(locked_); }, "Trying to set cell locked in state: Queued");
    EXPECT_TRUE(queued.IsQueued());
}

TEST_F(CellStateTest, CoversOpenStraightIntoTheirTile) {
    CellState frozen(Info(CellType::Frozen, 4, 1));
    frozen.SetFrozen(frozen_);
    // Placing the tile under the ice also gives it the cell's coordinates, here 4 and 1 from Info.
    frozen.SetFrozenTile(tile_);
    EXPECT_EQ(tile_.GetCellX(), 4);
    EXPECT_EQ(tile_.GetCellY(), 1);
    EXPECT_EQ(frozen.GetTileUnderFrozen(), &tile_);
    EXPECT_TRUE(frozen.IsFrozen());
    // Goes from Frozen to Filled directly. Calling SetFree in between is not needed.
    frozen.SetFilled(tile_);  // the ice broke
    EXPECT_TRUE(frozen.IsFilled());
    EXPECT_EQ(frozen.GetTile(), &tile_);

    CellState chained(Info(CellType::Chained));
    chained.SetFilled(tile_);
    // The chain goes onto a filled cell, but SetChained takes only the chain itself. The tile
    // beneath it is handed over in a separate call.
    chained.SetChained(chained_);
    chained.SetChainedTile(tile_);
    EXPECT_TRUE(chained.IsChained());
    chained.SetFilled(tile_);
    EXPECT_TRUE(chained.IsFilled());
}

TEST_F(CellStateTest, FreeAndResetDropTheReferences) {
    CellState cell(Info(CellType::Free));
    cell.SetQueued(tile_);
    cell.SetFilled(tile_);
    EXPECT_EQ(cell.GetTile(), &tile_);
    // Clears the queued reference along with the filled one, so no pointer to the tile remains in
    // the cell.
    cell.SetFree();
    EXPECT_TRUE(cell.IsFree());
    EXPECT_EQ(cell.GetTile(), nullptr);
    EXPECT_EQ(cell.GetQueuedTile(), nullptr);
    // The cell is free already, so there is nothing to reset. After the reward is set below, the
    // same call returns true.
    EXPECT_FALSE(cell.Reset());

    cell.SetRewarded(rewarded_);
    EXPECT_TRUE(cell.Reset());
    EXPECT_TRUE(cell.IsFree());

    // A hole is not part of the state machine.
    game::HoleTile hole;
    // The hole is set once and has to survive queueing, filling and freeing.
    cell.SetHole(&hole);
    cell.SetQueued(tile_);
    cell.SetFilled(tile_);
    cell.SetFree();
    EXPECT_TRUE(cell.IsHole());
    EXPECT_EQ(cell.GetHole(), &hole);
}

// Every transition from every state: what it leaves, or the message it refuses with.
enum class Op { Queued, Filled, Locked, Rewarded, Chained, Frozen, ChainedTile, FrozenTile, Free };

// One row of the table. The cell starts in `from`, `op` is applied, and `to` is the state expected
// afterwards. For a refused operation `to` equals `from`, which is how the table checks that a
// refusal changes nothing.
struct TransitionCase {
    // Becomes part of the test's name, so it must be unique and limited to letters, digits and
    // underscores.
    const char* name;
    // The type the cell is created with, which need not match its state: a Free cell can be
    // brought into Locked or Rewarded.
    CellType type;
    CellStateType from;
    Op op;
    const char* refusal;  // empty: allowed
    CellStateType to;
};

// Adds the parameter through WithParamInterface because CellStateTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class CellTransitionTableTest : public CellStateTest, public ::testing::WithParamInterface<TransitionCase> {
  protected:
    // Brings a cell of `type` into `state` through allowed transitions.
    void Reach(CellState& cell, CellStateType state) {
        // A new cell reaches each of these states in one step. Free needs no step and falls to the
        // default.
        switch (state) {
            case CellStateType::Queued:
                cell.SetQueued(tile_);
                break;
            case CellStateType::Filled:
                cell.SetFilled(tile_);
                break;
            case CellStateType::Locked:
                cell.SetLocked(locked_);
                break;
            case CellStateType::Rewarded:
                cell.SetRewarded(rewarded_);
                break;
            case CellStateType::Chained:
                cell.SetChained(chained_);
                break;
            case CellStateType::Frozen:
                cell.SetFrozen(frozen_);
                break;
            default:
                break;
        }
        // Reports a start state that was not reached here, rather than as a confusing result of
        // the operation under test.
        ASSERT_EQ(cell.GetStateType(), state);
    }
    // Uses the same fixture objects as Reach, so FilledFromFilled offers the cell the very tile it
    // already holds and is still refused.
    void Apply(CellState& cell, Op op) {
        switch (op) {
            case Op::Queued:
                return cell.SetQueued(tile_);
            case Op::Filled:
                return cell.SetFilled(tile_);
            case Op::Locked:
                return cell.SetLocked(locked_);
            case Op::Rewarded:
                return cell.SetRewarded(rewarded_);
            case Op::Chained:
                return cell.SetChained(chained_);
            case Op::Frozen:
                return cell.SetFrozen(frozen_);
            case Op::ChainedTile:
                return cell.SetChainedTile(tile_);
            case Op::FrozenTile:
                return cell.SetFrozenTile(tile_);
            case Op::Free:
                return cell.SetFree();
        }
    }
};

using S = CellStateType;
// In these rows Filled is accepted from Free, Queued, Chained and Frozen but refused from Filled
// and Rewarded. Chained and Frozen may cover a filled cell. Free is refused from Queued and from
// Free itself. For QueuedFromFilled, Reach fills the cell, SetQueued throws, and the state must
// still be Filled.
const TransitionCase kTransitions[] = {
    {"QueuedFromFree", CellType::Free, S::Free, Op::Queued, "", S::Queued},
    {"QueuedFromFilled", CellType::Free, S::Filled, Op::Queued, "Trying to set cell queued in not free state",
     S::Filled},
    {"QueuedFromQueued", CellType::Free, S::Queued, Op::Queued, "Trying to set cell queued in not free state",
     S::Queued},
    {"FilledFromFree", CellType::Free, S::Free, Op::Filled, "", S::Filled},
    {"FilledFromQueued", CellType::Free, S::Queued, Op::Filled, "", S::Filled},
    {"FilledFromChained", CellType::Chained, S::Chained, Op::Filled, "", S::Filled},
    {"FilledFromFrozen", CellType::Frozen, S::Frozen, Op::Filled, "", S::Filled},
    {"FilledFromFilled", CellType::Free, S::Filled, Op::Filled, "Trying to set cell filled in state: Filled",
     S::Filled},
    {"FilledFromRewarded", CellType::Free, S::Rewarded, Op::Filled,
     "Trying to set cell filled in state: Rewarded", S::Rewarded},
    {"LockedFromFilled", CellType::Free, S::Filled, Op::Locked, "Trying to set cell locked in state: Filled",
     S::Filled},
    {"RewardedFromQueued", CellType::Free, S::Queued, Op::Rewarded,
     "Trying to set cell rewarded in state: Queued", S::Queued},
    {"ChainedFromFilled", CellType::Chained, S::Filled, Op::Chained, "", S::Chained},
    {"ChainedFromQueued", CellType::Chained, S::Queued, Op::Chained,
     "Trying to set cell chained in state: Queued", S::Queued},
    {"FrozenFromFilled", CellType::Frozen, S::Filled, Op::Frozen, "", S::Frozen},
    {"FrozenFromFrozen", CellType::Frozen, S::Frozen, Op::Frozen,
     "Trying to set cell frozen in state: Frozen", S::Frozen},
    {"ChainedTileKeepsTheState", CellType::Chained, S::Chained, Op::ChainedTile, "", S::Chained},
    {"ChainedTileOnAFreeCell", CellType::Free, S::Free, Op::ChainedTile,
     "Trying to set chained tile into not chained cell", S::Free},
    {"FrozenTileKeepsTheState", CellType::Frozen, S::Frozen, Op::FrozenTile, "", S::Frozen},
    {"FrozenTileOnAChainedCell", CellType::Chained, S::Chained, Op::FrozenTile,
     "Trying to set frozen tile into not frozen cell", S::Chained},
    {"FreeFromFilled", CellType::Free, S::Filled, Op::Free, "", S::Free},
    {"FreeFromLocked", CellType::Free, S::Locked, Op::Free, "", S::Free},
    {"FreeFromRewarded", CellType::Free, S::Rewarded, Op::Free, "", S::Free},
    {"FreeFromChained", CellType::Chained, S::Chained, Op::Free, "", S::Free},
    {"FreeFromFrozen", CellType::Frozen, S::Frozen, Op::Free, "", S::Free},
    {"FreeFromFree", CellType::Free, S::Free, Op::Free,
     "Trying to set not filled/special/locked/rewarded cell free", S::Free},
    {"FreeFromQueued", CellType::Free, S::Queued, Op::Free,
     "Trying to set not filled/special/locked/rewarded cell free", S::Queued},
};

TEST_P(CellTransitionTableTest, AllowsOrRefusesWithItsMessage) {
    const TransitionCase& c = GetParam();
    CellState cell(Info(c.type));
    Reach(cell, c.from);
    // An allowed operation runs without a wrapper, so an unexpected exception fails the test by
    // itself.
    if (std::string(c.refusal).empty()) {
        Apply(cell, c.op);
    } else {
        ExpectRefused([&] { Apply(cell, c.op); }, c.refusal);
    }
    // Checked on both paths, after success and after refusal.
    EXPECT_EQ(cell.GetStateType(), c.to);
}

// Runs the test once per row and names each run after the row, so a failure reads FreeFromLocked
// rather than an index.
INSTANTIATE_TEST_SUITE_P(Table, CellTransitionTableTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellStateTest, AQueuedCellIsNotResetFromUnderItsLandingFigure) {
    CellState cell(Info(CellType::Free));
    cell.SetQueued(tile_);
    // Reset leaves a queued cell untouched and returns false, keeping the reference to the tile
    // that is on its way. Once that tile has filled the cell, the same call succeeds and frees it.
    EXPECT_FALSE(cell.Reset());
    EXPECT_TRUE(cell.IsQueued());
    EXPECT_EQ(cell.GetQueuedTile(), &tile_);
    cell.SetFilled(tile_);
    EXPECT_TRUE(cell.Reset());
    EXPECT_TRUE(cell.IsFree());
}

}  // namespace
