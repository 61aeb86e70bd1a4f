#include "game/flow/game_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/level_interface.h"
#include "game/level_ui/scene_widgets.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/lives_data_updater.h"

namespace game {

void BuildGameScene(engine::Engine& engine) {
    engine::Camera& camera = MakeSceneBasics(engine);
    auto& boardObject = engine.CreateGameObject("Board");
    auto& holder = boardObject.AddComponent<BoardHolder>();
    boardObject.AddComponent<BoardPresenter>().Init(holder);
    boardObject.AddComponent<InputReceiver>().Init(holder);
    UiManager& ui = BuildLevelInterface(engine);
    auto& updater = engine.CreateGameObject("DataUpdateManager").AddComponent<DataUpdateManager>();
    auto& manager = engine.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.SetSceneObjects(holder, camera);
    manager.SetUiManager(ui);
    manager.SetDataUpdateManager(updater);
    if (ui.universalTutor && ui.logicTileTutor) {
        manager.SetTutors(*ui.universalTutor.Get(), *ui.logicTileTutor.Get());
    }
}

}  // namespace game
