/*
 * Wires the lobby button to its popup: Init decides visibility once from the unlock state,
 * switches the dot off and subscribes the press, which clicks and then shows the panel if there is
 * one.
 */
#include "game/online/leaderboards_widget.h"

#include "engine/game_object.h"
#include "game/online/leaderboards_panel.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"

namespace game {

void LeaderboardsWidget::Init() {
    gameObject().SetActive(GameData::Inst().OnlineData().IsLeaderboardsUnlocked());
    if (engine::GameObject* dot = Notification.Get()) {
        dot->SetActive(false);
    }
    if (button) {
        button->onClick.Add([this] { Clicked(); });
    }
}

void LeaderboardsWidget::Clicked() {
    AudioManager::PlayClick();
    if (LeaderboardsPanel* popup = panel.Get()) {
        popup->Show();
    }
}

}  // namespace game
