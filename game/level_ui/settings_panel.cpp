#include "game/level_ui/settings_panel.h"

#include "engine/game_object.h"
#include "engine/ui/builders.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/background_click_handler.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace {

void ShowSwitch(engine::ui::Button* button, bool on) {
    if (button == nullptr) {
        return;
    }
    if (auto* plate = button->transform().Find("Plate")) {
        plate->gameObject().GetComponent<engine::ui::Image>()->SetColor(on ? look::kPrimary
                                                                           : look::kTextMuted);
    }
    if (auto* label = button->transform().Find("Plate/Content/Label")) {
        label->gameObject().GetComponent<engine::ui::Text>()->SetText(look::Bold(on ? "ON" : "OFF"));
    }
}

}  // namespace

void SettingsPanel::Init() {
    if (btnClose) {
        btnClose->onClick.Add([this] { Hide(); });
    }
    if (btnSound) {
        btnSound->onClick.Add([this] {
            GameData::Inst().GetSettings().ToggleSound();
            AudioManager::PlayClick();
            Refresh();
        });
    }
    if (btnHaptic) {
        btnHaptic->onClick.Add([this] {
            GameData::Inst().GetSettings().ToggleHaptic();
            AudioManager::PlayClick();
            HapticService::MakeButtonHaptic();
            Refresh();
        });
    }
    if (popup.dimmer != nullptr) {
        auto& background = popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
        background.onClick.Add([this] { Hide(); });
    }
    look::HidePopup(popup);
}

void SettingsPanel::Show() {
    Refresh();
    look::OpenPopup(popup);
}

void SettingsPanel::Hide() {
    AudioManager::PlayClick();
    look::ClosePopup(popup);
}

bool SettingsPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void SettingsPanel::Refresh() {
    SettingsData& settings = GameData::Inst().GetSettings();
    ShowSwitch(btnSound.Get(), settings.IsSoundOn());
    ShowSwitch(btnHaptic.Get(), settings.IsHapticOn());
}

}  // namespace game
