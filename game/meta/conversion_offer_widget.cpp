/*
 * Shows the lobby button that opens the conversion offer's panel, with the time the controller
 * sends it.
 */
#include "game/meta/conversion_offer_widget.h"

#include "engine/game_object.h"
#include "game/meta/conversion_offer_panel.h"
#include "game/services/audio_manager.h"
#include "game/ui/look.h"

namespace game {

void ConversionOfferWidget::Init(ConversionOfferPanel& panel) {
    panel_ = &panel;
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add([this] {
            AudioManager::PlayClick();
            if (ConversionOfferPanel* p = panel_.Get()) {
                // Opened by the player and not by the queue, so nobody waits for the close and no
                // callback is passed.
                p->Show(nullptr);
            }
        });
    }
    gameObject().SetActive(true);
}

void ConversionOfferWidget::Hide() {
    gameObject().SetActive(false);
}

void ConversionOfferWidget::UpdateTimer(const std::string& text) {
    if (engine::ui::Text* label = timeLimit.Get()) {
        label->SetText(look::Bold(text));
    }
}

}  // namespace game
