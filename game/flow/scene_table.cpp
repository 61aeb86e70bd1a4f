#include "game/flow/scene_table.h"

#include "engine/engine.h"

namespace game {

std::vector<engine::SceneDefinition> BuildSceneTable() {
    return {
        {"Loader", [](engine::Engine& engine) { engine.CreateGameObject("Loader"); }},
        {"Lobby", [](engine::Engine& engine) { engine.CreateGameObject("Lobby"); }},
        {"Game", [](engine::Engine& engine) { engine.CreateGameObject("Game"); }},
    };
}

}  // namespace game
