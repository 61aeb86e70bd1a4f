#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace game {

// Sinks a button's content while it is held down, so the press reads as a push.
class ButtonWithPressedContentOffset final : public engine::GameBehaviour {
  public:
    engine::Handle<engine::ui::RectTransform> content;
    engine::Handle<engine::ui::Button> button;
    float yOffset = -10;

    // Without content it logs and switches itself off.
    void Start() override;
    void Update() override;

  private:
    float initialY_ = 0;
};

}  // namespace game
