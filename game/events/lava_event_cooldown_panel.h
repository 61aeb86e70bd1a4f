#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"

namespace game {

// The popup with the time left until the next lava window; it closes itself when the window opens.
class LavaEventCooldownPanel final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::ui::RectTransform> scaleContainer;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::ui::Text> timerText;

    void Init();
    void Update() override;
    void Show();
    void Hide();

    [[nodiscard]] bool IsShown() const { return gameObject().activeSelf(); }

  private:
    event_views::SecondTicker ticker_;
};

}  // namespace game
