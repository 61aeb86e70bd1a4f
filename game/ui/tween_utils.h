#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace game {

class TweenUtils {
  public:
    TweenUtils() = delete;

    // Up to `targetScale` in half the time (OutSine), `middleCallback` at the top, back to 1 in
    // the other half (OutBack).
    static engine::tween::Sequence DoBounceScale(engine::Transform& transform, float targetScale,
                                                 float duration, std::function<void()> middleCallback = {});
};

}  // namespace game
