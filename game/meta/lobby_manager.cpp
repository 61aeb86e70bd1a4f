#include "game/meta/lobby_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/flow/fade_manager.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/winstreak_like_util.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_data_updater.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

namespace {

engine::Handle<LobbyManager>& TheInstance() {
    static engine::Handle<LobbyManager> instance;
    return instance;
}

int& Visits() {
    static int visits = 0;
    return visits;
}

}  // namespace

LobbyManager* LobbyManager::Instance() {
    return TheInstance().Get();
}

int LobbyManager::VisitsThisRun() {
    return Visits();
}

void LobbyManager::Awake() {
    TheInstance() = this;
    Init();
}

void LobbyManager::OnDestroy() {
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void LobbyManager::Init() {
    const bool sessionStart = Visits() == 0;
    ++Visits();
    WinstreakLikeUtil::LooseWinstreakLikeIfNeeded(sessionStart);
    if (DataUpdateManager* updater = dataUpdateManager.Get()) {
        updater->Init();
    }
    gameVisualData_ = std::make_unique<GameVisualData>(GameData::Inst());
    if (CurrencyCounter* counter = coinCounter.Get()) {
        counter->Init(*gameVisualData_);
    }
    if (MessageBoxPanel* messages = messageBoxPanel.Get()) {
        messages->Init();
    }
    if (engine::ui::Text* label = labelLevel.Get()) {
        label->SetText(
            look::Bold("LEVEL " + std::to_string(SaturatingAdd(GameData::Inst().GetCurrentLevelIndex(), 1))));
    }
    if (engine::ui::Button* play = btnPlay.Get()) {
        play->onClick.Add([this] { OnPlayClick(); });
    }
}

void LobbyManager::OnPlayClick() {
    AudioManager::PlayClick();
    if (FadeManager* fade = FadeManager::Current()) {
        fade->SwitchToScene(SceneType::Game);
    } else {
        engine().LoadScene(static_cast<int>(SceneType::Game));
    }
}

}  // namespace game
