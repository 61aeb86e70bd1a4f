#include "game/flow/scene_table.h"

#include "engine/engine.h"
#include "game/flow/game_scene.h"
#include "game/flow/loader_controller.h"
#include "service_kit/core/zarn_kit.h"

namespace game {

std::vector<engine::SceneDefinition> BuildSceneTable() {
    return {
        {"Loader",
         [](engine::Engine& engine) {
             engine.CreateGameObject("ZarnKit").AddComponent<kit::ZarnKit>();
             engine.CreateGameObject("LoaderController").AddComponent<LoaderController>();
         }},
        {"Lobby", [](engine::Engine& engine) { engine.CreateGameObject("Lobby"); }},
        {"Game", BuildGameScene},
    };
}

}  // namespace game
