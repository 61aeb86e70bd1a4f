/*
 * Turns button clicks into changes of the shared race state from GameData and redraws the board
 * after each one. Init either wires the buttons or destroys the object, so on a device that is not
 * allowed no callback is attached. The time buttons move the race clock and then update the race,
 * which lets the rivals play the added minutes.
 */
#include "game/events/race_event_debug_buttons.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/events/race_event_panel.h"
#include "game/records/debug_cheats.h"
#include "game/state/game_data.h"
#include "service_kit/publisher/quendo.h"

namespace game {

bool RaceEventDebugButtons::Allowed() {
    return BLOMP_DEBUG_CHEATS != 0 && kit::Quendo::debugDevice();
}

void RaceEventDebugButtons::Init() {
    if (!Allowed()) {
        engine::Destroy(gameObject());
        return;
    }
    const auto wire = [this](const engine::Handle<engine::ui::Button>& button, auto action) {
        if (engine::ui::Button* b = button.Get()) {
            // Captures the component itself, which is why OnDestroy clears the buttons.
            b->onClick.Add([this, action] {
                action(GameData::Inst().RaceData());
                Refresh();
            });
        }
    };
    wire(TenMin, [](RaceEventData& race) {
        race.AddDebugMinutes(10);
        race.UpdateRaceState();
    });
    wire(FiveMin, [](RaceEventData& race) {
        race.AddDebugMinutes(5);
        race.UpdateRaceState();
    });
    wire(OneWin, [](RaceEventData& race) { race.WinLevel(); });
    wire(Win, [](RaceEventData& race) {
        const RacerData* player = race.Player();
        // Counts from the current streak to the goal: a streak of 2 with a goal of 5 makes three
        // WinLevel calls.
        for (int i = player != nullptr ? player->wins : 0; i < race.RaceConfig().wins; ++i) {
            race.WinLevel();
        }
    });
    wire(RestartRoundButton, [](RaceEventData& race) {
        // Adding the negated total brings the clock shift back to 0 before the new stage takes its
        // start time.
        race.AddDebugMinutes(-race.DebugAddedMinutes());
        race.LoseRaceStage();
        race.StartRaceStage();
    });
    wire(RestartRace, [](RaceEventData& race) {
        race.RestartRace();
        race.StartRaceStage();
    });
    wire(NextRound, [](RaceEventData& race) {
        race.AddDebugMinutes(-race.DebugAddedMinutes());
        race.StartRaceStage();
    });
}

void RaceEventDebugButtons::Refresh() {
    if (RaceEventPanel* board = panel.Get()) {
        board->Setup();
    }
}

void RaceEventDebugButtons::OnDestroy() {
    for (const auto& button : {TenMin, FiveMin, OneWin, Win, RestartRoundButton, RestartRace, NextRound}) {
        if (engine::ui::Button* b = button.Get()) {
            b->onClick.Clear();
        }
    }
}

}  // namespace game
