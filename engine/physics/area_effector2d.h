#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class PhysicsWorld2D;

// Pushes the dynamic bodies that touch the trigger colliders on its object, once per body and
// fixed step, however many of its colliders they touch.
class AreaEffector2D final : public Behaviour {
  public:
    ~AreaEffector2D() override;

    // Degrees counter-clockwise from the x axis of its object, or of the world.
    [[nodiscard]] float forceAngle() const { return forceAngle_; }
    void SetForceAngle(float degrees) { forceAngle_ = degrees; }
    [[nodiscard]] bool useGlobalAngle() const { return useGlobalAngle_; }
    void SetUseGlobalAngle(bool value) { useGlobalAngle_ = value; }
    // World units of force: mass x world units per second squared.
    [[nodiscard]] float forceMagnitude() const { return forceMagnitude_; }
    void SetForceMagnitude(float value) { forceMagnitude_ = value; }
    // Slows the bodies inside by this share of their velocity per second.
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float value);
    // Layers of the colliders it pushes.
    [[nodiscard]] int colliderMask() const { return colliderMask_; }
    void SetColliderMask(int value) { colliderMask_ = value; }

    // The push as it is now, in world units.
    [[nodiscard]] Vector2 Force() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;

    float forceAngle_ = 0;
    bool useGlobalAngle_ = false;
    float forceMagnitude_ = 0;
    float drag_ = 0;
    int colliderMask_ = ~0;
    PhysicsWorld2D* world_ = nullptr;
    std::uint64_t order_ = 0;
};

}  // namespace engine
