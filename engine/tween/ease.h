#pragma once

#include <functional>
#include <string_view>

namespace engine::tween {

// The standard Penner curves, plus Linear. A tween given no ease uses its manager's default
// (OutQuad); a sequence eases its whole timeline and defaults to Linear.
enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// How far the Back curves overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// A custom curve: progress in [0, 1] to eased progress (0 at 0 and 1 at 1 for a clean end).
using EaseCurve = std::function<float(float)>;

// Eased progress at `t`; t at or below 0 gives exactly 0, at or above 1 exactly 1.
[[nodiscard]] float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

[[nodiscard]] std::string_view EaseName(Ease ease);

}  // namespace engine::tween
