/*
 * Turns a tile kind into its effect: a grid step for shifts, a quarter turn for rotations.
 * Applying it changes cell states only for a shift and reports which cells need a merge test. The
 * appearance and hide effects merely start timed values, which the view samples later by time.
 */
#include "game/board/logic_tile_entity.h"

#include <stdexcept>

#include "game/board/board_entity.h"

namespace game {

void LogicTileEntity::Init(LogicTileType tileType) {
    switch (tileType) {
        case LogicTileType::ShiftLeft:
        case LogicTileType::ShiftUp:
        case LogicTileType::ShiftRight:
        case LogicTileType::ShiftDown:
        case LogicTileType::RotateClockwise:
        case LogicTileType::RotateCounterClockwise:
            type_ = tileType;
            return;
    }
    // Reached only by a value outside the enumeration; type_ keeps its earlier kind.
    throw std::out_of_range("tileType");
}

bool LogicTileEntity::IsRotation(LogicTileType type) {
    return type == LogicTileType::RotateClockwise || type == LogicTileType::RotateCounterClockwise;
}

GridPos LogicTileEntity::StepOf(LogicTileType type) {
    switch (type) {
        case LogicTileType::ShiftLeft:
            return {-1, 0};
        case LogicTileType::ShiftUp:
            return {0, 1};
        case LogicTileType::ShiftRight:
            return {1, 0};
        case LogicTileType::ShiftDown:
            return {0, -1};
        case LogicTileType::RotateClockwise:
        case LogicTileType::RotateCounterClockwise:
            break;
    }
    return {0, 0};
}

Rotation LogicTileEntity::RotationOf(LogicTileType type) {
    switch (type) {
        case LogicTileType::RotateClockwise:
            return Rotation::Deg90;
        case LogicTileType::RotateCounterClockwise:
            // A quarter turn counter-clockwise is written as 270 degrees clockwise.
            return Rotation::Deg270;
        default:
            return Rotation::Deg0;
    }
}

LogicTileEntity::AffectedCells LogicTileEntity::Apply(BoardEntity& board, CellEntity& targetCell) const {
    AffectedCells affected;
    if (IsRotation(type_)) {
        affected.push_back(&targetCell);
        return affected;
    }
    CellEntity* neighbour = board.TryGetCell(targetCell.GetPosition() + StepOf(type_));
    // The neighbour must exist and be free or filled; any other state blocks the shift and leaves
    // both cells as they were. For ShiftLeft on (2, 3) the neighbour is (1, 3).
    if (neighbour == nullptr || (!neighbour->GetState().IsFree() && !neighbour->GetState().IsFilled())) {
        return affected;
    }
    CellState& target = targetCell.GetState();
    CellState& next = neighbour->GetState();
    TileEntity* moving = target.GetTile();
    if (moving == nullptr || !target.IsFilled()) {
        return affected;
    }
    affected.push_back(neighbour);
    if (next.IsFilled()) {
        affected.push_back(&targetCell);
        TileEntity* other = next.GetTile();
        // Both tile pointers are read before either cell is freed, so the swap does not depend on
        // what a freed cell still holds.
        target.SetFree();
        next.SetFree();
        target.SetFilled(*other);
        next.SetFilled(*moving);
    } else {
        target.SetFree();
        next.SetFilled(*moving);
    }
    return affected;
}

void LogicTileEntity::AnimateAppearance(double now) {
    // Starts from zero at once, so the tile grows in from nothing; OutBack overshoots full size
    // before settling.
    scale_.Set(0);
    scale_.MoveTo(1, now, kAppearanceDuration, engine::tween::Ease::OutBack);
}

void LogicTileEntity::ApplyHideEffect(engine::Vector3 cellWorld, double now) {
    // Shrinks through its own value, apart from scale_, so hiding leaves the appearance animation
    // undisturbed. The burst starts at the same moment and keeps the position given here.
    content_.MoveTo(0, now, kHideDuration, engine::tween::Ease::Linear);
    particlesAt_ = now;
    particlesPosition_ = cellWorld;
}

}  // namespace game
