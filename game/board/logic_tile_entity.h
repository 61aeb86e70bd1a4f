#pragma once

#include <optional>

#include "engine/math.h"
#include "game/board/inline_vector.h"
#include "game/board/rotation.h"
#include "game/board/timed_value.h"
#include "game/levels/grid_position.h"
#include "game/levels/level_info.h"

namespace game {

class BoardEntity;
class CellEntity;

// A logic tile: a tray piece without colours that moves the tile it is dropped on one cell
// (swapping with a tile there) or turns its division a quarter. Its view shows the arrow of its
// kind, grows in, and shrinks away over the cell it acts on.
class LogicTileEntity {
  public:
    using AffectedCells = InlineVector<CellEntity*, 2>;

    static constexpr float kAppearanceDuration = 0.4f;
    static constexpr float kHideDuration = 0.1f;
    static constexpr float kParticlesLifetime = 2;

    // Throws std::out_of_range naming "tileType" for a value outside the enumeration.
    void Init(LogicTileType tileType);
    [[nodiscard]] LogicTileType GetLogicType() const { return type_; }

    [[nodiscard]] static bool IsRotation(LogicTileType type);
    // The grid step of a shift; (0, 0) for a rotation.
    [[nodiscard]] static GridPos StepOf(LogicTileType type);
    // The quarter turns of a rotation; Deg0 for a shift.
    [[nodiscard]] static Rotation RotationOf(LogicTileType type);
    // The rotate arrow turns the other way for a clockwise tile.
    [[nodiscard]] bool IsArrowMirrored() const { return type_ == LogicTileType::RotateClockwise; }

    // The model change, once the animation has shown it: a rotation changes no cell (the tile
    // already turned), a shift moves the target's tile to the next cell or swaps it with the one
    // there. Answers the cells to test for merges: [neighbour, target] for a swap, [neighbour]
    // for a move, [target] for a rotation, none when the shift has nowhere to go.
    AffectedCells Apply(BoardEntity& board, CellEntity& targetCell) const;

    void AnimateAppearance(double now);
    [[nodiscard]] float ScaleAt(double now) const { return scale_.ValueAt(now); }
    // Used on a cell: the content shrinks, and a burst plays over the cell for a while.
    void ApplyHideEffect(engine::Vector3 cellWorld, double now);
    [[nodiscard]] float ContentScaleAt(double now) const { return content_.ValueAt(now); }
    [[nodiscard]] std::optional<double> ParticlesAt() const { return particlesAt_; }
    [[nodiscard]] engine::Vector3 ParticlesPosition() const { return particlesPosition_; }

  private:
    LogicTileType type_ = LogicTileType::ShiftLeft;
    Timed<float> scale_{1.0f};
    Timed<float> content_{1.0f};
    std::optional<double> particlesAt_;
    engine::Vector3 particlesPosition_;
};

}  // namespace game
