/*
 * Keeps the wheel's lobby button in step with the shared wheel data and opens the wheel panel on a
 * click. Init hooks up the click and shows or hides the object, Update counts down to the next
 * text refresh, and UpdateStatusText turns the wheel's state into one text and at most one icon.
 * Init must run before the button can answer clicks.
 */
#include "game/events/wheel_of_fortune_widget.h"

#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/lobby_effects.h"
#include "game/events/wheel_of_fortune_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;

void WheelOfFortuneWidget::Init() {
    if (engine::ui::Button* button = openButton.Get()) {
        button->onClick.Add([this] { OpenPanel(); });
    }
    const WheelOfFortuneData& wheel = GameData::Inst().GetWheelOfFortuneData();
    gameObject().SetActive(wheel.IsUnlocked());
    if (engine::ui::Text* status = StatusText.Get()) {
        status->SetText(look::Bold(std::to_string(wheel.SpinTokensCount())));
    }
}

void WheelOfFortuneWidget::Update() {
    // The countdown starts at 0, so the first Update refreshes the text at once and later ones
    // about a second apart.
    timeToUpdateText_ -= static_cast<float>(engine::Time::deltaTime());
    if (timeToUpdateText_ <= 0) {
        UpdateStatusText();
        timeToUpdateText_ = 1;
    }
}

void WheelOfFortuneWidget::UpdateStatusText() {
    WheelOfFortuneData& wheel = GameData::Inst().GetWheelOfFortuneData();
    // The refill comes before the checks, so a timer that has just run out shows the new balls
    // rather than zero time.
    wheel.RefillIfNeeded();
    std::string text;
    bool timer = false;
    bool tokens = false;
    if (wheel.FreeSpinAvailable()) {
        text = FreeText;
    } else if (wheel.HasAnyBall()) {
        text = std::to_string(wheel.SpinTokensCount());
        tokens = true;
    } else {
        text = FormattingUtils::FormatTime(wheel.GetTimeToRefill(),
                                           FormattingUtils::TimeFormat::HoursMinSecShort, true);
        timer = true;
    }
    if (engine::ui::Text* status = StatusText.Get()) {
        status->SetText(look::Bold(text));
    }
    if (engine::GameObject* icon = IconTimer.Get()) {
        icon->SetActive(timer);
    }
    if (engine::GameObject* icon = IconSpinTokens.Get()) {
        icon->SetActive(tokens);
    }
}

void WheelOfFortuneWidget::Pop() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayLobbyCollectableStarSpawn();
    }
    if (SparkleBurst* stars = starsParticles.Get()) {
        stars->Play();
    }
    // A punch cut short would leave the scale off, so the old tween is killed and the scale reset
    // before the new one starts.
    tw::DOKill(transform());
    transform().SetLocalScale({1, 1, 1});
    tw::DOPunchScale(transform(), {0.3f, 0.3f, 0}, 0.2f, 10, 1).SetLink(gameObject());
}

void WheelOfFortuneWidget::OpenPanel() {
    if (WheelOfFortunePanel* wheelPanel = panel.Get()) {
        wheelPanel->Show();
    }
    AudioManager::PlayClick();
}

}  // namespace game
