#include "game/meta/lobby_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/shop/lives_data_updater.h"
#include "game/state/game_data.h"

namespace game {

namespace {

engine::Handle<LobbyManager>& TheInstance() {
    static engine::Handle<LobbyManager> instance;
    return instance;
}

}  // namespace

LobbyManager* LobbyManager::Instance() {
    return TheInstance().Get();
}

void LobbyManager::Awake() {
    if (LobbyManager* other = TheInstance().Get(); other != nullptr && other != this) {
        engine::Destroy(other->gameObject());
    }
    TheInstance() = this;
    Init();
}

void LobbyManager::OnDestroy() {
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void LobbyManager::Init() {
    WinstreakLikeUtil::LooseWinstreakLikeIfNeeded(LobbyUiManager::IsSessionStart());
    if (DataUpdateManager* updater = dataUpdateManager.Get()) {
        updater->Init();
    }
    gameVisualData_ = std::make_unique<GameVisualData>(GameData::Inst());
    if (LobbyUiManager* ui = uiManager.Get()) {
        ui->Init(*gameVisualData_);
    }
}

}  // namespace game
