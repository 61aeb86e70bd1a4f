#include "game/level_ui/hint_controller.h"

#include "engine/game_object.h"
#include "game/level_ui/game_manager.h"
#include "game/records/designer_settings.h"

namespace game {

void HintController::Awake() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsSessionCreated()) {
        return;
    }
    manager_ = manager;
    session_ = &manager->GetSessionData();
    engine::Handle<HintController> self(this);
    subscription_ = session_->OnGameplayStarted.Add([self] {
        if (HintController* controller = self.Get()) {
            controller->HideHint();
        }
    });
}

void HintController::TryShowAfterDelay(float seconds) {
    StopCoroutine(showCo_);
    showCo_ = StartCoroutine(ShowAfter(seconds));
}

engine::Routine HintController::ShowAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    showCo_ = {};
    SetActive(true);
}

void HintController::HideHint() {
    if (showCo_.IsRunning()) {
        StopCoroutine(showCo_);
    }
    showCo_ = {};
    SetActive(false);
    Unsubscribe();
}

void HintController::Unsubscribe() {
    if (subscription_ && manager_) {
        session_->OnGameplayStarted.Remove(*subscription_);
    }
    subscription_.reset();
}

void HintController::SetActive(bool active) {
    if (engine::GameObject* shown = hint.Get()) {
        shown->SetActive(active);
    }
}

void HintController::SetHintType(HintType type) {
    if (type == HintType::MatchColors && hintText) {
        hintText->SetText(
            LoadDesignerSettings<GameSettingsScriptable>(GameSettingsScriptable::Resource).matchColors);
    }
}

bool HintController::IsHintShown() const {
    const engine::GameObject* shown = hint.Get();
    return shown != nullptr && shown->activeInHierarchy();
}

}  // namespace game
