/*
 * Turns a touch gesture into a lift, a turn, a drop or a return of a tray figure, and in a second
 * handler into a click on a rewarded cover. Touch-down chooses the figure, and the drag and the
 * clock both lead to one refresh that moves it, searches for target cells and updates the
 * lighting. The search leaves its result in two member lists matched by index, which the lighting
 * and the drop then read, so it has to run before either uses them. Touch-up searches once more
 * and then starts the turn or sends the figure home. Cells, parts and tiles are held as plain
 * pointers that this code does not own.
 */
#include "game/board/movable_tile_input_controller.h"

#include <algorithm>

#include "game/board/board_controller.h"
#include "game/level_ui/audio_manager.h"
#include "game/levels/board_filler.h"

namespace game {

namespace {

using engine::tween::Ease;

bool IsFreeCell(const CellEntity& cell) {
    return cell.GetState().IsFree();
}

// Keeps the lit list free of duplicates, which the comparison at the end of
// HighlightPotentialMerge relies on. A part listed twice but wanted once would have one entry left
// over and be switched off while still a candidate.
void AddUnique(std::vector<BlompEntity*>& set, BlompEntity* blomp) {
    if (std::find(set.begin(), set.end(), blomp) == set.end()) {
        set.push_back(blomp);
    }
}

}  // namespace

MovableTileInputController::MovableTileInputController(BoardController& boardController)
    : boardController_(boardController), board_(boardController.GetBoard()) {
    // A figure has at most two tiles, so two entries are enough for the cell lists. The 32 is only
    // a starting capacity, and the part lists may grow past it.
    highlightedFreeCells_.reserve(2);
    highlightedFreeCellCandidates_.reserve(2);
    tilesOrderedByCells_.reserve(2);
    highlightedBlomps_.reserve(32);
    highlightedBlompCandidates_.reserve(32);
}

// The limit is checked on release and only for single tiles. While dragging, other free cells
// still light up.
void MovableTileInputController::SetCellInputLimit(int cellX, int cellY) {
    inputLimitType_ = InputLimitType::Cell;
    inputLimitCell_ = {cellX, cellY};
}

MovableTile* MovableTileInputController::GetSelectedTile() const {
    return movableTileEntity_;
}

bool MovableTileInputController::OnTouchDown(engine::Vector2 touchPos) {
    tileDragged_ = false;
    touchDownPos_ = touchPos;
    lastTouchPos_ = touchPos;
    // The filter passes over logic tiles, figures already flying to their cells and figures
    // blocked for pickup. With nothing found the result is false and the gesture is not taken.
    MovableTile* found = boardController_.TryFindClosestTrayTile(
        touchPos,
        [](const MovableTile& tile) {
            const auto* figure = dynamic_cast<const MovableTileEntity*>(&tile);
            return figure != nullptr && !figure->InPlacingProcess() && !figure->IsPickupBlocked();
        },
        boardController_.Settings().inputToleranceRadius);
    movableTileEntity_ = dynamic_cast<MovableTileEntity*>(found);
    if (movableTileEntity_ == nullptr) {
        return false;
    }
    // With rotation allowed, a touch may still turn out to be a tap, so the lift waits until the
    // finger has moved DragMinDist. Without rotation there is nothing to wait for.
    if (!boardController_.Settings().tilePickupRotationAllowed) {
        StartDrag();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTouchDown();
    }
    boardController_.Flow().Haptic(HapticKind::Light);
    return true;
}

// Starts the lift and records where the figure sits relative to the touch-down point, so it does
// not jump under the finger. With the figure at (2, -4) and the touch at (1.9, -4.2), the offset
// starts at (0.1, 0.2). Its x part stays, while y and z glide to the drag offsets. OnPickUp comes
// first because it stops a return flight that would otherwise still be moving the figure.
void MovableTileInputController::StartDrag() {
    tileDragged_ = true;
    movableTileEntity_->OnPickUp();
    const double now = boardController_.Now();
    const engine::Vector3 figure = movableTileEntity_->WorldPositionAt(now);
    touchOffset_ = {figure.x - touchDownPos_.x, figure.y - touchDownPos_.y, figure.z};
    touchOffsetTween_.Set(touchOffset_);
    touchOffsetTween_.MoveTo(
        {touchOffset_.x, BoardController::TileDragOffsetY, BoardController::TileDragPosZ}, now,
        kOffsetTweenDuration, Ease::OutSine);
    offsetTweenRunning_ = true;
}

// Refreshes the figure while the offset glides, even when the finger rests and no drag events
// arrive. The value is read before the running flag is updated, so the tick that finds the tween
// done still applies the final offset.
void MovableTileInputController::Tick(double now) {
    if (!offsetTweenRunning_) {
        return;
    }
    touchOffset_ = touchOffsetTween_.ValueAt(now);
    offsetTweenRunning_ = !touchOffsetTween_.Done(now);
    if (movableTileEntity_ != nullptr && tileDragged_) {
        RefreshMovableTilePositionAndHighlightPotentialCell();
    }
}

void MovableTileInputController::OnTouchDrag(engine::Vector2 touchPos) {
    lastTouchPos_ = touchPos;
    if (movableTileEntity_ == nullptr) {
        return;
    }
    if (tileDragged_) {
        RefreshMovableTilePositionAndHighlightPotentialCell();
    } else if (engine::Vector2::Distance(touchPos, touchDownPos_) >= DragMinDist) {
        StartDrag();
    }
}

engine::Vector2 MovableTileInputController::EvalPointOnBoardUnderMovableTile() const {
    // The probe is the first link's tile, not the figure's centre, because FindTargetCells places
    // that tile on the start cell and steps to the other from there.
    const TileEntity& first = *movableTileEntity_->GetTileEntities().front().TileEntity;
    return boardController_.TransformToWorldPointFromWorldPoint(
        first.WorldPositionAt(boardController_.Now()));
}

// On success both lists have the same length, and entry i of one belongs to entry i of the other.
// On failure both are empty.
bool MovableTileInputController::FindTargetCells(engine::Vector2 point) {
    highlightedFreeCellCandidates_.clear();
    tilesOrderedByCells_.clear();
    const float radius = boardController_.Settings().inputToleranceRadius;
    const auto& linked = movableTileEntity_->GetTileEntities();
    if (movableTileEntity_->IsSimpleTile()) {
        CellEntity* cell = boardController_.TryFindClosestCell(point, IsFreeCell, radius);
        if (cell == nullptr) {
            return false;
        }
        highlightedFreeCellCandidates_.push_back(cell);
        tilesOrderedByCells_.push_back(linked.front().TileEntity);
        return true;
    }
    // Each free cell in reach is tried as the place of the first tile, in sorted order, and the
    // first that fits wins. For a side by side pair starting at (3, 2), the first link needs (4,
    // 2) to exist and be free. The second link has no next tile, so the walk ends with both cells
    // listed.
    boardController_.TryFindCellsSorted(point, IsFreeCell, radius, sortedCells_);
    for (CellEntity* start : sortedCells_) {
        highlightedFreeCellCandidates_.clear();
        tilesOrderedByCells_.clear();
        highlightedFreeCellCandidates_.push_back(start);
        bool fits = true;
        for (const LinkedTileEntity& link : linked) {
            tilesOrderedByCells_.push_back(link.TileEntity);
            if (link.NextTileEntity == nullptr) {
                continue;
            }
            CellEntity* next = board_.TryGetCell(highlightedFreeCellCandidates_.back()->GetPosition() +
                                                 link.NextTileDirection);
            if (next == nullptr || !next->GetState().IsFree()) {
                fits = false;
                break;
            }
            highlightedFreeCellCandidates_.push_back(next);
        }
        if (fits) {
            return true;
        }
    }
    // The last failed try leaves a start cell and a tile behind, which must not be taken for a
    // result.
    highlightedFreeCellCandidates_.clear();
    tilesOrderedByCells_.clear();
    return false;
}

void MovableTileInputController::RefreshMovableTilePositionAndHighlightPotentialCell() {
    // The figure has to move before the search, since the probe point is read from its tile's
    // world position.
    movableTileEntity_->SetWorldPosition(
        {lastTouchPos_.x + touchOffset_.x, lastTouchPos_.y + touchOffset_.y, touchOffset_.z});
    const bool found = FindTargetCells(EvalPointOnBoardUnderMovableTile());
    SetHighlights(found, false);
}

// Old cells go dark before new ones light up, so a cell in both sets ends up lit. The
// mergeIncoming flag matters only when hasCells is false, where it is passed on to the parts being
// switched off.
void MovableTileInputController::SetHighlights(bool hasCells, bool mergeIncoming) {
    for (CellEntity* cell : highlightedFreeCells_) {
        cell->SetHighlighted(false);
    }
    highlightedFreeCells_.clear();
    if (hasCells) {
        for (CellEntity* cell : highlightedFreeCellCandidates_) {
            highlightedFreeCells_.push_back(cell);
            cell->SetHighlighted(true);
        }
    }
    HighlightPotentialMerge(hasCells, mergeIncoming);
}

// Lights the parts that would merge if the figure were dropped now. For each target cell it checks
// the filled neighbours, comparing each of their parts with the tile meant for that cell.
void MovableTileInputController::HighlightPotentialMerge(bool hasCells, bool mergeIncoming) {
    if (!hasCells) {
        for (BlompEntity* blomp : highlightedBlomps_) {
            blomp->SetPotentialMergeHighlight(false, mergeIncoming);
        }
        highlightedBlomps_.clear();
        return;
    }
    highlightedBlompCandidates_.clear();
    for (std::size_t i = 0; i < highlightedFreeCellCandidates_.size(); ++i) {
        const CellEntity& cell = *highlightedFreeCellCandidates_[i];
        const TileEntity& tile = *tilesOrderedByCells_[i];
        if (cell.GetState().IsHole()) {
            for (const LinkedTileEntity& link : movableTileEntity_->GetTileEntities()) {
                for (const auto& [id, part] : link.TileEntity->GetUniqueBlomps()) {
                    part->SetPotentialMergeHighlight(true, false);
                }
            }
        }
        for (const GridPos d : AllDirections) {
            const CellEntity* neighbour = board_.TryGetCell(cell.GetPosition() + d);
            if (neighbour == nullptr || !neighbour->GetState().IsFilled()) {
                continue;
            }
            const auto& rows = neighbour->GetState().GetTile()->GetBlomps();
            for (std::size_t y = 0; y < rows.size(); ++y) {
                for (std::size_t x = 0; x < rows[y].size(); ++x) {
                    BlompEntity* p = rows[y][x];
                    // A part already due for destruction, such as a rocket's target, is not
                    // offered as a merge partner.
                    if (p->IsDestroyPending()) {
                        continue;
                    }
                    // The direction is reversed because the question is asked from the neighbour's
                    // side: for a target cell (3, 2) and d = (1, 0), the neighbour at (4, 2) looks
                    // back along (-1, 0).
                    BlompEntity* mergeable =
                        BoardFiller::TryGetMergeableBlomp(rows, static_cast<int>(x), static_cast<int>(y),
                                                          p->GetId(), tile.GetBlomps(), GridPos{-d.x, -d.y});
                    if (mergeable != nullptr) {
                        AddUnique(highlightedBlompCandidates_, p);
                        AddUnique(highlightedBlompCandidates_, mergeable);
                    }
                }
            }
        }
    }
    // Only changes are sent to the parts. With A and B lit and B and C wanted, B is struck from
    // the old list and left alone, C is switched on, and A, the one remaining, is switched off.
    for (BlompEntity* candidate : highlightedBlompCandidates_) {
        const auto lit = std::find(highlightedBlomps_.begin(), highlightedBlomps_.end(), candidate);
        if (lit != highlightedBlomps_.end()) {
            highlightedBlomps_.erase(lit);
        } else {
            candidate->SetPotentialMergeHighlight(true, false);
        }
    }
    for (BlompEntity* blomp : highlightedBlomps_) {
        blomp->SetPotentialMergeHighlight(false, false);
    }
    highlightedBlomps_.assign(highlightedBlompCandidates_.begin(), highlightedBlompCandidates_.end());
}

// Both lists hold plain pointers, so a part that goes away must leave them before the next
// comparison calls into it.
void MovableTileInputController::ForgetBlomp(const BlompEntity& blomp) {
    std::erase(highlightedBlomps_, &blomp);
    std::erase(highlightedBlompCandidates_, &blomp);
}

void MovableTileInputController::OnTouchUp() {
    if (movableTileEntity_ == nullptr) {
        return;
    }
    // A touch that never became a drag is a tap, which turns the figure in its slot.
    if (!tileDragged_) {
        movableTileEntity_->TryRotate();
        return;
    }
    offsetTweenRunning_ = false;
    MovableTileEntity& figure = *movableTileEntity_;
    // The search is repeated instead of reusing the last highlight, so the drop goes by the
    // figure's position and the board's state at release.
    bool found = FindTargetCells(EvalPointOnBoardUnderMovableTile());
    // With the limit at (2, 3) and the nearest free cell at (2, 4), the drop counts as having no
    // target and the figure goes home.
    if (found && figure.IsSimpleTile() && inputLimitType_ == InputLimitType::Cell &&
        highlightedFreeCellCandidates_.front()->GetPosition() != inputLimitCell_) {
        found = false;
    }
    bool mergeIncoming = false;
    if (!found) {
        figure.OnCancel();
        Deselect();
    } else {
        // The pairs are copied out of the candidate lists, which the next search will overwrite.
        Placement placement;
        for (std::size_t i = 0; i < highlightedFreeCellCandidates_.size(); ++i) {
            placement.Add({tilesOrderedByCells_[i], highlightedFreeCellCandidates_[i]});
        }
        boardController_.TileDroppedOnField();
        boardController_.GetSessionData().SetGameState(GameState::TurnAnimation);
        for (const TileCellPair& pair : placement) {
            pair.Cell->GetState().SetQueued(*pair.Tile);
        }
        TilesPickupArea& tray = board_.GetTilesPickupArea();
        // The figure is still used after this call, so the tray must not destroy it here.
        tray.OnMovableTileUsed(figure);
        tray.CreateNewTile();
        figure.PLaceTiles(placement, boardController_.Self());
        boardController_.IncrementSkillProgress();
        boardController_.GetSessionData().TilePlaced();
        Deselect();
        mergeIncoming = !boardController_.HasFigureInProcess();
    }
    SetHighlights(false, mergeIncoming);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTouchUp();
    }
}

// Also covers a figure that was touched but not yet lifted; it is simply tweened to its normal
// scale and home.
void MovableTileInputController::CancelCurrentInput() {
    offsetTweenRunning_ = false;
    if (movableTileEntity_ != nullptr) {
        movableTileEntity_->OnCancel();
    }
    Deselect();
    SetHighlights(false, false);
}

// ------------------------------------------------------------------------------- touchable

TouchableTileEntity* TouchableTileInputController::FindCover(engine::Vector2 touchPos) const {
    // Yields the cover of the closest rewarded cell within the touch tolerance, or null when there
    // is none.
    CellEntity* cell = boardController_.TryFindClosestCell(
        touchPos, [](const CellEntity& c) { return c.GetState().IsRewarded(); },
        boardController_.Settings().inputToleranceRadius);
    return cell != nullptr ? cell->GetState().GetRewardedTile() : nullptr;
}

bool TouchableTileInputController::OnTouchDown(engine::Vector2 touchPos) {
    tileEntity_ = FindCover(touchPos);
    if (tileEntity_ == nullptr) {
        return false;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayTouchDown();
    }
    boardController_.Flow().Haptic(HapticKind::Light);
    return true;
}

void TouchableTileInputController::OnTouchDrag(engine::Vector2 touchPos) {
    // Once the finger is off the cover the press is lost for good: sliding back does not restore
    // it, because only a touch-down sets it.
    if (tileEntity_ != nullptr && FindCover(touchPos) != tileEntity_) {
        tileEntity_ = nullptr;
    }
}

void TouchableTileInputController::OnTouchUp() {
    if (tileEntity_ != nullptr) {
        tileEntity_->OnClicked();
    }
}

}  // namespace game
