/*
 * Works out the board back's colour from two stored start times and the time passed in, so nothing
 * has to advance from frame to frame. A fail flash is looked up first, then the looping warning,
 * and the original colour is the answer otherwise.
 */
#include "game/board/board_fail_animator.h"

#include <cmath>

#include "engine/tween/ease.h"

namespace game {

namespace {

constexpr float FailLength() {
    return BoardEntityFailAnimator::kFailSteps[0] + BoardEntityFailAnimator::kFailSteps[1] +
           BoardEntityFailAnimator::kFailSteps[2] + BoardEntityFailAnimator::kFailSteps[3];
}

}  // namespace

bool BoardEntityFailAnimator::IsAnimating(double now) const {
    // A warning counts until it is reset, with no time limit; a flash stops counting 1.35 seconds
    // after its start.
    return warningSince_.has_value() || (failShownAt_ && now < *failShownAt_ + FailLength());
}

engine::Color BoardEntityFailAnimator::ColorAt(double now, const Colors& colors) const {
    using engine::Color;
    using engine::tween::Ease;
    if (failShownAt_ && now >= *failShownAt_ && now < *failShownAt_ + FailLength()) {
        const Color stops[5] = {colors.original, colors.fail, colors.failIntermediate, colors.fail,
                                colors.original};
        auto t = static_cast<float>(now - *failShownAt_);
        for (int i = 0; i < 4; ++i) {
            // At 0.4 s the first step's 0.3 s are taken off, leaving t = 0.1, which is 40% of the
            // 0.25 s second step before easing.
            if (t < kFailSteps[i]) {
                return Color::Lerp(stops[i], stops[i + 1],
                                   engine::tween::EvaluateEase(Ease::OutQuad, t / kFailSteps[i]));
            }
            t -= kFailSteps[i];
        }
        return colors.original;
    }
    if (warningSince_ && now >= *warningSince_) {
        const auto t = static_cast<float>(std::fmod(now - *warningSince_, kWarningIn + kWarningOut));
        if (t < kWarningIn) {
            return Color::Lerp(colors.original, colors.warning,
                               engine::tween::EvaluateEase(Ease::OutQuad, t / kWarningIn));
        }
        return Color::Lerp(colors.warning, colors.original,
                           engine::tween::EvaluateEase(Ease::OutQuad, (t - kWarningIn) / kWarningOut));
    }
    return colors.original;
}

}  // namespace game
