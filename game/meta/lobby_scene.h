#pragma once

namespace engine {
class Engine;
}

namespace game {

// The lobby scene's objects, as the scene holds them.
void BuildLobbyScene(engine::Engine& engine);

}  // namespace game
