/*
 * Keeps a body's settings in its own fields and passes them on to a Box2D body while one exists.
 * OnEnable registers with the engine's physics world; setters store the value first, so it holds
 * with or without a body, and live getters prefer the solver's state to the stored one. world_ and
 * body_ are taken to be set together, since several methods test one and use the other. Box2D
 * works in metres and radians, so values are converted at each crossing.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;
using physics_detail::ZAngle;

Rigidbody2D::~Rigidbody2D() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Of(engine()).Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

// Box2D recomputes a body's mass data from its fixtures on SetType, so the mass and the frozen
// axes are applied again afterwards.
void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    type_ = value;
    if (body_ == nullptr) {
        return;
    }
    switch (value) {
        case RigidbodyType2D::Dynamic:
            body_->SetType(b2_dynamicBody);
            break;
        case RigidbodyType2D::Kinematic:
            body_->SetType(b2_kinematicBody);
            break;
        case RigidbodyType2D::Static:
            body_->SetType(b2_staticBody);
            break;
    }
    world_->UpdateMass(*this);
    world_->UpdateConstraint(*this);
}

void Rigidbody2D::SetMass(float value) {
    // Written as !(value > 0) so that NaN is refused too; infinity falls to isfinite. The old mass
    // stays.
    if (!(value > 0) || !std::isfinite(value)) {
        Debug::LogError(fmt::format("A body's mass must be above 0; {} was given to '{}'.", value, name()));
        return;
    }
    mass_ = value;
    if (world_ != nullptr) {
        world_->UpdateMass(*this);
    }
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_ != nullptr) {
        body_->SetGravityScale(value);
        // Box2D does not wake a body for a new gravity scale, so one asleep in mid-air would go on
        // hanging there.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDrag(float value) {
    // Negative drag would speed the body up, so it becomes 0; NaN also ends as 0 with this
    // argument order.
    linearDrag_ = std::max(0.0f, value);
    if (body_ != nullptr) {
        body_->SetLinearDamping(linearDrag_);
    }
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_ != nullptr) {
        body_->SetAngularDamping(angularDrag_);
    }
}

void Rigidbody2D::SetConstraints(int value) {
    // Drops bits that name no constraint: 12 & 7 leaves 4, rotation alone.
    constraints_ = value & kFreezeAll;
    if (world_ != nullptr) {
        world_->UpdateConstraint(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? FromB2(body_->GetLinearVelocity(), world_->unitsPerMeter()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    velocity_ = value;
    if (body_ != nullptr) {
        body_->SetLinearVelocity(ToB2(value, world_->unitsPerMeter()));
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if ((constraints_ & kFreezeRotation) != 0) {
        degreesPerSecond = 0;
    }
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) {
        body_->SetAngularVelocity(degreesPerSecond * mathf::Deg2Rad);
        body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::position() const {
    return body_ != nullptr ? FromB2(body_->GetPosition(), world_->unitsPerMeter())
                            : static_cast<Vector2>(transform().position());
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap a body's angle, so this can pass 180 degrees, while the transform's
    // fallback stays within -180 to 180.
    return (body_ != nullptr ? body_->GetAngle() : ZAngle(transform())) * mathf::Rad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 value) {
    Transform& t = transform();
    t.SetPosition({value.x, value.y, t.position().z});
    if (world_ != nullptr) {
        world_->Teleport(*this, value, body_->GetAngle());
        // Noted as already synced, so the world does not take this write for a move made by other
        // code.
        syncedPosition_ = static_cast<Vector2>(t.position());
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    t.SetRotation(Quaternion::Euler(0, 0, degrees));
    if (world_ != nullptr) {
        world_->Teleport(*this, static_cast<Vector2>(t.position()), degrees * mathf::Deg2Rad);
        // Read back through ZAngle to match later readings: 270 degrees goes to the body as about
        // 4.71 radians but is noted as about -1.57.
        syncedAngle_ = ZAngle(t);
    }
}

void Rigidbody2D::MovePosition(Vector2 value) {
    // Only a note for the next step; a second call before it replaces the first.
    movePosition_ = value;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveAngle_ = degrees * mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) {
        return;
    }
    // At 100 units per metre, an impulse of 500 reaches Box2D as 5. The true passed below wakes a
    // sleeping body.
    const b2Vec2 f = ToB2(force, world_->unitsPerMeter());
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(f, true);
    } else {
        body_->ApplyForceToCenter(f, true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return body_ != nullptr && body_->IsAwake();
}

}  // namespace engine
