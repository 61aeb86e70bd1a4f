#include "game/flow/game_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"

namespace game {

void BuildGameScene(engine::Engine& engine) {
    engine::ui::EventSystem::For(engine);
    if (AudioManager::Instance() == nullptr) {
        engine.CreateGameObject("AudioManager").AddComponent<AudioManager>();
    }
    auto& camera = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographic = true;
    camera.backgroundColor = {0x1B / 255.0f, 0x1F / 255.0f, 0x3B / 255.0f, 1};
    auto& boardObject = engine.CreateGameObject("Board");
    auto& holder = boardObject.AddComponent<BoardHolder>();
    boardObject.AddComponent<BoardPresenter>().Init(holder);
    boardObject.AddComponent<InputReceiver>().Init(holder);
    engine.CreateGameObject("GameManager").AddComponent<GameManager>().SetSceneObjects(holder, camera);
}

}  // namespace game
