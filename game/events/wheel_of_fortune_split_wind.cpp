/*
 * Throws any body inside its trigger sideways, with an impulse that grows with the body's height
 * above or below the zone's centre line.
 */
#include "game/events/wheel_of_fortune_split_wind.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/transform.h"

namespace game {

void WheelOfFortuneSplitWind::OnTriggerStay2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (body == nullptr || HalfHeight <= 0) {
        return;
    }
    // The zone's numbers are in canvas units; the world is in screen pixels.
    const float scale = std::max(transform().lossyScale().y, 1e-4f);
    const engine::Vector3 zone = transform().position();
    const engine::Vector2 at = body->position();
    // The share is taken at the body's centre, so a ball just touching the zone can exceed 1; 55
    // canvas units off a half height of 110 gives 0.5.
    const float share = std::abs(at.y - zone.y) / (HalfHeight * scale);
    const float dt = engine::PhysicsWorld2D::Of(engine()).fixedDeltaTime;
    const engine::Vector2 direction = at.x > zone.x ? engine::Vector2{1, 0} : engine::Vector2{-1, 0};
    body->AddForce(direction * (share * ForceAmount * scale * dt), engine::ForceMode2D::Impulse);
}

}  // namespace game
