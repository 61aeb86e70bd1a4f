/*
 * Maps linear progress to eased progress with one closed formula per curve, and gives each curve a
 * printable name. The end points are settled before the switch, so the formulas only handle
 * progress strictly between 0 and 1. Out curves are their In curve turned half a circle, 1 - f(1 -
 * t), and InOut curves join two half-size copies that meet at 0.5. Nothing is stored between
 * calls.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. n is d squared (2.75 * 2.75 = 7.5625), so the first
// reaches exactly 1 at t = 1/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Moves the parabola's lowest point to the middle of its stretch. At either edge the
        // distance is 0.5/d, giving 0.25 + 0.75 = 1, so the pieces join without a jump; the next
        // two do the same with 0.0625 and 0.015625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n of at least 1; anything lower returns t itself. Plain multiplication keeps it usable in
// constant expressions.
constexpr float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) {
        r *= t;
    }
    return r;
}

// The In, Out and InOut forms of a power curve.
constexpr float InPow(float t, int n) {
    return Pow(t, n);
}
constexpr float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
constexpr float InOutPow(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125. The
    // second half starts there too, 1 - 1/2, and at t = 0.75 gives 1 - 0.125/2 = 0.9375.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // Exact ends matter because some formulas miss them: InExpo would start at 2^-10 and OutExpo
    // would end at 1 - 2^-10. This also keeps the square roots below from going negative when t is
    // out of range.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // Only the three Back curves read it.
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // OutPow(t, 2) multiplied out: t = 0.25 gives 0.25 * 1.75 = 0.4375, the same as 1 -
            // 0.75 * 0.75.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            // Both branches reach 0.5 at the middle, where the exponent is 0.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // A quarter of a unit circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            // Stretches progress to 0..2, so each half covers a full quarter circle; the second
            // half shifts it back by 2.
            const float u = 2.0f * t;
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                            : (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) / 2.0f;
        }
        case Ease::InBack:
            // Negative until t = s / (s + 1), about 0.63 at the default overshoot, so callers must
            // accept results below 0. With s = 0 it is plain t cubed.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            // Runs from -1 to 0; the result passes above 1 before settling there.
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also shrink the overshoot; the larger
            // factor offsets part of that. The halves still meet at 0.5 whatever k is.
            const float k = s * 1.525f;
            const float u = 2.0f * t;
            return t < 0.5f ? u * u * ((k + 1.0f) * u - k) / 2.0f
                            : ((u - 2.0f) * (u - 2.0f) * ((k + 1.0f) * (u - 2.0f) + k) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first branch takes OutBounce(0.5) = 0.765625 and gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumeration, such as a cast number, which then plays as
    // linear. Leaving out a default case lets compilers warn when a new curve is not handled.
    return t;
}

// The views point at string literals, so they stay valid for the whole run. A new curve needs a
// case here as well as in EvaluateEase.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace engine::tween
