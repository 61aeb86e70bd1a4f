/*
 * Drives the lobby's lava button from the event state that LavaEventUtil reports. Init wires the
 * tap and sets the first appearance, Start adds a listener on the event data, and Update refreshes
 * on the ticker. All three go through UpdateAppearance, so the rules for hiding, showing and
 * counting down live in one place. A tap reads the state again and opens the popup for it.
 * AnimatePop borrows the same status text for the level count, and the next refresh writes the
 * time back.
 */
#include "game/events/lava_event_widget.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "game/events/lava_event_cooldown_panel.h"
#include "game/events/lava_event_panel.h"
#include "game/events/lava_event_start_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;

void LavaEventWidget::Init() {
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add([this] { Clicked(); });
    }
    // Shown or hidden before the lobby lays out its columns and points at its widgets.
    UpdateAppearance();
}

void LavaEventWidget::Start() {
    // The subscription is tied to this widget's life because the callback captures this, while the
    // event data is reached through a singleton.
    event_views::ListenWhileAlive(GameData::Inst().GetLavaEventData().OnStateOrLevelsChanged, *this,
                                  [this] { UpdateAppearance(); });
    UpdateAppearance();
}

void LavaEventWidget::Update() {
    if (ticker_.Tick(engine::Time::deltaTime())) {
        UpdateAppearance();
    }
}

std::string LavaEventWidget::FormatTime(engine::TimeSpan time) {
    // The limit is inclusive: exactly 24 hours takes the two-unit form, and anything shorter takes
    // the clock form.
    if (time >= engine::TimeSpan::FromHours(24)) {
        return FormattingUtils::FormatTimeTwoNumbersWithLetters(time);
    }
    return FormattingUtils::FormatTime(time, FormattingUtils::TimeFormat::HoursMinSecShort, false);
}

void LavaEventWidget::UpdateAppearance() {
    const LavaEventState state = LavaEventUtil::GetState();
    if (state == LavaEventState::Disabled || state == LavaEventState::Locked) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (engine::GameObject* icon = timerIcon.Get()) {
        icon->SetActive(true);
    }
    // Disabled and Locked have already returned, so a state other than OnCooldown, such as
    // Available or InProgress, counts down the event's own time.
    const engine::TimeSpan left = state == LavaEventState::OnCooldown ? LavaEventUtil::GetRemainingCooldown()
                                                                      : LavaEventUtil::GetRemainingTime();
    if (engine::ui::Text* status = statusText.Get()) {
        status->gameObject().SetActive(true);
        status->SetText(look::Bold(FormatTime(left)));
    }
}

void LavaEventWidget::Clicked() {
    // The state is read at the tap, not kept from the last refresh, so a window that ended between
    // two ticks opens the popup for the new state. States without a case do nothing, not even the
    // click sound.
    switch (LavaEventUtil::GetState()) {
        case LavaEventState::Available:
            AudioManager::PlayClick();
            if (LavaEventStartPanel* start = startPanel.Get()) {
                start->Show(false);
            }
            break;
        case LavaEventState::OnCooldown:
            AudioManager::PlayClick();
            if (LavaEventCooldownPanel* cooldown = cooldownPanel.Get()) {
                cooldown->Show();
            }
            break;
        case LavaEventState::InProgress:
            AudioManager::PlayClick();
            if (LavaEventPanel* map = lavaPanel.Get()) {
                map->Show(nullptr);
            }
            break;
        default:
            break;
    }
}

void LavaEventWidget::AnimatePop() {
    if (LavaEventUtil::GetState() != LavaEventState::InProgress) {
        return;
    }
    int length = 0;
    (void)LavaEventUtil::GetCurrentChain(length);
    const int done = GameData::Inst().GetLavaEventData().LevelsCompleted();
    engine::ui::Text* status = statusText.Get();
    if (status != nullptr) {
        // Starts one below the stored count, so the win must be recorded before this is called.
        // With 3 of 7 levels done it shows 2/7, waits 0.75 seconds, grows, switches to 3/7 at full
        // size and shrinks back.
        status->SetText(look::Bold(fmt::format("{0}/{1}\n", done - 1, length)));
    }
    tw::MakeSequence()
        .AppendInterval(0.75f)
        .Append(tw::DOScale(transform(), 1.3f, 0.2f).SetEase(tw::Ease::OutSine))
        .AppendCallback([this, done, length] {
            if (engine::ui::Text* label = statusText.Get()) {
                label->SetText(look::Bold(fmt::format("{0}/{1}\n", done, length)));
            }
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayWidgetPump();
            }
        })
        .Append(tw::DOScale(transform(), 1.0f, 0.2f).SetEase(tw::Ease::InSine))
        .SetUpdate(true)
        .SetLink(*this);
}

}  // namespace game
