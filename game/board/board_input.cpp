/*
 * Turns touches on the board into gestures and finds the cell or tray tile that a touch means. A
 * touch going down is offered to the input controllers in turn, and the one that accepts it is
 * kept in `selectedInputController_`, which then receives the drags and the lift until the gesture
 * ends or is cancelled. The lookups share one rule: tolerance is measured from an item's edge,
 * while candidates are ranked by the distance to their centres.
 */
#include <algorithm>
#include <utility>

#include "game/board/board_controller.h"
#include "game/board/logic_tile_input_controller.h"

namespace game {

namespace {

// How far the point lies from the unit square of a cell centred at `centre` (0 inside).
float DistanceToBox(engine::Vector2 point, engine::Vector2 centre, engine::Vector2 half) {
    // Each axis counts only what lies beyond the half extent: a point 0.8 right of and 0.9 above a
    // centre, with halves of 0.5, gives 0.3 and 0.4, so the distance is 0.5.
    const float dx = std::max(std::abs(point.x - centre.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(point.y - centre.y) - half.y, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

constexpr engine::Vector2 kCellHalf{0.5f, 0.5f};

}  // namespace

bool BoardController::IsProperPhaseForInput() const {
    return sessionData_ != nullptr &&
           (sessionData_->State == GameState::PlayerInput || sessionData_->State == GameState::TurnAnimation);
}

void BoardController::OnTouchDown(engine::Vector2 boardPoint) {
    // A gesture still open (its finger lifted in a state that ignored it) ends properly first.
    TryCancelCurrentTileInput();
    // The phase is checked after the cancel, so an old gesture is closed even when the new touch
    // is refused.
    if (!IsProperPhaseForInput()) {
        return;
    }
    flow_.ProcessAndAllowGameplay();
    PickupInputContoller* controllers[] = {touchableTileInputController_.get(),
                                           movableTileInputController_.get(),
                                           movableLogicTileInputController_.get()};
    // The array's order is the priority: the first controller to accept the touch owns the gesture
    // and the later ones are not asked. If none accepts, the selection stays null and the drags
    // and the lift that follow do nothing.
    for (PickupInputContoller* controller : controllers) {
        if (controller != nullptr && controller->OnTouchDown(boardPoint)) {
            selectedInputController_ = controller;
            return;
        }
    }
}

void BoardController::OnDrag(engine::Vector2 boardPoint) {
    if (selectedInputController_ != nullptr && IsProperPhaseForInput()) {
        selectedInputController_->OnTouchDrag(boardPoint);
    }
}

void BoardController::OnTouchUp() {
    // A lift outside the input phases is dropped with the selection kept; the next touch down
    // cancels that gesture.
    if (selectedInputController_ != nullptr && IsProperPhaseForInput()) {
        // The member is cleared before the call, so code that comes back here or into
        // TryCancelCurrentTileInput during it finds no gesture and cannot end this one twice.
        std::exchange(selectedInputController_, nullptr)->OnTouchUp();
    }
}

bool BoardController::TryCancelCurrentTileInput() {
    if (selectedInputController_ == nullptr) {
        return false;
    }
    std::exchange(selectedInputController_, nullptr)->CancelCurrentInput();
    return true;
}

void BoardController::OnMovableTileDestroyedUnexpectedly(MovableTileEntity& figure) {
    // Compared by address: losing a piece other than the held one leaves the player's gesture
    // running.
    if (selectedInputController_ != nullptr && selectedInputController_->GetSelectedTile() == &figure) {
        TryCancelCurrentTileInput();
    }
}

void BoardController::SetCellInputLimit(int cellX, int cellY) {
    movableTileInputController_->SetCellInputLimit(cellX, cellY);
    movableLogicTileInputController_->SetCellInputLimit(cellX, cellY);
}

void BoardController::ResetInputLimit() {
    movableTileInputController_->ResetInputLimit();
    movableLogicTileInputController_->ResetInputLimit();
}

engine::Vector2 BoardController::TransformToWorldPointFromWorldPoint(engine::Vector3 worldPoint) const {
    return projection_ ? projection_(worldPoint) : Flat(worldPoint);
}

CellEntity* BoardController::TryFindClosestCell(engine::Vector2 worldPos,
                                                const std::function<bool(const CellEntity&)>& predicate,
                                                float radius) const {
    CellEntity* best = nullptr;
    float bestDistance = 0;
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            const engine::Vector2 centre = Flat(board_.GetTargetWorldPos(*cell));
            // With a radius of 0.25, a point 0.7 to the right of a centre is 0.2 from the cell's
            // edge and still counts. The predicate is asked only about cells within reach.
            if (DistanceToBox(worldPos, centre, kCellHalf) > radius || !predicate(*cell)) {
                continue;
            }
            const float d = engine::Vector2::Distance(centre, worldPos);
            // The strict comparison lets the first cell in scan order win a tie.
            if (best == nullptr || d < bestDistance) {
                best = cell.get();
                bestDistance = d;
            }
        }
    }
    return best;
}

void BoardController::TryFindCellsSorted(engine::Vector2 worldPos,
                                         const std::function<bool(const CellEntity&)>& predicate,
                                         float radius, std::vector<CellEntity*>& out) const {
    out.clear();
    for (const auto& row : board_.GetCells()) {
        for (const auto& cell : row) {
            const engine::Vector2 centre = Flat(board_.GetTargetWorldPos(*cell));
            if (DistanceToBox(worldPos, centre, kCellHalf) <= radius && predicate(*cell)) {
                out.push_back(cell.get());
            }
        }
    }
    const auto distance = [&](const CellEntity* cell) {
        // The squared distance gives the same order as the distance itself and spares the root.
        return (Flat(board_.GetTargetWorldPos(*cell)) - worldPos).SqrMagnitude();
    };
    // A few cells at most: an insertion sort keeps ties in scan order and needs no buffer.
    for (std::size_t i = 1; i < out.size(); ++i) {
        CellEntity* cell = out[i];
        const float d = distance(cell);
        std::size_t j = i;
        // Stopping at an equal distance is what keeps ties in order: for A, B, C at 4, 1, 1, B
        // moves before A, then C passes A but stops behind B, giving B, C, A.
        for (; j > 0 && distance(out[j - 1]) > d; --j) {
            out[j] = out[j - 1];
        }
        out[j] = cell;
    }
}

MovableTile* BoardController::TryFindClosestTrayTile(engine::Vector2 worldPos,
                                                     const std::function<bool(const MovableTile&)>& predicate,
                                                     float radius) const {
    // The time is read once, so all the tiles are compared as they stand at the same instant.
    const double now = Now();
    MovableTile* best = nullptr;
    float bestDistance = 0;
    for (const TilePickupSlot& slot : board_.GetTilesPickupArea().GetActiveSlots()) {
        MovableTile* tile = slot.GetMovableTile();
        if (tile == nullptr) {
            continue;
        }
        const engine::Vector2 centre = Flat(tile->WorldPositionAt(now));
        // Unlike a cell, a tray tile brings its own touch extents for this moment, in place of the
        // fixed half unit.
        if (DistanceToBox(worldPos, centre, tile->TouchHalfExtents(now)) > radius || !predicate(*tile)) {
            continue;
        }
        const float d = engine::Vector2::Distance(centre, worldPos);
        if (best == nullptr || d < bestDistance) {
            best = tile;
            bestDistance = d;
        }
    }
    return best;
}

CellEntity* BoardController::TryFindFilledClosestCell(engine::Vector2 worldPos) const {
    return TryFindClosestCell(
        worldPos, [](const CellEntity& cell) { return cell.GetState().IsFilled(); },
        settings_.inputToleranceRadius);
}

}  // namespace game
