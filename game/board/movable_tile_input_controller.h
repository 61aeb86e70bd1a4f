#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"
#include "game/board/grid_position.h"
#include "game/board/pickup_input_controller.h"
#include "game/board/timed_value.h"

namespace game {

class BlompEntity;
class BoardController;
class BoardEntity;
class CellEntity;
class MovableTileEntity;
class TileEntity;
class TouchableTileEntity;

enum class InputLimitType : std::int32_t { None = 0, Cell = 1 };

// A tray figure from touch to drop: lifts it under the finger, snaps it to the nearest free
// cell (or pair of cells), lights those cells and the board parts the drop would merge with,
// and on release hands it to the turn engine or sends it back to its slot.
class MovableTileInputController final : public PickupInputContoller {
  public:
    static constexpr float DragMinDist = 0.1f;
    static constexpr float kOffsetTweenDuration = 0.2f;

    explicit MovableTileInputController(BoardController& boardController);

    void SetCellInputLimit(int cellX, int cellY);
    void ResetInputLimit() { inputLimitType_ = InputLimitType::None; }

    bool OnTouchDown(engine::Vector2 touchPos) override;
    void OnTouchDrag(engine::Vector2 touchPos) override;
    void OnTouchUp() override;
    void CancelCurrentInput() override;
    [[nodiscard]] MovableTile* GetSelectedTile() const override;

    // The board's clock: the lifted figure glides up to float above the finger.
    void Tick(double now);
    [[nodiscard]] bool IsOffsetTweenRunning() const { return offsetTweenRunning_; }
    // When the running offset tween ends; none while none runs.
    [[nodiscard]] std::optional<double> OffsetTweenEndsAt() const {
        return offsetTweenRunning_ ? std::optional<double>(touchOffsetTween_.End()) : std::nullopt;
    }
    // A part left the board for good: it is no longer lit.
    void ForgetBlomp(const BlompEntity& blomp);

    [[nodiscard]] const std::vector<CellEntity*>& HighlightedCells() const { return highlightedFreeCells_; }
    [[nodiscard]] const std::vector<BlompEntity*>& HighlightedBlomps() const { return highlightedBlomps_; }

  private:
    void StartDrag();
    void RefreshMovableTilePositionAndHighlightPotentialCell();
    [[nodiscard]] engine::Vector2 EvalPointOnBoardUnderMovableTile() const;
    // Fills the candidates and the tiles in link order; false when the figure does not fit.
    bool FindTargetCells(engine::Vector2 point);
    void SetHighlights(bool hasCells, bool mergeIncoming);
    void HighlightPotentialMerge(bool hasCells, bool mergeIncoming);
    void Deselect() { movableTileEntity_ = nullptr; }

    BoardController& boardController_;
    BoardEntity& board_;
    InputLimitType inputLimitType_ = InputLimitType::None;
    GridPos inputLimitCell_;
    bool tileDragged_ = false;
    engine::Vector2 touchDownPos_;
    engine::Vector2 lastTouchPos_;
    MovableTileEntity* movableTileEntity_ = nullptr;
    engine::Vector3 touchOffset_;
    Timed<engine::Vector3> touchOffsetTween_;
    bool offsetTweenRunning_ = false;
    std::vector<CellEntity*> highlightedFreeCells_;
    std::vector<BlompEntity*> highlightedBlomps_;
    std::vector<BlompEntity*> highlightedBlompCandidates_;
    std::vector<CellEntity*> highlightedFreeCellCandidates_;
    std::vector<TileEntity*> tilesOrderedByCells_;
    std::vector<CellEntity*> sortedCells_;
};

// Rewarded covers: taken at the touch-down on a Rewarded cell, clicked when the finger lifts
// without having left the cover.
class TouchableTileInputController final : public PickupInputContoller {
  public:
    explicit TouchableTileInputController(BoardController& boardController)
        : boardController_(boardController) {}

    bool OnTouchDown(engine::Vector2 touchPos) override;
    void OnTouchDrag(engine::Vector2 touchPos) override;
    void OnTouchUp() override;
    void CancelCurrentInput() override { tileEntity_ = nullptr; }
    [[nodiscard]] MovableTile* GetSelectedTile() const override { return nullptr; }

  private:
    TouchableTileEntity* FindCover(engine::Vector2 touchPos) const;

    BoardController& boardController_;
    TouchableTileEntity* tileEntity_ = nullptr;
};

}  // namespace game
