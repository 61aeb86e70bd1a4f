#include "game/online/online_seams.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/flow/scene_table.h"
#include "game/state/game_data.h"

namespace game {

namespace {

void LogMessage(const std::string& text) {
    engine::Debug::Log("[Message] " + text);
}

void LoadLobby() {
    auto& engine = engine::Engine::Current();
    const int scene = engine.activeScene().buildIndex;
    // Only the lobby and the level go to the lobby; from another scene the call does nothing.
    if (scene == static_cast<int>(SceneIndex::Lobby) || scene == static_cast<int>(SceneIndex::Game)) {
        engine.LoadScene(static_cast<int>(SceneIndex::Lobby));
    }
}

void ForceCollectibleProgress(int stage, int items) {
    GameData::Inst().GetCollectibleEventData().ForceSetProgress(stage, items);
}

bool PassPurchased() {
    return GameData::Inst().GetBattlePassData().IsPassPurchased();
}

OnlineSeams Defaults() {
    return OnlineSeams{LogMessage, LoadLobby, ForceCollectibleProgress, PassPurchased};
}

}  // namespace

OnlineSeams& OnlineSeams::Get() {
    static OnlineSeams seams = Defaults();
    return seams;
}

void OnlineSeams::Reset() {
    Get() = Defaults();
}

}  // namespace game
