#pragma once

#include <vector>

#include "engine/scene.h"
#include "game/state/scene_index.h"

namespace game {

// The build table: what each scene holds when it loads.
std::vector<engine::SceneDefinition> BuildSceneTable();

}  // namespace game
