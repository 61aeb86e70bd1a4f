/*
 * Keeps the lobby's race button in step with the race state and routes its taps. UpdateState()
 * advances the race data first and then derives visibility, timer and finish mark from it; Init(),
 * Start() and the ticker all go through it. Clicked() refreshes the state again before choosing
 * which panel to open.
 */
#include "game/events/race_event_widget.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/events/race_event_intro_panel.h"
#include "game/events/race_event_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/formatting_utils.h"
#include "game/ui/look.h"

namespace game {

void RaceEventWidget::Init() {
    if (engine::ui::Button* b = button.Get()) {
        b->onClick.Add([this] { Clicked(); });
    }
    // Shown or hidden before the lobby lays out its columns and points at its widgets.
    UpdateState();
}

void RaceEventWidget::Start() {
    UpdateState();
}

void RaceEventWidget::Update() {
    if (timeToRefreshTimer_.Tick(engine::Time::deltaTime())) {
        UpdateState();
    }
}

void RaceEventWidget::UpdateState() {
    RaceEventData& race = GameData::Inst().RaceData();
    race.UpdateRaceState();
    const RaceEventState state = race.GetState();
    // A timed-out race stays visible while its finished stage is still there to be opened.
    if (state == RaceEventState::Locked || (state == RaceEventState::TimedOut && !race.IsStageFinished())) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const engine::TimeSpan left = race.TimeLeft();
    // Exactly zero counts as over, so the timer and the finish mark are not shown together.
    const bool running = left > engine::TimeSpan::Zero;
    if (engine::GameObject* timer = timerGroup.Get()) {
        timer->SetActive(running);
    }
    if (engine::GameObject* finish = finishGroup.Get()) {
        finish->SetActive(!running);
    }
    if (engine::ui::Text* text = timerText.Get()) {
        std::string time = FormattingUtils::FormatTimeTwoNumbersWithLetters(left);
        time.erase(std::remove(time.begin(), time.end(), ' '), time.end());
        text->SetText(look::Bold(time));
    }
}

void RaceEventWidget::Clicked() {
    RaceEventData& race = GameData::Inst().RaceData();
    // The state may have changed since the last tick, and the choice of panel depends on it.
    race.UpdateRaceState();
    // A race ready to start without an intro panel opens nothing; the board is for the other
    // states.
    if (race.GetState() == RaceEventState::AvailableToStart) {
        if (RaceEventIntroPanel* introPanel = intro.Get()) {
            introPanel->Show();
        }
    } else if (RaceEventPanel* racePanel = board.Get()) {
        racePanel->Show();
    }
    AudioManager::PlayClick();
}

}  // namespace game
