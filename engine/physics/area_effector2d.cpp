/*
 * Registers an area effector with its engine's physics world while it is enabled and works out its
 * push, which the world reads at each fixed step.
 */
#include "engine/physics/area_effector2d.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/physics/physics_internal.h"

namespace engine {

AreaEffector2D::~AreaEffector2D() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

void AreaEffector2D::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
}

Vector2 AreaEffector2D::Force() const {
    float angle = forceAngle_ * mathf::Deg2Rad;
    // With 30 degrees on an object turned by 60, the push points straight up.
    if (!useGlobalAngle_) {
        angle += physics_detail::ZAngle(transform());
    }
    return Vector2{std::cos(angle), std::sin(angle)} * forceMagnitude_;
}

void AreaEffector2D::OnEnable() {
    PhysicsWorld2D::Of(engine()).Register(*this);
}

void AreaEffector2D::OnDisable() {
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
}

}  // namespace engine
