#pragma once

namespace engine {
class Engine;
}

namespace game {

// The level scene's objects: the camera, the sound player (once per run), the board with its
// view and touch receiver, and the game manager that plays a level on them.
void BuildGameScene(engine::Engine& engine);

}  // namespace game
