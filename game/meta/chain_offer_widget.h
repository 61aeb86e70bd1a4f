#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

// The lobby's button to the chain offer, with the time left and a badge for a new offer; shown
// while the offer is open.
class ChainOfferWidget final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Handle<engine::GameObject> Notification;
    engine::Handle<engine::ui::Text> TimerText;
    engine::Handle<engine::ui::Button> button;

    void Init();
    void Update() override;
    void OnClick();

  private:
    void Tick();

    double untilTick_ = 0;
};

}  // namespace game
