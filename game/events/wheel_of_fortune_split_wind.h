#pragma once

#include "engine/component.h"
#include "engine/physics/contacts2d.h"

namespace game {

// A force zone across the wheel's machine: every ball in it is thrown sideways, away from the
// zone's middle, the harder the farther above or below its centre line.
class WheelOfFortuneSplitWind final : public engine::Behaviour, public engine::ContactReceiver2D {
  public:
    // In canvas units: the impulse per second at HalfHeight from the centre line.
    float ForceAmount = 10;
    float HalfHeight = 10;

    void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace game
