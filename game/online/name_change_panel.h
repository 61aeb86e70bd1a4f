#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace game {

// The popup in which the player picks the name shown on the leaderboards and in the race.
class NameChangePanel final : public engine::GameBehaviour {
  public:
    static constexpr int CharacterLimit = 8;
    static constexpr float FadeDuration = 0.3f;

    // Set by the scene's builder.
    engine::Handle<engine::ui::InputField> NameInput;
    engine::Handle<engine::ui::Button> ConfirmButton;
    engine::Handle<engine::ui::CanvasGroup> group;
    // Set by whoever opens the popup; runs after a name was taken.
    std::function<void()> OnClose;

    // Wires the input and the button and hides the popup.
    void Init();
    void OnEnable() override;

    void Show();
    void Hide();
    void TextChanged(const std::string& text);
    // Hides the popup, then takes the typed name; a name the rules refuse is told with its
    // message and changes nothing.
    void ConfirmClicked();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

  private:
    void Fade(float to, std::function<void()> then);

    // The stored name in full and the field's cut of it, as shown when the popup opened.
    std::string shownName_;
    std::string shownText_;
};

}  // namespace game
