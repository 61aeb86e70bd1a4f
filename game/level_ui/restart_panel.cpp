/*
 * Runs the restart confirmation: Init wires the buttons and the dimmer and hides the popup, Show
 * opens it, and a click either closes it or passes the restart to the game manager.
 */
#include "game/level_ui/restart_panel.h"

#include "engine/game_object.h"
#include "game/level_ui/game_manager.h"
#include "game/services/audio_manager.h"
#include "game/state/service_wrappers.h"
#include "game/ui/background_click_handler.h"

namespace game {

// Meant to run once, since each call adds the listeners again and a click would then be handled
// twice.
void RestartPanel::Init() {
    if (btnBackToGame) {
        btnBackToGame->onClick.Add([this] { OnBackToGameClick(); });
    }
    if (btnRestart) {
        btnRestart->onClick.Add([this] { OnRestartClick(); });
    }
    if (popup.dimmer != nullptr) {
        auto* background = popup.dimmer->GetComponent<BackgroundClickHandler>();
        if (background == nullptr) {
            background = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
        }
        background->onClick.Add([this] { OnBackToGameClick(); });
    }
    look::HidePopup(popup);
}

void RestartPanel::Show() {
    AudioManager::PlayClick();
    look::OpenPopup(popup);
}

void RestartPanel::OnBackToGameClick() {
    AudioManager::PlayClick();
    look::ClosePopup(popup);
}

void RestartPanel::OnRestartClick() {
    HapticService::MakeButtonHaptic();
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnHudRestart(false);
    }
}

// Still true during the 0.2 s closing animation, because the root is deactivated only at its end.
bool RestartPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

}  // namespace game
