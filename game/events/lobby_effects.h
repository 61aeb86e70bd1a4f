#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace game {

// A burst of little stars from the middle of its object that fly out, shrink and fade in half a
// second; its children are the stars. Hidden until played.
class SparkleBurst final : public engine::GameBehaviour {
  public:
    float radius = 120;
    float duration = 0.5f;

    void Play();
    [[nodiscard]] bool IsPlaying() const;

  private:
    double endsAt_ = -1;
};

// Turns its object about z while it is shown, as the rays behind a presented reward.
class Spinner final : public engine::Behaviour {
  public:
    float degreesPerSecond = 40;
    void Update() override;
};

}  // namespace game
