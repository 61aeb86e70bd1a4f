/*
 * Makes the newest lobby root the registered one and starts the lobby in order: streak losses,
 * lives ticker, displayed balance, interface. Requests arriving through ISceneRoot are passed on
 * to the interface root or the balance.
 */
#include "game/meta/lobby_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/shop/lives_data_updater.h"
#include "game/shop/scene_lookup.h"
#include "game/state/game_data.h"

namespace game {

LobbyManager* LobbyManager::Instance() {
    return dynamic_cast<LobbyManager*>(SceneRoots::Lobby());
}

IMetaSceneUi* LobbyManager::MetaUi() const {
    return uiManager.Get();
}

bool LobbyManager::ShowRewardPanel(const RewardRemoteConfig& reward, bool withButton,
                                   std::function<void()> onComplete) {
    return SceneLookup::ShowRewardPanel(MetaUi(), reward, withButton, std::move(onComplete));
}

void LobbyManager::SyncGameVisualData() {
    GetGameVisualData().Sync();
}

void LobbyManager::Awake() {
    // Looked up before this root registers: afterwards Instance() would return this one, and the
    // older root's object would stay in the scene.
    if (LobbyManager* other = Instance(); other != nullptr && other != this) {
        engine::Destroy(other->gameObject());
    }
    SceneRoots::SetLobby(engine::Handle<ISceneRoot>(this, *this));
    Init();
}

void LobbyManager::OnDestroy() {
    SceneRoots::ClearLobby(*this);
}

void LobbyManager::Init() {
    WinstreakLikeUtil::LooseWinstreakLikeIfNeeded(LobbyUiManager::IsSessionStart());
    if (DataUpdateManager* updater = dataUpdateManager.Get()) {
        updater->Init();
    }
    // Must exist before the interface's Init, which takes it by reference, and before
    // SyncGameVisualData(), which dereferences it.
    gameVisualData_ = std::make_unique<GameVisualData>(GameData::Inst());
    if (LobbyUiManager* ui = uiManager.Get()) {
        ui->Init(*gameVisualData_);
    }
}

}  // namespace game
