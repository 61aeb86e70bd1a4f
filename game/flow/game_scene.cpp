/*
 * Assembles the level scene, each object made before the ones that need it. The colour schemes
 * have to be filled in before the board is made, because the current scheme supplies the board's
 * prefab. The game manager comes after the board, the interface and the data updater, and is then
 * handed references to them and to the camera.
 */
#include "game/flow/game_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/template.h"
#include "engine/ui/event_system.h"
#include "game/board/board_holder.h"
#include "game/board/camera_controller.h"
#include "game/board/colors_manager.h"
#include "game/flow/level_interface.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/winstreak_rocket_group.h"
#include "game/services/audio_manager.h"
#include "game/shop/lives_data_updater.h"
#include "game/shop/scene_widgets.h"

namespace game {

void BuildGameScene(engine::Engine& engine) {
    engine::Camera& camera = MakeSceneBasics(engine);
    camera.gameObject().AddComponent<CameraController>();
    auto& colors = engine.CreateGameObject("ColorsManager").AddComponent<ColorsManager>();
    colors.colorSchemes = BuildColorSchemes();
    auto& holder = engine::InstantiateAs<BoardHolder>(colors.GetCurrentScheme().boardPrefab);
    UiManager& ui = BuildLevelInterface(engine);
    auto& updater = engine.CreateGameObject("DataUpdateManager").AddComponent<DataUpdateManager>();
    auto& manager = engine.CreateGameObject("GameManager").AddComponent<GameManager>();
    manager.SetSceneObjects(holder, camera);
    manager.SetUiManager(ui);
    manager.SetDataUpdateManager(updater);
    manager.SetWinstreakRocketGroup(
        engine.CreateGameObject("WinstreakRocketGroup").AddComponent<WinstreakRocketGroup>());
    // Tutors are handed over only as a pair: if either handle is empty, the manager gets neither,
    // since SetTutors takes references and both handles are dereferenced here.
    if (ui.universalTutor && ui.logicTileTutor) {
        manager.SetTutors(*ui.universalTutor.Get(), *ui.logicTileTutor.Get());
    }
}

}  // namespace game
