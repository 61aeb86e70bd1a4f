/*
 * Fades the rules popup in and out and marks the forced showing as done as soon as the popup
 * opens, whoever opened it.
 */
#include "game/events/race_event_info_panel.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/events/event_view_parts.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/background_click_handler.h"

namespace game {

namespace tw = engine::tween;

void RaceEventInfoPanel::Init() {
    if (engine::ui::Button* close = closeButton.Get()) {
        close->onClick.Add([this] { Close(); });
    }
    if (BackgroundClickHandler* background = closeBg.Get()) {
        background->onClick.Add([this] { Close(); });
    }
    gameObject().SetActive(false);
}

void RaceEventInfoPanel::Show() {
    gameObject().SetActive(true);
    if (engine::ui::CanvasGroup* group = fade.Get()) {
        // Stops a fade-out still running from Close, whose end would otherwise hide the popup just
        // reopened.
        tw::DOKill(*group);
        group->alpha = 0;
        event_views::FadeGroup(*group, 1.0f, fadeTime).SetEase(tw::Ease::InSine);
    }
    RaceEventData& race = GameData::Inst().RaceData();
    if (race.IsForceInfo()) {
        race.ForcedInfoShown();
    }
}

void RaceEventInfoPanel::Close() {
    AudioManager::PlayClick();
    engine::ui::CanvasGroup* group = fade.Get();
    // Without a group there is no fade whose end could hide the popup, so it is hidden at once.
    if (group == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    tw::DOKill(*group);
    engine::GameObject* object = &gameObject();
    // The object stays active until the fade ends, so IsShown remains true for fadeTime after the
    // click.
    event_views::FadeGroup(*group, 0.0f, fadeTime).OnComplete([object] { object->SetActive(false); });
}

}  // namespace game
