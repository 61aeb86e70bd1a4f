/*
 * Moves the content by yOffset while the button is pressed and interactable, and back to its
 * starting height otherwise.
 */
#include "game/ui/button_with_pressed_content_offset.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

void ButtonWithPressedContentOffset::Start() {
    if (!content) {
        engine::Debug::LogError("Button should be used on a canvas with rect transform component");
        SetEnabled(false);
        return;
    }
    // The rest height is read once, so Update overrides any later vertical move of the content; x
    // is left as found.
    initialY_ = content->anchoredPosition().y;
}

void ButtonWithPressedContentOffset::Update() {
    engine::ui::RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    const engine::ui::Button* pressed = button.Get();
    const bool down = pressed != nullptr && pressed->IsPressed() && pressed->IsInteractable();
    // With a rest height of 20 and an offset of -10, the content sits at 10 while held.
    const float y = down ? initialY_ + yOffset : initialY_;
    if (rect->anchoredPosition().y != y) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    }
}

}  // namespace game
