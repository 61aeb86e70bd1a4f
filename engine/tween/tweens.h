#pragma once

// The tween factories: generic getter/setter tweens, transform shortcuts, virtual tweens,
// delayed calls and sequences. Every factory registers with the running engine's manager.
//
// Types of other modules add one-line helpers over the object-bound forms, which stop
// touching the object once it is destroyed, e.g.
//   inline Tween DOFade(Image& i, float a, float d) { return DOFade(i, &Image::color, &Image::SetColor, a,
//   d); }

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class RotateMode {
    Fast,           // to the end angles, each axis the short way round
    FastBeyond360,  // to the end angles as given, turning fully past 360 when asked
    LocalAxisAdd,   // turns by the angles about the local axes, on top of other rotations
    WorldAxisAdd,   // the same about the world axes
};

// ---------------------------------------------------------------------------------- generic

// A float, Vector2, Vector3 or Color through getter() and setter(value).
template <class G, class S>
Tween To(G getter, S setter, detail::ValueOf<G> end, float duration) {
    using V = detail::ValueOf<G>;
    static_assert(detail::TweenValue<V>, "tweens drive float, Vector2, Vector3 or Color");
    using A = detail::FreeAccess<V, G, S>;
    return Tween(
        Tweens().Create<detail::ValueTween<V, A>>(duration, A(std::move(getter), std::move(setter)), end));
}

// The same on a scene object or component through getter(target) and setter(target, value),
// e.g. member functions. Its target (for KillTweensOf); it dies with it.
template <class T, class G, class S>
requires std::derived_from<T, Object> Tween To(T& target, G getter, S setter, detail::ValueOf<G, T&> end,
                                               float duration) {
    using V = detail::ValueOf<G, T&>;
    static_assert(detail::TweenValue<V>, "tweens drive float, Vector2, Vector3 or Color");
    using A = detail::ObjectAccess<T, V, G, S>;
    Tween tween(Tweens().Create<detail::ValueTween<V, A>>(
        duration, A(target, std::move(getter), std::move(setter)), end));
    tween.SetTarget(target);
    return tween;
}

// The alpha of a colour; red, green and blue are read afresh each frame and kept.
template <class G, class S>
Tween DOFade(G getter, S setter, float alpha, float duration) {
    static_assert(std::is_same_v<detail::ValueOf<G>, Color>, "DOFade needs a colour getter");
    return To(
        [getter]() mutable { return Color(std::invoke(getter)).a; },
        [getter, setter](float a) mutable { std::invoke(setter, Color(std::invoke(getter)).WithAlpha(a)); },
        alpha, duration);
}

template <class T, class G, class S>
requires std::derived_from<T, Object> Tween DOFade(T& target, G getter, S setter, float alpha,
                                                   float duration) {
    static_assert(std::is_same_v<detail::ValueOf<G, T&>, Color>, "DOFade needs a colour getter");
    return To(
        target, [getter](T& t) mutable { return Color(std::invoke(getter, t)).a; },
        [getter, setter](T& t, float a) mutable {
            std::invoke(setter, t, Color(std::invoke(getter, t)).WithAlpha(a));
        },
        alpha, duration);
}

template <class G, class S>
Tween DOColor(G getter, S setter, Color to, float duration) {
    return To(std::move(getter), std::move(setter), to, duration);
}

template <class T, class G, class S>
requires std::derived_from<T, Object> Tween DOColor(T& target, G getter, S setter, Color to, float duration) {
    return To(target, std::move(getter), std::move(setter), to, duration);
}

// A float from `from` to `to`, handed to onUpdate each frame.
Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate);

// Calls `callback` after `delay` seconds; on unscaled time unless told otherwise.
Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

Sequence MakeSequence();

// Kill or complete the tweens whose target is `target`; answer how many.
int DOKill(const Object& target, bool complete = false);
int DOComplete(const Object& target, bool withCallbacks = false);
int KillAll(bool complete = false);

// For a routine: `co_await WaitForCompletion(t);` resumes in the first routine pass after the
// tween has completed or died.
template <class T>
WaitUntil WaitForCompletion(const BasicTween<T>& tween) {
    return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

// ---------------------------------------------------------------------------------- transforms
// Each has the transform as its target and dies with its scene object.

Tween DOMove(Transform& transform, Vector3 to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOMoveZ(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOLocalMoveZ(Transform& transform, float to, float duration);
// Moves by `by` on top of other moves of the same transform.
Tween DOBlendableMoveBy(Transform& transform, Vector3 by, float duration);
Tween DOBlendableLocalMoveBy(Transform& transform, Vector3 by, float duration);

Tween DOScale(Transform& transform, float to, float duration);
Tween DOScale(Transform& transform, Vector3 to, float duration);
Tween DOScaleX(Transform& transform, float to, float duration);
Tween DOScaleY(Transform& transform, float to, float duration);
Tween DOScaleZ(Transform& transform, float to, float duration);
// Scales by `by` (added to the local scale) on top of other scale tweens.
Tween DOBlendableScaleBy(Transform& transform, Vector3 by, float duration);

// Euler angles in degrees.
Tween DORotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);

// Swings the local scale (or position) along `punch` and back, `vibrato` swings a second,
// each back swing `elasticity` (0..1) of the forward one, ending at the start value.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
// Random jumps of the local scale (or position) within `strength`, ending at the start value.
// randomness: degrees (0..180) by which each jump's direction may stray.
Tween DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

// From the current position through `waypoints` (world or local), at constant speed.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
             PathType type = PathType::Linear);
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear);

}  // namespace engine::tween
