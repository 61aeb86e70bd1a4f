#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Transform;

// A collider's shape in world space: a circle, or a box turned by `angle` about its centre.
struct ColliderShape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center;
    float angle = 0;  // radians, counter-clockwise about z
    float radius = 0;
    Vector2 halfExtents;

    [[nodiscard]] bool Contains(Vector2 point) const;
    [[nodiscard]] bool OverlapsCircle(Vector2 point, float circleRadius) const;
};

class Rigidbody2D;

// A 2D shape that the physics queries find and bodies bump into. It is in the world while it is
// enabled and its object is active; it follows its transform's world position, rotation about z
// and lossy scale, read once per frame before Update and again before every query. It belongs to
// the nearest enabled body on its object or above it, found when it enters the world or that
// body does; without one it stands still where its transform puts it.
class Collider2D : public Behaviour {
  public:
    ~Collider2D() override;

    [[nodiscard]] Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The host engine reads the layer from the object; objects here carry none, so it sits on the
    // collider. 0..31, matched against the queries' layer masks.
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int value);
    [[nodiscard]] float friction() const { return friction_; }
    void SetFriction(float value);
    // 0: no bounce, 1: bounces back as fast as it came.
    [[nodiscard]] float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return attached_; }

    // The world-space shape as of the last sync with the transform.
    [[nodiscard]] const ColliderShape2D& worldShape() const { return shape_; }
    // Whether the point lies in the shape, as the transform stands now.
    [[nodiscard]] bool OverlapPoint(Vector2 point);
    // Order in which colliders first entered the world; queries list hits by it.
    [[nodiscard]] std::uint64_t creationOrder() const { return order_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider2D() = default;
    // The shape for the transform's current world values.
    [[nodiscard]] virtual ColliderShape2D ComputeWorldShape(const Transform& transform) const = 0;
    void MarkShapeChanged() { shapeChanged_ = true; }

  private:
    friend class PhysicsWorld2D;

    Vector2 offset_;
    bool isTrigger_ = false;
    int layer_ = 0;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    // Kept by the world while registered.
    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;  // its own still body, or null while attached; owned by the world
    Rigidbody2D* attached_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    std::uint64_t order_ = 0;
    ColliderShape2D shape_;
    ColliderShape2D local_;  // in the frame of the body it sits on
    bool shapeChanged_ = true;
};

class CircleCollider2D final : public Collider2D {
  public:
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float value);

  protected:
    // The radius scales with the larger of |x| and |y| of the lossy scale.
    [[nodiscard]] ColliderShape2D ComputeWorldShape(const Transform& transform) const override;

  private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
  public:
    [[nodiscard]] Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

  protected:
    [[nodiscard]] ColliderShape2D ComputeWorldShape(const Transform& transform) const override;

  private:
    Vector2 size_{1, 1};
};

}  // namespace engine
