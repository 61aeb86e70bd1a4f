#pragma once

#include <cstdint>

namespace game {

// Quarter turns; Deg90 is a quarter turn clockwise on screen.
enum class Rotation : std::int32_t { Deg0 = 0, Deg90 = 1, Deg180 = 2, Deg270 = 3 };

class RotationUtils {
  public:
    RotationUtils() = delete;

    // Deg0 -> Deg90 -> Deg180 -> Deg270 -> Deg0. Another value throws std::out_of_range
    // naming "rotation".
    static Rotation NextRotation(Rotation rotation);
    static int ToDegrees(Rotation rotation);
};

}  // namespace game
