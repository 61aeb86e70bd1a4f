#include "engine/math.h"

namespace engine {

namespace {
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

}  // namespace engine
