/*
 * Opens and closes the rules popup of an event. Init leads the exit button and the dimmer to Hide;
 * two derived panels extend Show, calling the base first and then filling in the ticket rule or
 * putting the tutorial overlay away.
 */
#include "game/level_ui/event_info_panels.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/background_click_handler.h"

namespace game {

void EventInfoPanel::Init() {
    if (engine::ui::Button* exit = btnExit.Get()) {
        exit->onClick.Add([this] { Hide(); });
    }
    if (popup.dimmer != nullptr) {
        popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>().onClick.Add([this] { Hide(); });
    }
    look::HidePopup(popup);
}

void EventInfoPanel::Show() {
    if (popup.root != nullptr) {
        // Over the panel that opened it.
        popup.root->transform().SetAsLastSibling();
    }
    look::OpenPopup(popup);
}

void EventInfoPanel::Hide() {
    AudioManager::PlayClick();
    look::ClosePopup(popup);
}

bool EventInfoPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void ChallengeInfoPanel::Show() {
    EventInfoPanel::Show();
    if (engine::ui::Text* text = description.Get()) {
        // Read at each opening, so the text follows the current config.
        const int levels = GameData::Inst().GetChallengeEventData().GetConfig().levelsForToken;
        // With levels at 3 the text ends in "every 3 levels". fmt::runtime skips the compile-time
        // check, so a malformed format would throw here.
        text->SetText(fmt::format(fmt::runtime(DescriptionFormat), levels));
    }
}

void CollectibleEventInfoPanel::Show() {
    EventInfoPanel::Show();
    TutorOverlayPanel::HideCurrent();
}

}  // namespace game
