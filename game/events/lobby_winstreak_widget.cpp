/*
 * Shows the current win streak level as a lobby badge and, on a tap, as a popup with a progress
 * bar. Both read the level from WinStreakUtil each time they are shown or initialised, so neither
 * keeps a copy that could go stale.
 */
#include "game/events/lobby_winstreak_widget.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/level_ui/tutor_overlay_panel.h"
#include "game/level_ui/win_streak_util.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/services/audio_manager.h"

namespace game {

void WinstreakInfoPanel::Show() {
    EventInfoPanel::Show();
    // The level indexes progressBarFills, so it is clamped first; the maximum must stay within
    // that array's four entries. Level 2 fills the bar to 0.66 and turns on the check at index 1.
    const int level =
        std::clamp(WinStreakUtil::ObtainWinStreakLevelSmart(), 0, WinStreakUtil::MaxWinStreakLevel);
    if (engine::ui::Image* fill = progressBarFill.Get()) {
        fill->SetFillAmount(progressBarFills[static_cast<std::size_t>(level)]);
    }
    for (std::size_t i = 0; i < progressBarChecks.size(); ++i) {
        if (engine::GameObject* check = progressBarChecks[i].Get()) {
            check->SetActive(static_cast<int>(i) + 1 == level);
        }
    }
    TutorOverlayPanel::HideCurrent();
}

void LobbyWinstreakWidget::Init() {
    // The handler is added once, however often Init runs to refresh the badge.
    if (!bound_) {
        if (engine::ui::Button* b = button.Get()) {
            b->onClick.Add([] {
                AudioManager::PlayClick();
                LobbyManager* lobby = LobbyManager::Instance();
                if (WinstreakInfoPanel* panel =
                        lobby != nullptr ? lobby->GetUiManager().Find<WinstreakInfoPanel>() : nullptr) {
                    panel->Show();
                }
            });
            bound_ = true;
        }
    }
    const int level = WinStreakUtil::ObtainWinStreakLevelSmart();
    gameObject().SetActive(level > 0);
    for (std::size_t i = 0; i < WinstreakIcons.size(); ++i) {
        if (engine::GameObject* icon = WinstreakIcons[i].Get()) {
            // Icons are stored from index 0 for level 1, so level 3 lights index 2 and turns the
            // others off.
            icon->SetActive(static_cast<int>(i) + 1 == level);
        }
    }
}

}  // namespace game
