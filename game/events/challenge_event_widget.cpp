/*
 * Runs the challenge ladder's lobby button: it shows the token count, opens the panel on a click
 * and bounces when tickets land. Init comes first and decides visibility just once, while the
 * count is read again from the event data at Init and at each landing.
 */
#include "game/events/challenge_event_widget.h"

#include <string>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/events/lobby_effects.h"
#include "game/level_ui/challenge_event_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;

// Call it once, since each call adds another click listener.
void ChallengeEventWidget::Init() {
    if (engine::ui::Button* button = openButton.Get()) {
        button->onClick.Add([this] { OpenPanel(); });
    }
    gameObject().SetActive(GameData::Inst().GetChallengeEventData().IsUnlocked());
    RefreshCount();
}

void ChallengeEventWidget::RefreshCount() {
    if (engine::ui::Text* count = TokensCount.Get()) {
        count->SetText(look::Bold(std::to_string(GameData::Inst().GetChallengeEventData().TokensAmount())));
    }
}

void ChallengeEventWidget::Pop() {
    tw::DOKill(transform());
    // Landings can follow quickly, and a punch cut short would otherwise leave the button off its
    // normal size.
    transform().SetLocalScale({1, 1, 1});
    tw::DOPunchScale(transform(), {0.03f, 0.03f, 0}, 0.2f, 10, 1).SetLink(gameObject());
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayLobbyCollectableStarSpawn();
    }
    if (SparkleBurst* stars = starsParticles.Get()) {
        stars->Play();
    }
    RefreshCount();
}

void ChallengeEventWidget::OpenPanel() {
    if (ChallengeEventPanel* challenge = panel.Get()) {
        challenge->Show();
    }
    AudioManager::PlayClick();
}

}  // namespace game
