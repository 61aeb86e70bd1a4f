#pragma once

#include "game/meta/lobby_scene_parts.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The lobby scene's objects, as the scene holds them: the top bar with coins and lives, the main
// panel with Play and settings, the popups, the toast and the fade, then each feature's pieces.
void BuildLobbyScene(engine::Engine& engine);

}  // namespace game
