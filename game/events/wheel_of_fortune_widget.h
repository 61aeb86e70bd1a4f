#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace game {

class SparkleBurst;
class WheelOfFortunePanel;

// The wheel's lobby button: "FREE!" while the free spin waits, else the spin tokens while balls
// are left, else the time to the refill. Shown only once the wheel is unlocked.
class WheelOfFortuneWidget final : public engine::GameBehaviour {
  public:
    static constexpr const char* FreeText = "FREE!";

    // Set by the scene's builder.
    engine::Handle<engine::ui::Button> openButton;
    engine::Handle<engine::ui::Text> StatusText;
    engine::Handle<engine::GameObject> IconTimer;
    engine::Handle<engine::GameObject> IconSpinTokens;
    engine::Handle<SparkleBurst> starsParticles;
    engine::Handle<WheelOfFortunePanel> panel;

    void Init();
    void UpdateStatusText();
    // Spin tokens landed on it.
    void Pop();
    void OpenPanel();

    void Update() override;

  private:
    float timeToUpdateText_ = 0;
};

}  // namespace game
