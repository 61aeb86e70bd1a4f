#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"

namespace game {

class WinstreakWidget;

// Sparks that follow the win-streak badge across the screen while it flies at the level's
// start, on the plane z = -0.5 in front of the board.
class WinstreakTrailParticles final : public engine::GameBehaviour {
  public:
    static constexpr float kPlaneZ = -0.5f;
    // Sparks per world unit the badge travels: a badge at rest leaves none.
    static constexpr float kSparksPerUnit = 14;

    // Set by the scene's builder: the spark and glow emitters, which move with this object.
    engine::Handle<engine::ParticleEmitter> sparks;
    engine::Handle<engine::ParticleEmitter> glow;

    // Takes the main camera and the badge on first use; on, it starts where the badge is.
    void SetTrailEnabled(bool isEnable, WinstreakWidget& winstreakWidget);
    void LateUpdate() override;

    // Where the badge is on the trail's plane; none without a camera or a badge.
    [[nodiscard]] bool TrackedPosition(engine::Vector3& out) const;

  private:
    void Follow(bool emit);

    engine::Handle<engine::Camera> camera_;
    engine::Handle<WinstreakWidget> widget_;
    float pending_ = 0;
};

}  // namespace game
