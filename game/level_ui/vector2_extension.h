#pragma once

#include "engine/math.h"

namespace game {

// Plane vector maths by angle and length. Angles are in degrees unless the name says Rad, and
// run counter-clockwise from +x.
class Vector2Extension {
  public:
    Vector2Extension() = delete;

    // The direction's angle, in [0, 360).
    [[nodiscard]] static float Angle(engine::Vector2 v);
    // The signed angle from `v` to `reference`, counter-clockwise positive.
    [[nodiscard]] static float Angle(engine::Vector2 v, engine::Vector2 reference);
    // A vector of v's length at the angle.
    [[nodiscard]] static engine::Vector2 SetAngle(engine::Vector2 v, float degrees);
    [[nodiscard]] static engine::Vector2 SetAngleRad(engine::Vector2 v, float radians);
    [[nodiscard]] static engine::Vector2 RotateRad(engine::Vector2 v, float radians);
    // v scaled to the length; a zero vector, or one of that length already, comes back as it is.
    [[nodiscard]] static engine::Vector2 SetLength(engine::Vector2 v, float length);
    // The same by the squared length.
    [[nodiscard]] static engine::Vector2 SetLength2(engine::Vector2 v, float length2);
    [[nodiscard]] static engine::Vector2 Scl(engine::Vector2 v, float scalar) { return v * scalar; }
    [[nodiscard]] static float Crs(engine::Vector2 v, engine::Vector2 other) {
        return v.x * other.y - v.y * other.x;
    }
    [[nodiscard]] static float Dot(engine::Vector2 v, engine::Vector2 other) {
        return v.x * other.x + v.y * other.y;
    }
};

}  // namespace game
