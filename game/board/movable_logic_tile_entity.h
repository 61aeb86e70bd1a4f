#pragma once

#include "game/board/movable_tile.h"
#include "game/board/timed_value.h"
#include "game/levels/level_info.h"

namespace game {

// A logic tile waiting in the tray: its kind and where it sits. Dragging and applying it come
// with the logic tiles' own input.
class MovableLogicTileEntity final : public MovableTile {
  public:
    void Init(LogicTileType type) { type_ = type; }
    [[nodiscard]] LogicTileType GetLogicTileType() const { return type_; }

    [[nodiscard]] MovableTileType GetTileType() const override { return MovableTileType::Logic; }
    [[nodiscard]] bool IsSimpleTile() const override { return true; }
    void AnimateAppearance() override {}
    [[nodiscard]] bool IsPickupBlocked() const override { return pickupBlocked_; }
    void SetPickupBlocked(bool blocked) override { pickupBlocked_ = blocked; }
    [[nodiscard]] engine::Vector3 WorldPositionAt(double now) const override {
        return position_.ValueAt(now);
    }
    [[nodiscard]] engine::Vector2 TouchHalfExtents(double /*now*/) const override { return {0.5f, 0.5f}; }
    void SetHome(engine::Vector3 home) override { position_.Set(home); }

  private:
    LogicTileType type_ = LogicTileType::ShiftLeft;
    bool pickupBlocked_ = false;
    Timed<engine::Vector3> position_;
};

}  // namespace game
