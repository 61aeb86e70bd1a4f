/*
 * Turns a collider's size, offset and transform into a world-space circle or box, and tests points
 * and circles against it. Setters that affect the fixture store their value and raise the changed
 * flag; the physics world clears it in its next Sync, which calls ComputeWorldShape and rebuilds
 * the fixture. Enabling registers the collider, and disabling or destroying it takes it out.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/transform.h"

namespace engine {

using physics_detail::ZAngle;

namespace {

Vector2 WorldCenter(const Transform& transform, Vector2 offset) {
    return static_cast<Vector2>(transform.TransformPoint(Vector3(offset.x, offset.y, 0)));
}

}  // namespace

bool ColliderShape2D::Contains(Vector2 point) const {
    const Vector2 d = point - center;
    if (kind == Kind::Circle) {
        return d.SqrMagnitude() <= radius * radius;
    }
    // Turns the offset by -angle into the box's own axes: with an angle of 90 degrees, (0, 1)
    // becomes (1, 0).
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float lx = d.x * c + d.y * s;
    const float ly = -d.x * s + d.y * c;
    return std::abs(lx) <= halfExtents.x && std::abs(ly) <= halfExtents.y;
}

bool ColliderShape2D::OverlapsCircle(Vector2 point, float circleRadius) const {
    const Vector2 d = point - center;
    if (kind == Kind::Circle) {
        const float reach = radius + circleRadius;
        return d.SqrMagnitude() <= reach * reach;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float lx = d.x * c + d.y * s;
    const float ly = -d.x * s + d.y * c;
    // What is left after clamping is the gap to the nearest point of the box, zero inside it: half
    // extents (1, 1) and local (4, 5) leave (3, 4), so a radius of 5 just touches.
    const Vector2 outside{lx - std::clamp(lx, -halfExtents.x, halfExtents.x),
                          ly - std::clamp(ly, -halfExtents.y, halfExtents.y)};
    return outside.SqrMagnitude() <= circleRadius * circleRadius;
}

Collider2D::~Collider2D() {
    // After OnDisable world_ is already null, so this acts only on a collider destroyed while
    // registered.
    if (world_ != nullptr) {
        world_->Unregister(*this, /*tellReceivers=*/false);
    }
}

void Collider2D::SetOffset(Vector2 value) {
    offset_ = value;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
    isTrigger_ = value;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction_ = std::max(0.0f, value);
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float value) {
    bounciness_ = std::clamp(value, 0.0f, 1.0f);
    MarkShapeChanged();
}

void Collider2D::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Debug::LogError(
            fmt::format("A layer must be in 0..31; {} was given to the collider of '{}'.", value, name()));
        value = std::clamp(value, 0, 31);
    }
    // The layer is read when a query or an effector runs and is not part of the fixture, so
    // nothing needs rebuilding.
    layer_ = value;
}

bool Collider2D::OverlapPoint(Vector2 point) {
    if (world_ == nullptr) {
        return false;
    }
    world_->Sync(*this);
    return shape_.Contains(point);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Of(engine()).Register(*this);
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this, /*tellReceivers=*/true);
    }
}

void CircleCollider2D::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    MarkShapeChanged();
}

ColliderShape2D CircleCollider2D::ComputeWorldShape(const Transform& transform) const {
    const Vector3 scale = transform.lossyScale();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = WorldCenter(transform, offset());
    shape.angle = ZAngle(transform);
    // Absolute values allow for mirrored objects: radius 0.5 under scale (-3, 2) gives 1.5.
    shape.radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

void BoxCollider2D::SetSize(Vector2 value) {
    size_ = {std::max(0.0f, value.x), std::max(0.0f, value.y)};
    MarkShapeChanged();
}

ColliderShape2D BoxCollider2D::ComputeWorldShape(const Transform& transform) const {
    const Vector3 scale = transform.lossyScale();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Box;
    shape.center = WorldCenter(transform, offset());
    shape.angle = ZAngle(transform);
    // Size (1, 2) under scale (-2, 3) gives half extents (1, 3).
    shape.halfExtents = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
    return shape;
}

}  // namespace engine
