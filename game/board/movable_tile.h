#pragma once

#include <cstdint>

#include "engine/math.h"

namespace game {

enum class MovableTileType : std::int32_t { Blomp = 0, Logic = 1 };

// What a tray slot holds: a figure of coloured tiles, or a logic tile.
class MovableTile {
  public:
    virtual ~MovableTile() = default;
    [[nodiscard]] virtual MovableTileType GetTileType() const = 0;
    [[nodiscard]] virtual bool IsSimpleTile() const = 0;
    virtual void AnimateAppearance() = 0;
    [[nodiscard]] virtual bool IsPickupBlocked() const = 0;
    virtual void SetPickupBlocked(bool blocked) = 0;

    // Where it is (world), and the half size of the area a touch finds it in.
    [[nodiscard]] virtual engine::Vector3 WorldPositionAt(double now) const = 0;
    [[nodiscard]] virtual engine::Vector2 TouchHalfExtents(double now) const = 0;
    // Its slot's place, which it rests at and returns to.
    virtual void SetHome(engine::Vector3 home) = 0;
};

}  // namespace game
