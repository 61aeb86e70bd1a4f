/*
 * Turns touches on the tray into moves of a logic tile. A touch down picks the tile and starts the
 * tween that lifts it off the finger. Drags and clock ticks both end in the same refresh, which
 * places the tile at the last touch plus the current offset and moves the highlight to the cell
 * under it. Release looks the target up again and either starts the operation or sends the tile
 * home. The selected tile and the highlighted cell are plain pointers shared by these handlers,
 * and a null tile means no drag is under way.
 */
#include "game/board/logic_tile_input_controller.h"

#include "game/board/board_controller.h"
#include "game/board/movable_logic_tile_entity.h"
#include "game/services/audio_manager.h"

namespace game {

namespace {

using engine::tween::Ease;

}  // namespace

MovableLogicTileInputController::MovableLogicTileInputController(BoardController& boardController)
    : boardController_(boardController), board_(boardController.GetBoard()) {}

MovableTile* MovableLogicTileInputController::GetSelectedTile() const {
    return movableTileEntity_;
}

bool MovableLogicTileInputController::IsMeaninglessTarget(const BoardEntity& board, LogicTileType tileType,
                                                          const CellEntity& targetCell) {
    // A turn is judged by the target alone. One unique part means the whole tile is that part, so
    // a quarter turn gives the same layout; two or more parts make it worthwhile.
    if (LogicTileEntity::IsRotation(tileType)) {
        const TileEntity* tile = targetCell.GetState().GetTile();
        return tile == nullptr || tile->GetUniqueBlomps().size() == 1;
    }
    // A shift is judged by the cell one step further on. TryGetCell gives null past the edge, so
    // that test must come before the state is read.
    const CellEntity* next = board.TryGetCell(targetCell.GetPosition() + LogicTileEntity::StepOf(tileType));
    return next == nullptr || (!next->GetState().IsFree() && !next->GetState().IsFilled());
}

// Returns false, leaving the tile in the tray, when no logic tile lies within the tolerance. The
// filter skips tiles of other kinds, blocked ones and those already playing their operation, so a
// placed tile can't be grabbed again.
bool MovableLogicTileInputController::OnTouchDown(engine::Vector2 touchPos) {
    lastTouchPos_ = touchPos;
    MovableTile* found = boardController_.TryFindClosestTrayTile(
        touchPos,
        [](const MovableTile& tile) {
            const auto* logic = dynamic_cast<const MovableLogicTileEntity*>(&tile);
            return logic != nullptr && !logic->InPlacingProcess() && !logic->IsPickupBlocked();
        },
        boardController_.Settings().inputToleranceRadius);
    movableTileEntity_ = dynamic_cast<MovableLogicTileEntity*>(found);
    if (movableTileEntity_ == nullptr) {
        return false;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTouchDown();
    }
    boardController_.Flow().Haptic(HapticKind::Light);
    // Must come before the position is read: it stops a glide back to the slot, so the offset is
    // taken from a tile at rest.
    movableTileEntity_->OnPickUp();
    const double now = boardController_.Now();
    const engine::Vector3 tile = movableTileEntity_->WorldPositionAt(now);
    // Keeps the tile from jumping to the finger. A touch at (1.0, 2.0) on a tile at (1.2, 1.9)
    // gives an offset of (0.2, -0.1). The tween then changes only y and z, so the sideways grip
    // stays 0.2.
    touchOffset_ = {tile.x - touchPos.x, tile.y - touchPos.y, tile.z};
    touchOffsetTween_.Set(touchOffset_);
    touchOffsetTween_.MoveTo(
        {touchOffset_.x, BoardController::TileDragOffsetY, BoardController::TileDragPosZ}, now,
        kOffsetTweenDuration, Ease::OutSine);
    offsetTweenRunning_ = true;
    return true;
}

void MovableLogicTileInputController::Tick(double now) {
    if (!offsetTweenRunning_) {
        return;
    }
    // The value is read before the running flag is updated, so the tick that ends the tween still
    // applies its final offset.
    touchOffset_ = touchOffsetTween_.ValueAt(now);
    offsetTweenRunning_ = !touchOffsetTween_.Done(now);
    // The lift moves the tile even under a still finger, so the cell below it can change without
    // any drag event.
    if (movableTileEntity_ != nullptr) {
        RefreshMovableTilePositionAndHighlightPotentialCell();
    }
}

void MovableLogicTileInputController::OnTouchDrag(engine::Vector2 touchPos) {
    lastTouchPos_ = touchPos;
    if (movableTileEntity_ != nullptr) {
        RefreshMovableTilePositionAndHighlightPotentialCell();
    }
}

// Uses the tile's own position, not the finger's, because the tile floats at an offset from the
// touch. Needs a selected tile.
engine::Vector2 MovableLogicTileInputController::EvalPointOnBoardUnderMovableTile() const {
    return boardController_.TransformToWorldPointFromWorldPoint(
        movableTileEntity_->WorldPositionAt(boardController_.Now()));
}

// Shared by the highlight and the drop, so both judge a cell by the same test. Needs a selected
// tile, since its type decides what is meaningless.
CellEntity* MovableLogicTileInputController::FindTarget(engine::Vector2 point) const {
    CellEntity* target = boardController_.TryFindFilledClosestCell(point);
    if (target != nullptr && IsMeaninglessTarget(board_, movableTileEntity_->GetLogicType(), *target)) {
        return nullptr;
    }
    return target;
}

void MovableLogicTileInputController::RefreshMovableTilePositionAndHighlightPotentialCell() {
    movableTileEntity_->SetWorldPosition(
        {lastTouchPos_.x + touchOffset_.x, lastTouchPos_.y + touchOffset_.y, touchOffset_.z});
    CellEntity* target = FindTarget(EvalPointOnBoardUnderMovableTile());
    // Without this return each drag event over the same cell would start its highlight animation
    // again from the beginning.
    if (target == highlightedCell_) {
        return;
    }
    const LogicTileType type = movableTileEntity_->GetLogicType();
    // The old cell is reset before the new one lights up, so one cell at most is lit by this drag.
    if (highlightedCell_ != nullptr) {
        highlightedCell_->ResetLogicTileHighlight(type);
    }
    highlightedCell_ = target;
    if (highlightedCell_ != nullptr) {
        highlightedCell_->AnimateLogicTileHighlight(type, boardController_.Now());
    }
}

void MovableLogicTileInputController::OnTouchUp() {
    offsetTweenRunning_ = false;
    if (movableTileEntity_ == nullptr) {
        return;
    }
    MovableLogicTileEntity& tile = *movableTileEntity_;
    // Cleared ahead of the checks below, as each way out of this method ends the drag and must
    // leave no cell lit.
    if (highlightedCell_ != nullptr) {
        highlightedCell_->ResetLogicTileHighlight(tile.GetLogicType());
        highlightedCell_ = nullptr;
    }
    // The game state may have changed since the tile was picked up, so it is tested at release.
    // Outside player input, or with a figure still in process, the tile goes home.
    if (boardController_.GetSessionData().State != GameState::PlayerInput ||
        boardController_.HasFigureInProcess()) {
        tile.OnCancel();
        Deselect();
        return;
    }
    CellEntity* target = FindTarget(EvalPointOnBoardUnderMovableTile());
    // With a cell limit set, a drop on another cell counts as a miss and takes the same cancel
    // path.
    if (target != nullptr && inputLimitType_ == InputLimitType::Cell &&
        target->GetPosition() != inputLimitCell_) {
        target = nullptr;
    }
    if (target == nullptr) {
        tile.OnCancel();
    } else {
        boardController_.OnLogicTileAppliedOnField.Invoke();
        boardController_.OnLogicTileApplicationStarted();
        TilesPickupArea& tray = board_.GetTilesPickupArea();
        // The tray gives up the tile and refills before the operation starts. The tile must
        // outlive this call, because PLaceTile is called on it next and it then plays on over
        // later ticks.
        tray.OnMovableTileUsed(tile);
        tray.CreateNewTile();
        // The callback runs later, from the tile's own Tick, so it holds a copy of the controller
        // pointer and nothing local to this method. The board controller has to outlive the
        // operation.
        BoardController* controller = &boardController_;
        tile.PLaceTile(*target, [controller](std::span<CellEntity* const> affected) {
            controller->OnLogicTileApplied(affected);
        });
        boardController_.GetSessionData().TilePlaced();
    }
    Deselect();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTouchUp();
    }
}

void MovableLogicTileInputController::CancelCurrentInput() {
    offsetTweenRunning_ = false;
    if (movableTileEntity_ != nullptr) {
        movableTileEntity_->OnCancel();
    }
    Deselect();
}

}  // namespace game
