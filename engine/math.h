/*
 * Supplies the small value types for positions, rotations and colors, plus scalar helpers in
 * mathf. Operators return new values, and nearly all of it is inline and usable in constant
 * expressions where no square root or trigonometry is involved. Quaternions are built from an axis
 * or Euler angles, combined with *, and applied to a Vector3 with the same operator. Angles are in
 * degrees at the interface and turned into radians inside.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison of both components. Computed values that may differ by rounding need
    // mathf::Approximately instead.
    constexpr bool operator==(const Vector2&) const = default;

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths: test against 25 for a distance of 5.
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vector2 Normalized() const {
        const float m = Magnitude();
        // A vector too short to have a reliable direction gives zero, so the result has length 1
        // or 0 and there is no division by zero.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t isn't clamped here, unlike in mathf::Lerp and Color::Lerp: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: mirrors the host engine's implicit widening

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    // Explicit because it drops z, while widening from Vector2 loses nothing and is implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }

    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: Cross(Right, Up) is Forward, and swapping the two flips the sign.
    // Parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

// Lets the factor stand on the left as well, as in 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Rotations follow the host engine: left-handed, Euler angles in degrees applied z, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    // With w = 1 a default-constructed quaternion is the identity, which Identity() and Inverse()
    // rely on.
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }

    // The axis is normalized here, so its length doesn't matter as long as it exceeds 1e-5.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.Normalized();
        // Half the angle, in radians. 90 degrees about Up gives pi / 4, and so roughly (0, 0.707,
        // 0, 0.707).
        const float half = degrees * std::numbers::pi_v<float> / 360.0f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts on a vector first, so z has to stand last and y first.
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) *
               AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // a * b turns by b first and then by a, so the operands can't be swapped. Nothing renormalizes
    // the product, so rounding errors build up over long chains.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    // Gives the same result as q * v * Inverse(q) with just two cross products, but only for a
    // quaternion of length 1. A turn of 90 degrees about Up takes Forward (0, 0, 1) to Right: t is
    // (1.414, 0, 0), and the sum is (1, 0, 1) + (0, 0, -1) = (1, 0, 0).
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // Dividing by the squared length makes this a true inverse for quaternions of other lengths
    // too. All zeros has no inverse and gives the identity.
    [[nodiscard]] constexpr Quaternion Inverse() const {
        const float n = x * x + y * y + z * z + w * w;
        return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : Quaternion{};
    }

    // Euler angles in [0, 360) like the host engine's eulerAngles.
    [[nodiscard]] Vector3 EulerAngles() const;

    // Compares components, so q and -q differ although they describe the same rotation.
    constexpr bool operator==(const Quaternion&) const = default;
};

// Channels run from 0 to 1 for the named colors, but the constructor doesn't clamp them. The
// default is opaque black.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        // Progress that runs past the end of a fade holds the end color. The channels themselves
        // aren't clamped.
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with no alpha, so halfway from Clear to White is a half-transparent gray, not a
    // half-transparent white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace mathf {
inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;
constexpr float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    // Holds at a or b when t leaves [0, 1]; LerpUnclamped carries on along the line.
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: around 1000 it is 0.001. Near zero it bottoms out
    // at 1e-7, so that two equal zeros still pass the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-7f);
}
// `current` moved towards `target` by at most `maxDelta`, landing on it exactly.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Within reach it returns the target itself, not a sum, so callers may test for arrival with
    // ==. Steps of 3 towards 10 go 2, 5, 8, 10.
    return std::abs(target - current) <= maxDelta ? target
                                                  : current + (target > current ? maxDelta : -maxDelta);
}
// A critically damped spring from `current` towards `target` over about `smoothTime` seconds:
// eases in and out and never overshoots. `velocity` carries from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Both axes share one spring and one arrival test, so they stop together, and velocity becomes
// zero on arrival.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime);
}  // namespace mathf

}  // namespace engine
