#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// What the level is doing: the board takes touches in PlayerInput and TurnAnimation only.
enum class GameState : std::int32_t {
    PlayerInput = 0,
    TurnAnimation = 1,
    OutOfSpace = 2,
    BoosterUsage = 3,
    LevelCompleted = 4,
};

std::string_view GameStateName(GameState state);

}  // namespace game
