/*
 * Holds the longer calculations behind the math header: reading Euler angles back out of a
 * quaternion, and the two spring smoothers. The smoothers keep no state of their own, so the
 * caller must pass the same velocity variable on every step.
 */
#include "engine/math.h"

namespace engine {

namespace {
// fmod keeps the sign, so -90 stays -90 and becomes 270 here. A tiny negative such as -1e-9 rounds
// to exactly 360 when 360 is added, hence the last check.
float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) {
        d += 360.0f;
    }
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    const float sinX = 2.0f * (w * x - y * z);
    float ex = 0;
    float ey = 0;
    float ez = 0;
    // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and can't
    // be told apart. The whole turn is then given to y, and z is 0.
    if (std::abs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * mathf::Rad2Deg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * mathf::Rad2Deg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * mathf::Rad2Deg;
    }
    return {NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez)};
}

namespace mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715 = 0.3683, against 0.3679.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target from either side. From 0 to 10, an output of 10.5
    // gives true == true; from 10 to 0, an output of -0.5 gives false == false. Both land on the
    // target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Past the target means arrived.
    const Vector2 before = target - current;
    const Vector2 after = output - target;
    // A positive dot product means the output lies beyond the target in the direction of travel.
    // Drifting sideways doesn't count.
    if (before.x * after.x + before.y * after.y > 0) {
        output = target;
        velocity = {};
    }
    return output;
}

}  // namespace mathf

}  // namespace engine
