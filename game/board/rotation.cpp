/*
 * Steps a rotation on by a quarter turn and converts it to degrees, each through a switch over the
 * four values.
 */
#include "game/board/rotation.h"

#include <stdexcept>

namespace game {

Rotation RotationUtils::NextRotation(Rotation rotation) {
    switch (rotation) {
        case Rotation::Deg0:
            return Rotation::Deg90;
        case Rotation::Deg90:
            return Rotation::Deg180;
        case Rotation::Deg180:
            return Rotation::Deg270;
        case Rotation::Deg270:
            return Rotation::Deg0;
    }
    // Reached only by a number outside 0 to 3 cast to Rotation, such as 4.
    throw std::out_of_range("rotation");
}

int RotationUtils::ToDegrees(Rotation rotation) {
    switch (rotation) {
        case Rotation::Deg0:
            return 0;
        case Rotation::Deg90:
            return 90;
        case Rotation::Deg180:
            return 180;
        case Rotation::Deg270:
            return 270;
    }
    throw std::out_of_range("rotation");
}

}  // namespace game
