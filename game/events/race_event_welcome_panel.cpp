/*
 * Runs one page of the race intro, from fading in its card to handing control on or closing the
 * intro. Show() stores the caller's action, and the page is left in one of two ways: StartStage()
 * fades out and lets Next() run that action, while Hide() drops it and calls closeIntro instead.
 * The buttons stay off while the page animates, so a second tap cannot start another exit.
 */
#include "game/events/race_event_welcome_panel.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/events/event_view_parts.h"
#include "game/events/race_event_info_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"

namespace game {

namespace tw = engine::tween;

void RaceEventWelcomePanel::Init() {
    if (engine::ui::Button* start = startButton.Get()) {
        start->onClick.Add([this] { StartStage(); });
    }
    if (engine::ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Hide(); });
    }
    if (engine::ui::Button* rules = infoButton.Get()) {
        rules->onClick.Add([this] { ShowInfo(); });
    }
    gameObject().SetActive(false);
}

void RaceEventWelcomePanel::SetButtonsEnabled(bool enabled) {
    for (const auto& button : {startButton, closeButton}) {
        if (engine::ui::Button* b = button.Get()) {
            b->SetInteractable(enabled);
        }
    }
}

void RaceEventWelcomePanel::Show(std::function<void()> newCallback) {
    callback_ = std::move(newCallback);
    gameObject().SetActive(true);
    if (engine::ui::CanvasGroup* g = group.Get()) {
        // A fade still running from an earlier exit would go on pulling alpha down after it is set
        // to 1 here.
        tw::DOKill(*g);
        g->alpha = 1;
    }
    SetButtonsEnabled(false);
    engine::ui::RectTransform* card = view.Get();
    if (card == nullptr) {
        // Without a card there is no tween whose completion could turn the buttons back on.
        SetButtonsEnabled(true);
        return;
    }
    event_views::ScaleIn(*card, 0.3f, 0.4f).OnComplete([self = engine::Handle<RaceEventWelcomePanel>(this)] {
        if (RaceEventWelcomePanel* panel = self.Get()) {
            panel->SetButtonsEnabled(true);
        }
    });
}

void RaceEventWelcomePanel::StartStage() {
    AudioManager::PlayClick();
    RaceEventData& race = GameData::Inst().RaceData();
    // The popup's answer re-enters StartStage() from the top, so the name check runs again before
    // the race is marked as welcomed.
    if (race.IsNameChanged() && openNamePanel) {
        engine::Handle<RaceEventWelcomePanel> self(this);
        openNamePanel([self] {
            if (RaceEventWelcomePanel* panel = self.Get()) {
                panel->StartStage();
            }
        });
        return;
    }
    // Without a name popup the profile's name stands.
    if (race.IsNameChanged()) {
        race.NameChanged();
    }
    race.WelcomeShown();
    SetButtonsEnabled(false);
    engine::ui::CanvasGroup* g = group.Get();
    if (g == nullptr) {
        Next();
        return;
    }
    event_views::FadeGroup(*g, 0.0f, 0.4f * fadeTime)
        .OnComplete([self = engine::Handle<RaceEventWelcomePanel>(this)] {
            if (RaceEventWelcomePanel* panel = self.Get()) {
                panel->Next();
            }
        });
}

void RaceEventWelcomePanel::Next() {
    gameObject().SetActive(false);
    // The member is emptied before the call, so the action runs once and may itself call Show()
    // with a new one.
    if (auto next = std::exchange(callback_, {})) {
        next();
    }
}

void RaceEventWelcomePanel::Hide() {
    AudioManager::PlayClick();
    SetButtonsEnabled(false);
    // Shared by the faded and the immediate exit; the handle turns the late call into a no-op if
    // the panel is gone by then.
    const auto done = [self = engine::Handle<RaceEventWelcomePanel>(this)] {
        if (RaceEventWelcomePanel* panel = self.Get()) {
            panel->gameObject().SetActive(false);
            panel->callback_ = {};
            if (panel->closeIntro) {
                panel->closeIntro();
            }
        }
    };
    engine::ui::CanvasGroup* g = group.Get();
    if (g == nullptr) {
        done();
        return;
    }
    event_views::FadeGroup(*g, 0.0f, 0.4f * fadeTime).OnComplete(done);
}

void RaceEventWelcomePanel::ShowInfo() {
    AudioManager::PlayClick();
    if (RaceEventInfoPanel* rules = info.Get()) {
        rules->Show();
    }
}

}  // namespace game
