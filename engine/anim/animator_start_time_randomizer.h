#pragma once

#include "engine/component.h"

namespace engine {

// Restarts its object's animator, at its start, somewhere random in the current state of the base
// layer, so that copies of one looping animation do not move in step. The draw is the shared
// random source's.
class AnimatorStartTimeRandomizer final : public Behaviour {
  public:
    void Start() override;
};

}  // namespace engine
