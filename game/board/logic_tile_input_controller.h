#pragma once

#include <optional>

#include "engine/math.h"
#include "game/board/grid_position.h"
#include "game/board/movable_tile_input_controller.h"
#include "game/board/pickup_input_controller.h"
#include "game/board/timed_value.h"
#include "game/levels/level_info.h"

namespace game {

class BoardController;
class BoardEntity;
class CellEntity;
class MovableLogicTileEntity;

// A logic tile from touch to drop: lifts it under the finger, lights the filled cell it would act
// on (unless the act would mean nothing there), and on release with no turn running hands it to
// the turn engine; otherwise it goes back to its slot.
class MovableLogicTileInputController final : public PickupInputContoller {
  public:
    static constexpr float kOffsetTweenDuration = 0.2f;

    explicit MovableLogicTileInputController(BoardController& boardController);

    void SetCellInputLimit(int cellX, int cellY) {
        inputLimitType_ = InputLimitType::Cell;
        inputLimitCell_ = {cellX, cellY};
    }
    void ResetInputLimit() { inputLimitType_ = InputLimitType::None; }

    bool OnTouchDown(engine::Vector2 touchPos) override;
    void OnTouchDrag(engine::Vector2 touchPos) override;
    void OnTouchUp() override;
    void CancelCurrentInput() override;
    [[nodiscard]] MovableTile* GetSelectedTile() const override;

    // The board's clock: the lifted tile glides up to float above the finger.
    void Tick(double now);
    [[nodiscard]] bool IsOffsetTweenRunning() const { return offsetTweenRunning_; }
    // When the running offset tween ends; none while none runs.
    [[nodiscard]] std::optional<double> OffsetTweenEndsAt() const {
        return offsetTweenRunning_ ? std::optional<double>(touchOffsetTween_.End()) : std::nullopt;
    }
    [[nodiscard]] CellEntity* HighlightedCell() const { return highlightedCell_; }

    // Whether acting on the Filled cell would change nothing: a turn of a one-part tile, a shift
    // off the board or into a cell that is neither Free nor Filled.
    [[nodiscard]] static bool IsMeaninglessTarget(const BoardEntity& board, LogicTileType tileType,
                                                  const CellEntity& targetCell);

  private:
    void RefreshMovableTilePositionAndHighlightPotentialCell();
    [[nodiscard]] engine::Vector2 EvalPointOnBoardUnderMovableTile() const;
    [[nodiscard]] CellEntity* FindTarget(engine::Vector2 point) const;
    void Deselect() { movableTileEntity_ = nullptr; }

    BoardController& boardController_;
    BoardEntity& board_;
    InputLimitType inputLimitType_ = InputLimitType::None;
    GridPos inputLimitCell_;
    engine::Vector3 touchOffset_;
    Timed<engine::Vector3> touchOffsetTween_;
    bool offsetTweenRunning_ = false;
    engine::Vector2 lastTouchPos_;
    MovableLogicTileEntity* movableTileEntity_ = nullptr;
    CellEntity* highlightedCell_ = nullptr;
};

}  // namespace game
