#pragma once

#include <array>

#include "engine/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards this one: the way this one is pushed.
    Vector2 normal;
};

// One touch of two colliders as this object sees it.
struct Collision2D {
    Collider2D* other = nullptr;
    Collider2D* own = nullptr;
    Rigidbody2D* otherBody = nullptr;  // null for a collider without a body
    Rigidbody2D* ownBody = nullptr;
    // Velocity of the other side minus this side's at the contact point; on enter, as it was
    // when they met, before the bodies pushed each other apart.
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
};

// Mixed into a behaviour to hear of the touches of the colliders on its object and of those
// attached to a body on its object. Called while the behaviour is enabled and active, after the
// fixed step that made or kept the touch, pairs in the order their colliders were created.
// Stay comes every fixed step from the step after Enter; Exit comes when the touch ends or
// either collider leaves the world (a collider destroyed outright ends its touches unheard).
class ContactReceiver2D {
  public:
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  protected:
    ContactReceiver2D() = default;
    ContactReceiver2D(const ContactReceiver2D&) = default;
    ContactReceiver2D& operator=(const ContactReceiver2D&) = default;
    virtual ~ContactReceiver2D() = default;
};

}  // namespace engine
