/*
 * Shows the cooldown left as bold text, rewritten when the ticker fires, and switches its own
 * object off once the time left is negative. Init wires the close button and leaves the object
 * inactive, so nothing is seen until Show is called.
 */
#include "game/events/lava_event_cooldown_panel.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/services/audio_manager.h"
#include "game/state/lava_event_util.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

void LavaEventCooldownPanel::Init() {
    if (engine::ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    gameObject().SetActive(false);
}

void LavaEventCooldownPanel::Show() {
    gameObject().SetActive(true);
    if (engine::ui::RectTransform* container = scaleContainer.Get()) {
        event_views::ScaleIn(*container, 0.3f, 0.4f);
    }
    // Expired so that the text is due at the next Update, not a full interval after opening.
    ticker_.Expire();
}

void LavaEventCooldownPanel::Update() {
    if (!ticker_.Tick(engine::Time::deltaTime())) {
        return;
    }
    const engine::TimeSpan left = LavaEventUtil::GetRemainingCooldown();
    if (engine::ui::Text* timer = timerText.Get()) {
        timer->SetText(look::Bold(FormattingUtils::FormatTimeTwoNumbersWithLetters(left)));
    }
    if (left < engine::TimeSpan::Zero) {
        gameObject().SetActive(false);
    }
}

void LavaEventCooldownPanel::Hide() {
    AudioManager::PlayClick();
    gameObject().SetActive(false);
}

}  // namespace game
