#pragma once

#include <optional>
#include <string>

#include "engine/math.h"

#include "engine/component.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

// The scene's short toast, shown by a static call from anywhere.
class MessageBoxPanel final : public engine::GameBehaviour {
  public:
    // The registered panel, or none.
    static MessageBoxPanel* Instance();
    // Without a registered panel only logs "MessageBoxPanel is not initialized". A message shown
    // while one is up starts the show again with the new text.
    // `at`, a screen point, puts the message there (over what the player does not need now)
    // instead of its usual place.
    static void ShowMessage(const std::string& text, std::optional<engine::Vector2> at = std::nullopt);

    // Registers this panel; a second one logs "Two MessageBoxPanel" and the first stays.
    void Init();
    void OnDestroy() override;

    // Set by the scene's builder.
    engine::ui::CanvasGroup* message = nullptr;
    engine::ui::Text* messageText = nullptr;

  private:
    static constexpr float MaxTextHeight = 140;
    static constexpr float TextPadding = 30;
    void FitBox();
    void Show(const std::string& text, std::optional<engine::Vector2> at);
    std::optional<engine::Vector3> home_;
    engine::tween::Sequence lockedMessageSequence_;
};

}  // namespace game
