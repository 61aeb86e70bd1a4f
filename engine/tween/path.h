#pragma once

#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace engine::tween {

enum class PathType {
    Linear,      // straight segments
    CatmullRom,  // a smooth curve through every point
};

namespace detail {

// A path through points, walked at constant speed.
class PathCurve {
  public:
    PathCurve() = default;
    PathCurve(std::vector<Vector3> points, PathType type);

    // The point `fraction` of the way along, by distance.
    [[nodiscard]] Vector3 At(float fraction) const;
    [[nodiscard]] float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  private:
    [[nodiscard]] Vector3 Point(std::size_t segment, float u) const;

    std::vector<Vector3> points_;
    PathType type_ = PathType::Linear;
    int samplesPerSegment_ = 1;
    std::vector<float> lengths_;  // length up to each sample
};

// Offsets from the start value and the fraction of the duration at which each is reached.
struct Keyframes {
    std::vector<Vector3> offsets;
    std::vector<float> ends;
};

// A swing along `direction` and back past the start, decaying to the start value.
[[nodiscard]] Keyframes PunchKeyframes(Vector3 direction, float duration, int vibrato, float elasticity);
// Random jumps within `strength` on each axis, ending at the start value.
[[nodiscard]] Keyframes ShakeKeyframes(float duration, Vector3 strength, int vibrato, float randomness,
                                       bool fadeOut);

}  // namespace detail
}  // namespace engine::tween
