/*
 * Builds a two-step scale tween with an optional callback between the steps.
 */
#include "game/ui/tween_utils.h"

#include "engine/transform.h"
#include "engine/tween/tweens.h"

namespace game {

namespace tw = engine::tween;

tw::Sequence TweenUtils::DoBounceScale(engine::Transform& transform, float targetScale, float duration,
                                       std::function<void()> middleCallback) {
    auto sequence = tw::MakeSequence();
    sequence.Append(tw::DOScale(transform, targetScale, duration / 2).SetEase(tw::Ease::OutSine));
    // An empty function adds no step, so the two halves then follow each other directly.
    if (middleCallback) {
        sequence.AppendCallback(std::move(middleCallback));
    }
    // The end scale is 1, whatever scale the transform had before.
    sequence.Append(tw::DOScale(transform, 1.0f, duration / 2).SetEase(tw::Ease::OutBack));
    sequence.SetTarget(transform);
    return sequence;
}

}  // namespace game
