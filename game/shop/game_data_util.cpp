/*
 * Forwards the sync to one scene root, the level's before the lobby's; with neither present it
 * logs an error and changes nothing.
 */
#include "game/shop/game_data_util.h"

#include "engine/log.h"
#include "game/state/scene_roots.h"

namespace game {

void GameDataUtil::SyncGameVisualData() {
    if (ISceneRoot* level = SceneRoots::Level()) {
        level->SyncGameVisualData();
        return;
    }
    if (ISceneRoot* lobby = SceneRoots::Lobby()) {
        lobby->SyncGameVisualData();
        return;
    }
    engine::Debug::LogError("Calling SyncGameVisualData() on wrong scene!");
}

}  // namespace game
