#pragma once

#include <vector>

#include "engine/scene.h"

namespace game {

enum class SceneIndex { Loader = 0, Lobby = 1, Game = 2 };

// The build table: what each scene holds when it loads.
std::vector<engine::SceneDefinition> BuildSceneTable();

}  // namespace game
