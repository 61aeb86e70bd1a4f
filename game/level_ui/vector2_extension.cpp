/*
 * Turns plane vectors to and from angles and lengths, working on copies. The degree and
 * plain-length setters convert their argument and pass it on to the radian and squared-length
 * forms.
 */
#include "game/level_ui/vector2_extension.h"

#include <cmath>

namespace game {

using engine::Vector2;
using engine::mathf::Deg2Rad;
using engine::mathf::Rad2Deg;

float Vector2Extension::Angle(Vector2 v) {
    const float degrees = std::atan2(v.y, v.x) * Rad2Deg;
    // atan2 is negative below the x axis, so (0, -1) goes from -90 to 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

float Vector2Extension::Angle(Vector2 v, Vector2 reference) {
    return std::atan2(Crs(v, reference), Dot(v, reference)) * Rad2Deg;
}

Vector2 Vector2Extension::SetAngle(Vector2 v, float degrees) {
    return SetAngleRad(v, degrees * Deg2Rad);
}

Vector2 Vector2Extension::SetAngleRad(Vector2 v, float radians) {
    const float length = v.Magnitude();
    return {length * std::cos(radians), length * std::sin(radians)};
}

Vector2 Vector2Extension::RotateRad(Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 Vector2Extension::SetLength(Vector2 v, float length) {
    return SetLength2(v, length * length);
}

Vector2 Vector2Extension::SetLength2(Vector2 v, float length2) {
    const float current = Dot(v, v);
    // A zero vector has no direction to scale, and the division below would be by zero.
    if (current == 0 || current == length2) {
        return v;
    }
    return v * std::sqrt(length2 / current);
}

}  // namespace game
