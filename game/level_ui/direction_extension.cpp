/*
 * Maps a four-way direction to its opposite and to a unit step, with a throw for values outside
 * the enum.
 */
#include "game/level_ui/direction_extension.h"

#include <stdexcept>

namespace game {

Direction DirectionExtension::OppositeDirection(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return Direction::Down;
        case Direction::Down:
            return Direction::Up;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
    }
    // Reached only by a value cast from outside the four enumerators, such as 7; without the throw
    // the function would end with no result.
    throw std::out_of_range("direction");
}

engine::Vector2 DirectionExtension::DirectionToOffset(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
    }
    throw std::out_of_range("direction");
}

}  // namespace game
