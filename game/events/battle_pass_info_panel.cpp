/*
 * Opens and closes the information page by switching its object on and off; Init attaches the
 * close listeners and leaves the page hidden.
 */
#include "game/events/battle_pass_info_panel.h"

#include "engine/game_object.h"
#include "game/services/audio_manager.h"
#include "game/ui/background_click_handler.h"

namespace game {

void BattlePassInfoPanel::Init() {
    if (engine::ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Close(); });
    }
    if (BackgroundClickHandler* background = closeHandler.Get()) {
        background->onClick.Add([this] { Close(); });
    }
    gameObject().SetActive(false);
}

void BattlePassInfoPanel::Show() {
    gameObject().SetActive(true);
    // Calling an empty std::function throws, so the hook is tested first.
    if (hideTutorial) {
        hideTutorial();
    }
}

void BattlePassInfoPanel::Close() {
    AudioManager::PlayClick();
    gameObject().SetActive(false);
}

}  // namespace game
