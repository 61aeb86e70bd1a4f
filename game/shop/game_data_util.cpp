#include "game/shop/game_data_util.h"

#include "engine/log.h"
#include "game/level_ui/game_manager.h"
#include "game/meta/lobby_manager.h"

namespace game {

void GameDataUtil::SyncGameVisualData() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetGameVisualData().Sync();
        return;
    }
    if (LobbyManager* lobby = LobbyManager::Instance()) {
        lobby->GetGameVisualData().Sync();
        return;
    }
    engine::Debug::LogError("Calling SyncGameVisualData() on wrong scene!");
}

}  // namespace game
