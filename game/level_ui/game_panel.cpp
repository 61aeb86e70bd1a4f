/*
 * Wires the level's heads-up display and animates its buttons and targets strip. Init hands the
 * level and session data to the child widgets, connects the buttons and picks which exit button is
 * active; it has to run before the strip is shifted, since it records the strip's resting
 * position. Clicks on restart and home go to the fail panel, which decides what leaving means,
 * while settings opens the panel given to Init.
 */
#include "game/level_ui/game_panel.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_mode_normal.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/combo_widget.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/level_targets_widget.h"
#include "game/level_ui/settings_panel.h"
#include "game/level_ui/skill_display_widget.h"
#include "game/level_ui/ui_manager.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace tw = engine::tween;

namespace {

// Looked up at each click instead of being stored at Init; when the manager, its interface or the
// panel is missing, the click does nothing.
FailPanel* TheFailPanel() {
    GameManager* manager = GameManager::Instance();
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    return ui != nullptr ? ui->GetFailPanel() : nullptr;
}

}  // namespace

// Meant to be called once per panel: each call adds another set of click listeners, and a call
// made while the strip is shifted would record the wrong resting position.
void GamePanel::Init(const LevelInfo& levelInfo, SessionData& sessionData, SettingsPanel* settingsPanel) {
    settingsPanel_ = settingsPanel;
    GameManager* manager = GameManager::Instance();
    const bool emptyField = manager != nullptr && manager->GetGameModeController().EmptyFieldWinCondition();
    if (LevelTargetsWidget* targets = levelTargetsWidget.Get()) {
        targets->Init(levelInfo, emptyField);
    }
    if (engine::ui::Button* settings = btnSettings.Get()) {
        settings->onClick.Add([this] { OnSettingsClick(); });
    }
    if (engine::ui::Button* reset = btnReset.Get()) {
        reset->onClick.Add([] {
            if (FailPanel* panel = TheFailPanel()) {
                panel->ProcessExitClick(true);
            }
        });
    }
    if (engine::ui::Button* home = btnHome.Get()) {
        home->onClick.Add([] {
            if (FailPanel* panel = TheFailPanel()) {
                panel->ProcessExitClick(false);
            }
        });
    }
    if (ComboWidget* combo = comboWidget.Get()) {
        combo->Init(sessionData);
    }
    if (engine::ui::RectTransform* root = targetsWidgetTopRoot.Get()) {
        targetWidgetDefaultPos_ = root->anchoredPosition();
    }
    if (SkillDisplayWidget* skill = skillDisplayWidget.Get()) {
        skill->Init();
    }
    RefreshContent();
    // Modes other than the campaign keep the home button. In the campaign it depends on the level
    // number, one above the index: with lobbyUnlockedFromLevel at 5, index 3 (level 4) gets
    // restart and index 4 (level 5) gets home.
    home_ = true;
    if (manager != nullptr) {
        if (const auto* normal =
                dynamic_cast<const GameModeControllerNormal*>(&manager->GetGameModeController())) {
            home_ = normal->LevelIndex + 1 >= ZarnKitConfigWrapper::GameConfig()->lobbyUnlockedFromLevel;
        }
    }
    if (btnReset) {
        btnReset->gameObject().SetActive(!home_);
    }
    if (btnHome) {
        btnHome->gameObject().SetActive(home_);
    }
}

void GamePanel::RefreshContent() {
    GameManager* manager = GameManager::Instance();
    if (labelLevel && manager != nullptr) {
        labelLevel->SetText("<b>" + manager->GetGameModeController().GetLevelName() + "</b>");
    }
}

void GamePanel::OnSettingsClick() {
    AudioManager::PlayClick();
    HapticService::MakeButtonHaptic();
    if (SettingsPanel* panel = settingsPanel_.Get()) {
        panel->Show();
    }
}

// Works by scale alone and leaves the active flags set by Init untouched, so scaling both buttons
// up does not bring back the one that Init switched off.
void GamePanel::SetActiveNavigateButtons(bool active) {
    for (const auto* button : {&btnReset, &btnHome}) {
        if (engine::ui::Button* b = button->Get()) {
            // Ends any tween still running on the button, so that a quick hide and show do not
            // both drive its scale.
            tw::DOKill(b->transform());
            tw::DOScale(b->transform(), active ? 1.0f : 0.0f, 0.3f)
                .SetEase(active ? tw::Ease::OutBack : tw::Ease::InBack);
        }
    }
}

// Unlike SetActiveNavigateButtons, this includes the settings button and can wait before starting.
// The earlier tween is stopped at once, not after the delay, so a button caught halfway holds its
// size until the new tween begins.
void GamePanel::ScaleButtons(float to, float delay, bool out) {
    for (const auto* button : {&btnSettings, &btnReset, &btnHome}) {
        if (engine::ui::Button* b = button->Get()) {
            tw::DOKill(b->transform());
            tw::DOScale(b->transform(), to, NavigateButtonsDuration)
                .SetDelay(delay)
                .SetEase(out ? tw::Ease::OutBack : tw::Ease::InBack);
        }
    }
}

void GamePanel::SetLevelLabelShown(bool shown) {
    engine::SetActive(labelLevel, shown);
}

void GamePanel::HideUiElements(float delay) {
    ScaleButtons(0, delay, false);
}

void GamePanel::ShowUiElements(float delay) {
    ScaleButtons(1, delay, true);
}

void GamePanel::ShiftTargetsWidget(float yShift) {
    if (engine::ui::RectTransform* root = targetsWidgetTopRoot.Get()) {
        const engine::Vector2 from = root->anchoredPosition();
        // Measured from the resting position, not the current one, so repeated calls do not add
        // up: with a resting y of -100, a shift of 50 goes to -50 however often it is asked for,
        // and a shift of 0 brings the strip back.
        const float to = targetWidgetDefaultPos_.y + yShift;
        tw::DOKill(*root);
        // Only y is animated; x is held at its value from the moment of the call.
        tw::To(
            *root, [](engine::ui::RectTransform& r) { return r.anchoredPosition().y; },
            [x = from.x](engine::ui::RectTransform& r, float y) {
                r.SetAnchoredPosition({x, y});
            },
            to, 0.5f);
    }
}

}  // namespace game
