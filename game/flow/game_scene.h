#pragma once

namespace engine {
class Engine;
}

namespace game {

// The level scene's objects: the camera with its fit, the sound player (once per run), the
// colour schemes, the board with its view and touch receiver from the scheme's template, and the
// game manager that plays a level on them.
void BuildGameScene(engine::Engine& engine);

}  // namespace game
