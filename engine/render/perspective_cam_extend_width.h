#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Keeps a perspective camera's view across: on screens narrower than the designed one the
// horizontal field of view stays `targetFov`, on wider ones the vertical view stays the designed
// screen's. Runs on the camera's object every frame, so it follows a resized window.
class PerspectiveCamExtendWidth final : public Behaviour {
  public:
    Vector2 defaultResolution{1080, 1920};
    float targetFov = 33;  // degrees across, on the designed screen and narrower ones

    // The vertical field of view, in degrees, that shows `hFovInDeg` across at `aspectRatio`.
    [[nodiscard]] static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    void Awake() override;
    void Update() override;

  private:
    float targetAspect_ = 0.5625f;
};

}  // namespace engine
