/*
 * Connects the settings popup to the stored settings, the player's name and the sign-in panel.
 * Init wires the controls and leaves the popup hidden; Show opens it and fills it from the stored
 * data. A switch click changes the stored value first and then redraws all three switches from it,
 * so the buttons hold no state of their own. A close click hands in the name before closing, while
 * Hide closes without touching it.
 */
#include "game/level_ui/settings_panel.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/builders.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/background_click_handler.h"
#include "game/meta/notifications_manager.h"
#include "game/meta/zarn_kit_iap_wrapper.h"
#include "game/online/cloud_save_sign_in_panel.h"
#include "game/online/online_seams.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// Finds the parts by the names look::MakeButton gives them and skips one that is absent. The text
// goes through Bold again because the weight is part of the string.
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

// Run once, as listeners add up. Controls the scene did not set are skipped.
void SettingsPanel::Init() {
    if (btnClose) {
        btnClose->onClick.Add([this] { OnCloseClick(); });
    }
    if (popup.dimmer != nullptr) {
        auto* background = popup.dimmer->GetComponent<BackgroundClickHandler>();
        if (background == nullptr) {
            background = &popup.dimmer->gameObject().AddComponent<BackgroundClickHandler>();
        }
        background->onClick.Add([this] { OnCloseClick(); });
    }
    if (btnRestore) {
        btnRestore->onClick.Add([this] { OnRestoreClick(); });
        btnRestore->gameObject().SetActive(false);
    }
    if (btnSound) {
        btnSound->onClick.Add([this] {
            // Toggled before the click sound, so the sound is requested with the new setting
            // already stored.
            GameData::Inst().GetSettings().ToggleSound();
            AudioManager::PlayClick();
            UpdateSettingsValue();
        });
    }
    if (btnHaptic) {
        btnHaptic->onClick.Add([this] {
            GameData::Inst().GetSettings().ToggleHaptic();
            AudioManager::PlayClick();
            // Comes after the toggle too, so the haptic is requested under the new setting.
            HapticService::MakeButtonHaptic();
            UpdateSettingsValue();
        });
    }
    if (btnNotifications) {
        btnNotifications->onClick.Add([this] {
            GameData::Inst().GetSettings().ToggleNotif();
            AudioManager::PlayClick();
            UpdateSettingsValue();
            // Off cancels what was scheduled, on schedules it again.
            if (NotificationsManager* notifications = NotificationsManager::Instance();
                notifications != nullptr && notifications->HasController()) {
                // Must follow ToggleNotif: the call takes no argument that would tell it the new
                // state.
                notifications->ScheduleNotifications();
            }
        });
    }
    if (engine::ui::InputField* field = nameField.Get()) {
        field->characterLimit = NameCharacterLimit;
        field->contentType = engine::ui::InputField::ContentType::Alphanumeric;
        field->onValueChanged.Add([this](const std::string& text) { TextChanged(text); });
    }
    if (engine::ui::Text* version = versionText.Get()) {
        if (ZarnKitConfigWrapper::IsDebugDevice()) {
            version->SetText(ZarnKitConfigWrapper::Version() + " (debug)");
        } else {
            version->gameObject().SetActive(false);
        }
    }
    if (CloudSaveSignInPanel* signIn = signInPanel.Get()) {
        signIn->Init();
    }
    look::HidePopup(popup);
}

void SettingsPanel::Show() {
    look::OpenPopup(popup);
    UpdateSettingsValue();
    if (engine::ui::InputField* field = nameField.Get()) {
        shownName_ = GameData::Inst().OnlineData().PlayerName();
        field->ShowStoredText(shownName_);
        // Read back from the field, since what it shows may differ from the stored name;
        // NameToTake compares against this text.
        shownText_ = field->text();
    }
}

std::string SettingsPanel::NameToTake() const {
    const engine::ui::InputField* field = nameField.Get();
    // An untouched field returns the stored name, not the displayed text. If "Player 1" is shown
    // as "Player1" and left alone, "Player 1" is returned, so opening and closing the panel does
    // not rename anyone; once edited, the field's text counts.
    if (field == nullptr || field->text() == shownText_) {
        return shownName_;
    }
    return field->text();
}

void SettingsPanel::OnCloseClick() {
    // A close click on a hidden panel must not play the sound or hand in the name again.
    if (!IsShown()) {
        return;
    }
    AudioManager::PlayClick();
    if (nameField) {
        // Taken on every close, changed or not; a name the rules refuse is told and kept out.
        const OnlineNames::NameCheck check = GameData::Inst().OnlineData().ChangeName(NameToTake());
        // A refused name only brings up the message; the panel closes all the same.
        if (!check.ok) {
            OnlineSeams::Get().showMessage(check.message);
        }
    }
    look::ClosePopup(popup);
}

void SettingsPanel::Hide() {
    look::ClosePopup(popup);
}

void SettingsPanel::OnRestoreClick() {
    // A logic_error from the purchase service is logged as a warning and ends there; exceptions of
    // other types pass on to the caller.
    try {
        ZarnKitIAPWrapper::IAP().RestorePurchases();
    } catch (const std::logic_error& e) {
        engine::Debug::LogWarning(std::string("Restore purchases: ") + e.what());
    }
}

void SettingsPanel::TextChanged(const std::string& text) {
    // Writes only when the field differs from the given text, and without notifying, because a
    // notification would call this method again.
    if (engine::ui::InputField* field = nameField.Get(); field != nullptr && field->text() != text) {
        field->SetTextWithoutNotify(text);
    }
}

// Stays true while the closing animation runs, as the root is switched off at its end.
bool SettingsPanel::IsShown() const {
    return popup.root != nullptr && popup.root->activeSelf();
}

void SettingsPanel::UpdateSettingsValue() {
    SettingsData& settings = GameData::Inst().GetSettings();
    ShowSwitch(btnSound.Get(), settings.IsSoundOn());
    ShowSwitch(btnHaptic.Get(), settings.IsHapticOn());
    ShowSwitch(btnNotifications.Get(), settings.IsNotifOn());
}

}  // namespace game
