#pragma once

#include <cstdint>

#include "engine/math.h"

namespace game {

enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class DirectionExtension {
  public:
    DirectionExtension() = delete;

    // Up and Down swap, Left and Right swap. Another value throws std::out_of_range naming
    // "direction", as does DirectionToOffset.
    [[nodiscard]] static Direction OppositeDirection(Direction direction);
    // One step that way, y up.
    [[nodiscard]] static engine::Vector2 DirectionToOffset(Direction direction);
};

}  // namespace game
