/*
 * Supplies the geometry for path, punch and shake tweens. A PathCurve measures itself once, when
 * built, into a table of running lengths; each lookup searches that table to turn a share of the
 * distance into a segment and a position within it. Punch and shake instead produce lists of
 * offsets with matching end times, whose last offset is zero so the motion finishes where it
 * began. Shake draws from Random, so repeated calls differ.
 */
#include "engine/tween/path.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace engine::tween::detail {

namespace {

constexpr int kCurveSamples = 64;  // per segment, for the constant-speed table

int Iterations(float duration, int vibrato) {
    // vibrato acts as swings per second, cut to a whole number: 10 over 0.5 s gives 5. The minimum
    // of 2 leaves room for one swing and the return to the start.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Segment lengths grow towards the end, so the swings slow as they fade.
std::vector<float> GrowingEnds(int count) {
    std::vector<float> ends(static_cast<std::size_t>(count));
    // The sum 1 + 2 + ... + count. For count 4 it is 10, and the ends are 0.1, 0.3, 0.6 and 1.
    const float total = static_cast<float>(count * (count + 1)) / 2.0f;
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += static_cast<float>(i + 1);
        ends[static_cast<std::size_t>(i)] = sum / total;
    }
    // Pinned so that rounding cannot end the last segment just short of the full duration. Needs
    // count of at least 1, which Iterations guarantees.
    ends.back() = 1.0f;
    return ends;
}

std::vector<float> EvenEnds(int count) {
    std::vector<float> ends(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ends[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(count);
    }
    ends.back() = 1.0f;
    return ends;
}

}  // namespace

PathCurve::PathCurve(std::vector<Vector3> points, PathType type)
    : points_(std::move(points)),
      type_(type),
      samplesPerSegment_(type == PathType::Linear ? 1 : kCurveSamples) {
    // With fewer than two points the table stays empty, which Length and At both check for.
    if (points_.size() < 2) {
        return;
    }
    const std::size_t segments = points_.size() - 1;
    lengths_.reserve(segments * static_cast<std::size_t>(samplesPerSegment_) + 1);
    // The leading 0 makes entry j the length travelled after j sample steps, and gives the first
    // step a lower bound.
    lengths_.push_back(0);
    Vector3 last = points_.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= samplesPerSegment_; ++k) {
            const Vector3 p = Point(s, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
            lengths_.push_back(lengths_.back() + Vector3::Distance(last, p));
            last = p;
        }
    }
}

Vector3 PathCurve::Point(std::size_t segment, float u) const {
    const std::size_t last = points_.size() - 1;
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[std::min(segment + 1, last)];
    if (type_ == PathType::Linear) {
        return Vector3::Lerp(p1, p2, u);
    }
    // Uniform Catmull-Rom; the end points stand in for the missing outer neighbours.
    const Vector3 p0 = points_[segment == 0 ? 0 : segment - 1];
    const Vector3 p3 = points_[std::min(segment + 2, last)];
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet at the given points; p0 and
    // p3 only shape the bend.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 PathCurve::At(float fraction) const {
    if (points_.empty()) {
        return {};
    }
    if (lengths_.empty() || fraction <= 0.0f) {
        return points_.front();
    }
    if (fraction >= 1.0f) {
        return points_.back();
    }
    const float distance = fraction * Length();
    // Searching from the second entry keeps j at 1 or more, so j - 1 is valid. The cap below
    // covers a distance that falls past the last entry.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    const auto j = static_cast<std::size_t>(
        std::min(it - lengths_.begin(), static_cast<std::ptrdiff_t>(lengths_.size() - 1)));
    const float span = lengths_[j] - lengths_[j - 1];
    // Repeated points give steps of zero length; this avoids dividing by zero.
    const float local = span > 0 ? (distance - lengths_[j - 1]) / span : 0.0f;
    // Back from sample steps to segments. For a linear path through 0, 1 and 4 on one axis, half
    // way is distance 2: j = 2, local = 1/3, param = 1.33, so segment 1 at u = 0.33, which is 2.
    const float param = (static_cast<float>(j - 1) + local) / static_cast<float>(samplesPerSegment_);
    // When param lands exactly on the segment count, the cap selects the last segment with u = 1.
    const std::size_t segment = std::min(static_cast<std::size_t>(param), points_.size() - 2);
    return Point(segment, param - static_cast<float>(segment));
}

Keyframes PunchKeyframes(Vector3 direction, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int count = Iterations(duration, vibrato);
    float strength = direction.Magnitude();
    // With direction (10, 0, 0), count 4 and elasticity 0.5, the offsets along x are 10, -3.75, 5
    // and 0: strength falls by 2.5 a step and only the backward swings are scaled by elasticity.
    // At elasticity 0 they stop at the start value.
    const float decay = strength / static_cast<float>(count);
    const Vector3 unit = direction.Normalized();
    Keyframes keys{std::vector<Vector3>(static_cast<std::size_t>(count)), GrowingEnds(count)};
    for (int i = 0; i < count - 1; ++i) {
        Vector3& to = keys.offsets[static_cast<std::size_t>(i)];
        if (i == 0) {
            to = direction;
        } else if (i % 2 == 1) {
            to = unit * (-strength * elasticity);
        } else {
            to = unit * strength;
        }
        strength -= decay;
    }
    return keys;  // the last offset stays zero: back at the start
}

Keyframes ShakeKeyframes(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    const int count = Iterations(duration, vibrato);
    Keyframes keys{std::vector<Vector3>(static_cast<std::size_t>(count)),
                   fadeOut ? GrowingEnds(count) : EvenEnds(count)};
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            angle = angle - 180.0f + Random::Range(-randomness, randomness);  // roughly back across
        }
        // Turns the flat XY direction about the up axis, which is what gives the shake depth; with
        // randomness 0 it stays in the XY plane.
        const Quaternion tilt = Quaternion::AngleAxis(Random::Range(-randomness, randomness), Vector3::Up());
        const float radians = angle * mathf::Deg2Rad;
        const Vector3 unit = tilt * Vector3{std::cos(radians), std::sin(radians), 0};
        // For count 4 the factors are 1, 0.75 and 0.5, then the untouched zero offset. Without
        // fadeOut the swings keep full strength until that final return.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        keys.offsets[static_cast<std::size_t>(i)] = Vector3::Scale(unit, strength) * fade;
    }
    return keys;
}

}  // namespace engine::tween::detail
