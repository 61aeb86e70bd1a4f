#pragma once

// Shared by the physics sources only.

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/physics/physics2d.h"
#include "engine/transform.h"

namespace engine {

namespace physics_detail {

inline b2Vec2 ToB2(Vector2 v, float unitsPerMeter) {
    return {v.x / unitsPerMeter, v.y / unitsPerMeter};
}
inline Vector2 FromB2(b2Vec2 v, float unitsPerMeter) {
    return {v.x * unitsPerMeter, v.y * unitsPerMeter};
}

// Angle about z of the transform's x axis, so a tilt about x or y still gives the on-screen turn.
inline float ZAngle(const Transform& transform) {
    const Vector3 axis = transform.rotation() * Vector3::Right();
    return std::atan2(axis.y, axis.x);
}

inline bool InMask(int layer, int layerMask) {
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace physics_detail

// Two colliders that touch, or did until the last step. `a` entered the world first.
struct PhysicsWorld2D::Touch {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;  // while touching
    bool trigger = false;
    bool touching = false;
    bool reported = false;  // Enter told, Exit not yet
    bool begun = false;     // began since the last telling
    // As they met: b's velocity minus a's, and where; normals point from a to b.
    Vector2 enterVelocity;
    int enterCount = 0;
    std::array<ContactPoint2D, 2> enterPoints{};
};

struct PhysicsWorld2D::Impl final : b2ContactListener {
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    explicit Impl(PhysicsWorld2D& owner_);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Box2D calls these inside a step or while it takes fixtures apart; they only take notes.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Where and how fast the two sides of a touch meet now.
    void Measure(Touch& touch, b2Contact* contact) const;
    std::map<Key, Touch>::iterator Erase(std::map<Key, Touch>::iterator at) {
        ++erasures;
        return touches.erase(at);
    }
    // The component as a receiver that may be told now, or null.
    ContactReceiver2D* ReceiverOf(Component& component);

    PhysicsWorld2D& owner;
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr;  // still anchor of the frozen axes
    std::map<Key, Touch> touches;
    std::uint64_t erasures = 0;        // touches taken out, so a walk over them knows to look again
    std::vector<Rigidbody2D*> pushed;  // reused by the effectors
    // Whether components of a type receive touches, asked once per type: every touch looks
    // at every component of its objects, most of which are not receivers.
    std::vector<std::pair<const std::type_info*, bool>> receiverTypes;
};

}  // namespace engine
