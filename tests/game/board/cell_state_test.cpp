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

CellInfo Info(CellType type, int x = 2, int y = 3) {
    CellInfo info(x, y);
    info.Type = type;
    return info;
}

void ExpectRefused(const std::function<void()>& transition, const std::string& message) {
    try {
        transition();
        ADD_FAILURE() << "accepted, expected: " << message;
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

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
    ExpectRefused([&] { cell.SetFree(); }, "Trying to set not filled/special/locked/rewarded cell free");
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
    EXPECT_EQ(cell.GetLockedTile(), &locked_);

    CellState queued(Info(CellType::Free));
    queued.SetQueued(tile_);
    ExpectRefused([&] { queued.SetFree(); }, "Trying to set not filled/special/locked/rewarded cell free");
    ExpectRefused([&] { queued.SetLocked(locked_); }, "Trying to set cell locked in state: Queued");
    EXPECT_TRUE(queued.IsQueued());
}

TEST_F(CellStateTest, CoversOpenStraightIntoTheirTile) {
    CellState frozen(Info(CellType::Frozen, 4, 1));
    frozen.SetFrozen(frozen_);
    frozen.SetFrozenTile(tile_);
    EXPECT_EQ(tile_.GetCellX(), 4);
    EXPECT_EQ(tile_.GetCellY(), 1);
    EXPECT_EQ(frozen.GetTileUnderFrozen(), &tile_);
    EXPECT_TRUE(frozen.IsFrozen());
    frozen.SetFilled(tile_);  // the ice broke
    EXPECT_TRUE(frozen.IsFilled());
    EXPECT_EQ(frozen.GetTile(), &tile_);

    CellState chained(Info(CellType::Chained));
    chained.SetFilled(tile_);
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
    cell.SetFree();
    EXPECT_TRUE(cell.IsFree());
    EXPECT_EQ(cell.GetTile(), nullptr);
    EXPECT_EQ(cell.GetQueuedTile(), nullptr);
    EXPECT_FALSE(cell.Reset());

    cell.SetRewarded(rewarded_);
    EXPECT_TRUE(cell.Reset());
    EXPECT_TRUE(cell.IsFree());

    // A hole is not part of the state machine.
    game::HoleTile hole;
    cell.SetHole(&hole);
    cell.SetQueued(tile_);
    cell.SetFilled(tile_);
    cell.SetFree();
    EXPECT_TRUE(cell.IsHole());
    EXPECT_EQ(cell.GetHole(), &hole);
}

}  // namespace
