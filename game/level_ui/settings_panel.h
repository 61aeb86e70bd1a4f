#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/ui/look.h"

namespace game {

class CloudSaveSignInPanel;

// The settings popup of both scenes: the sound, vibration and notifications switches, the
// player's name, and the cloud save's sign-in. The name typed is taken each time it closes.
class SettingsPanel final : public engine::GameBehaviour {
  public:
    static constexpr int NameCharacterLimit = 8;

    // Set by the scene's builder.
    look::Popup popup;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Button> btnSound;
    engine::Handle<engine::ui::Button> btnHaptic;
    engine::Handle<engine::ui::Button> btnNotifications;
    // Not shown to the player; purchases come back by themselves.
    engine::Handle<engine::ui::Button> btnRestore;
    engine::Handle<engine::ui::Text> versionText;
    engine::Handle<engine::ui::InputField> nameField;
    engine::Handle<CloudSaveSignInPanel> signInPanel;

    void Init();
    void Show();
    // Takes the typed name, then closes: the player's way out.
    void OnCloseClick();
    // Closes without taking the name.
    void Hide();
    void OnRestoreClick();
    void TextChanged(const std::string& text);
    [[nodiscard]] bool IsShown() const;

    // The name the popup takes on close: the stored one in full while the field shows it
    // unedited (the field cuts a longer one and drops '_'), else what was typed.
    [[nodiscard]] std::string NameToTake() const;

  private:
    void UpdateSettingsValue();

    std::string shownName_;
    std::string shownText_;
};

}  // namespace game
