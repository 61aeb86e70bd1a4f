#pragma once

#include "engine/component.h"

namespace engine::ui {

// Turns its object clockwise on the screen, `speed` degrees a second of real time, so it keeps
// turning while the game is paused.
class UiRotator final : public Behaviour {
  public:
    float speed = 2;

    void Update() override;
};

}  // namespace engine::ui
