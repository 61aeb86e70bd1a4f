/*
 * Builds the tweens that move, scale and turn a Transform, along with delayed calls, float tweens
 * without an object, and the kill and complete calls passed on to the manager. The transform
 * functions go through a few private templates, which pair a getter and a setter with the
 * transform in an access object, have the manager create a tween state around it, and set the
 * transform as the tween's target. Plain moves, scales and turns become value tweens, punches and
 * shakes become keyframe tweens, and paths become path tweens. No factory reads or writes the
 * transform itself; the tween states do that through the access object once they run.
 */
#include "engine/tween/tweens.h"

#include "engine/transform.h"

namespace engine::tween {

namespace {

using detail::ValueMode;

// V is deduced from end, so a float end gives a float tween and a Vector3 end a Vector3 tween;
// whatever the getter returns must convert to V.
template <class V, class G, class S>
Tween Make(Transform& transform, float duration, G getter, S setter, V end, ValueMode mode = ValueMode::To) {
    using A = detail::ObjectAccess<Transform, V, G, S>;
    // Create supplies the manager argument of the ValueTween constructor; the rest are passed here
    // in the constructor's order.
    Tween tween(Tweens().Create<detail::ValueTween<V, A>>(duration, A(transform, getter, setter), end, mode));
    // The access object holds the transform for reading and writing only. DOKill and DOComplete go
    // by the target, so it has to be set as well.
    tween.SetTarget(transform);
    return tween;
}

// A property named at compile time: each frame's read and write is a direct call.
template <auto Get, auto Set, class V>
Tween MakeProperty(Transform& transform, float duration, V end, ValueMode mode = ValueMode::To) {
    // Get and Set are template arguments, so the lambdas capture nothing and the tween stores no
    // member pointers, unlike MemberAccess below.
    return Make(
        transform, duration, [](Transform& t) { return (t.*Get)(); }, [](Transform& t, V v) { (t.*Set)(v); },
        end, mode);
}

// Makes any tween state whose constructor takes manager, duration, access and then args. Callers
// name Access and State and let Args be deduced; access must refer to the same transform, since
// the target is set from the transform argument alone.
template <class Access, class State, class... Args>
Tween MakeOn(Transform& transform, float duration, Access access, Args&&... args) {
    Tween tween(Tweens().Create<State>(duration, std::move(access), std::forward<Args>(args)...));
    tween.SetTarget(transform);
    return tween;
}

// One axis of a Vector3 property.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), float Vector3::*Axis>
Tween MakeAxis(Transform& transform, float to, float duration) {
    // The tween sees a single float, so its start, change and easing concern this axis alone.
    return Make(
        transform, duration, [](Transform& t) { return (t.*Get)().*Axis; },
        [](Transform& t, float v) {
            // The whole vector is read again on each write, so the other two axes keep what others
            // have written since. With a position of (1, 2, 3) and v = 5 on x this writes (5, 2,
            // 3), which lets an x tween and a y tween run side by side.
            Vector3 value = (t.*Get)();
            value.*Axis = v;
            (t.*Set)(value);
        },
        to);
}

// Additive rotation: composes a turn by the change since the last frame.
class TurnAccess {
  public:
    // world chooses between turning about the world axes and turning about the transform's own
    // axes in Add.
    TurnAccess(Transform& transform, bool world) : target_(&transform), world_(world) {}
    [[nodiscard]] bool Alive() const { return target_.Get() != nullptr; }
    // Get and Set are needed for ValueTween to compile, but Rotate uses this class with
    // ValueMode::Additive only, where ValueTween calls Add instead.
    Vector3 Get() { return target_->localEulerAngles(); }
    void Set(const Vector3& value) { target_->SetLocalEulerAngles(value); }
    // Having this method satisfies the AddsItself concept, which makes ValueTween pass the change
    // here rather than add it to Euler angles. The target is not tested, so Alive must have been
    // checked first, as ValueTween::Render does.
    void Add(const Vector3& degrees) {
        Transform& t = *target_.Get();
        const Quaternion turn = Quaternion::Euler(degrees);
        if (world_) {
            // Quaternion products depend on order: with the turn on the left it is applied after
            // the present rotation, hence about the world axes.
            t.SetRotation(turn * t.rotation());
        } else {
            // With the turn on the right it is applied before the present local rotation, hence
            // about the transform's own axes.
            t.SetLocalRotation(t.localRotation() * turn);
        }
    }

  private:
    Handle<Transform> target_;
    bool world_;
};

// Shared by DORotate and DOLocalRotate. The world flag matters only for the two Fast modes; the
// additive modes take their axes from the mode itself, so both functions give the same tween for
// them.
Tween Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode, bool world) {
    switch (mode) {
        case RotateMode::LocalAxisAdd:
        case RotateMode::WorldAxisAdd:
            // Here `to` is an amount to turn, not an end rotation. Since small steps are composed,
            // a turn of 720 degrees really goes round twice, whereas one single step of 720 would
            // leave the rotation as it was.
            return MakeOn<TurnAccess, detail::ValueTween<Vector3, TurnAccess>>(
                transform, duration, TurnAccess(transform, mode == RotateMode::WorldAxisAdd), to,
                ValueMode::Additive);
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            break;
    }
    // From 350 to 10 degrees, Fast runs from 350 to 370, a turn of 20, while FastBeyond360 runs
    // from 350 down to 10, a turn of -340. From 0 to 720, Fast does not turn at all and
    // FastBeyond360 turns twice.
    const ValueMode valueMode = mode == RotateMode::Fast ? ValueMode::ShortestAngles : ValueMode::To;
    if (world) {
        return MakeProperty<&Transform::eulerAngles, &Transform::SetEulerAngles>(transform, duration, to,
                                                                                 valueMode);
    }
    return MakeProperty<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(transform, duration,
                                                                                       to, valueMode);
}

using MemberAccess =
    detail::ObjectAccess<Transform, Vector3, Vector3 (Transform::*)() const, void (Transform::*)(Vector3)>;

// Punches, shakes and paths share the one MemberAccess type, with the property chosen by member
// pointers at run time, so their tween templates are instantiated once rather than per property.
MemberAccess ScaleOf(Transform& t) {
    return MemberAccess(t, &Transform::localScale, &Transform::SetLocalScale);
}
MemberAccess LocalPositionOf(Transform& t) {
    return MemberAccess(t, &Transform::localPosition, &Transform::SetLocalPosition);
}

// The offsets in keys are added to whatever value access reads when the tween starts.
Tween Keyframed(Transform& transform, MemberAccess access, float duration, detail::Keyframes keys) {
    return MakeOn<MemberAccess, detail::KeyframeTween<MemberAccess>>(transform, duration, std::move(access),
                                                                     std::move(keys));
}

// The waypoints need not include the starting point; PathTween puts the value read at start in
// front of them.
Tween Path(Transform& transform, MemberAccess access, std::vector<Vector3> waypoints, float duration,
           PathType type) {
    return MakeOn<MemberAccess, detail::PathTween<MemberAccess>>(transform, duration, std::move(access),
                                                                 std::move(waypoints), type);
}

}  // namespace

// ---------------------------------------------------------------------------------- generic

Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // `from` is captured by value because the getter runs after this call has returned. onUpdate
    // must not be empty, since it is invoked without a test.
    return To([from] { return from; }, std::move(onUpdate), to, duration);
}

// The delay is simply the duration of a tween that drives no value. No target is set, so DOKill on
// an object does not reach it unless the caller sets one.
Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    // The call is the end of its only loop, so OnComplete stays free for the caller.
    Tween tween(Tweens().Create<detail::EmptyTween>(delay));
    return tween.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnStepComplete(std::move(callback));
}

Sequence MakeSequence() {
    return Tweens().MakeSequence();
}

// Goes by the target given through SetTarget, which the transform factories here set to their
// transform.
int DOKill(const Object& target, bool complete) {
    return Tweens().KillTweensOf(target, complete);
}

int DOComplete(const Object& target, bool withCallbacks) {
    return Tweens().CompleteTweensOf(target, withCallbacks);
}

int KillAll(bool complete) {
    return Tweens().KillAll(complete);
}

// ---------------------------------------------------------------------------------- transforms

Tween DOMove(Transform& transform, Vector3 to, float duration) {
    // `to` is the end position, and the start is read when the tween starts rather than here, so
    // movement before then is taken into account.
    return MakeProperty<&Transform::position, &Transform::SetPosition>(transform, duration, to);
}
Tween DOMoveX(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::position, &Transform::SetPosition, &Vector3::x>(transform, to, duration);
}
Tween DOMoveY(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::position, &Transform::SetPosition, &Vector3::y>(transform, to, duration);
}
Tween DOMoveZ(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::position, &Transform::SetPosition, &Vector3::z>(transform, to, duration);
}
Tween DOLocalMove(Transform& transform, Vector3 to, float duration) {
    return MakeProperty<&Transform::localPosition, &Transform::SetLocalPosition>(transform, duration, to);
}
Tween DOLocalMoveX(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x>(transform, to,
                                                                                          duration);
}
Tween DOLocalMoveY(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y>(transform, to,
                                                                                          duration);
}
Tween DOLocalMoveZ(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z>(transform, to,
                                                                                          duration);
}
// `by` is a change, applied as the difference since the last frame. Two of these running together
// add up: (3, 0, 0) and (0, 2, 0) move the transform by (3, 2, 0).
Tween DOBlendableMoveBy(Transform& transform, Vector3 by, float duration) {
    return MakeProperty<&Transform::position, &Transform::SetPosition>(transform, duration, by,
                                                                       ValueMode::Additive);
}
Tween DOBlendableLocalMoveBy(Transform& transform, Vector3 by, float duration) {
    return MakeProperty<&Transform::localPosition, &Transform::SetLocalPosition>(transform, duration, by,
                                                                                 ValueMode::Additive);
}

Tween DOScale(Transform& transform, float to, float duration) {
    // Picks the Vector3 overload, giving all three axes the same end scale.
    return DOScale(transform, Vector3{to, to, to}, duration);
}
Tween DOScale(Transform& transform, Vector3 to, float duration) {
    return MakeProperty<&Transform::localScale, &Transform::SetLocalScale>(transform, duration, to);
}
Tween DOScaleX(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localScale, &Transform::SetLocalScale, &Vector3::x>(transform, to, duration);
}
Tween DOScaleY(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localScale, &Transform::SetLocalScale, &Vector3::y>(transform, to, duration);
}
Tween DOScaleZ(Transform& transform, float to, float duration) {
    return MakeAxis<&Transform::localScale, &Transform::SetLocalScale, &Vector3::z>(transform, to, duration);
}
// The change is added, not multiplied: a scale of 2 with `by` 0.5 ends at 2.5.
Tween DOBlendableScaleBy(Transform& transform, Vector3 by, float duration) {
    return MakeProperty<&Transform::localScale, &Transform::SetLocalScale>(transform, duration, by,
                                                                           ValueMode::Additive);
}

Tween DORotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
    return Rotate(transform, to, duration, mode, true);
}
Tween DOLocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
    return Rotate(transform, to, duration, mode, false);
}

// The duration is needed twice, by the tween for its length and by PunchKeyframes to lay out the
// swings.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Keyframed(transform, ScaleOf(transform), duration,
                     detail::PunchKeyframes(punch, duration, vibrato, elasticity));
}
// Works on the local position, so `punch` is measured in the parent's space.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Keyframed(transform, LocalPositionOf(transform), duration,
                     detail::PunchKeyframes(punch, duration, vibrato, elasticity));
}
Tween DOShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    // One strength for all axes; the Vector3 overload does the work.
    return DOShakeScale(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                        fadeOut);
}
Tween DOShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    return Keyframed(transform, ScaleOf(transform), duration,
                     detail::ShakeKeyframes(duration, strength, vibrato, randomness, fadeOut));
}
Tween DOShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Keyframed(transform, LocalPositionOf(transform), duration,
                     detail::ShakeKeyframes(duration, strength, vibrato, randomness, fadeOut));
}

// Reads and writes the world position, so the waypoints are world positions too.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type) {
    return Path(transform, MemberAccess(transform, &Transform::position, &Transform::SetPosition),
                std::move(waypoints), duration, type);
}
// Takes the vector by value and moves it on, so a caller that moves its waypoints in causes no
// copy here.
Tween DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type) {
    return Path(transform, LocalPositionOf(transform), std::move(waypoints), duration, type);
}

}  // namespace engine::tween
