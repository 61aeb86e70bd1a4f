/*
 * Holds the tween kinds and the small access classes through which they read and write the driven
 * value. Each kind derives from TweenState: Startup fixes what the tween starts from, and Render
 * turns a fraction of the loop into a value and writes it, so Startup has to come before the first
 * Render. Before touching the value, a tween asks its access object whether it is Alive, since the
 * object may have been destroyed between frames. ValueTween can also be reversed through From,
 * which must happen before it starts.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween/path.h"
#include "engine/tween/tween_state.h"

// The tween kinds behind the factories of engine/tween/tweens.h. Not for use outside them.
namespace engine::tween::detail {

// Arithmetic of the values a tween can drive.
template <class V>
struct ValueOps {
    static V Add(const V& a, const V& b) { return a + b; }
    static V Sub(const V& a, const V& b) { return a - b; }
    static V Mul(const V& a, float s) { return a * s; }
};

template <>
struct ValueOps<Color> {
    // Alpha is treated like the other channels and nothing is clamped here, so a difference can be
    // negative: red from 1 to 0 gives -1.
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Mul(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

template <class V>
concept TweenValue = std::is_same_v<V, float> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
    std::is_same_v<V, Color>;

// The value a getter yields, called plainly or on a target.
template <class G, class... Target>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<G&, Target...>>;

// Reads and writes through plain functions.
template <class V, class G, class S>
class FreeAccess {
  public:
    FreeAccess(G getter, S setter) : get_(std::move(getter)), set_(std::move(setter)) {}
    // There is no object to watch, so whatever the getter and setter refer to must stay valid for
    // as long as the tween runs.
    [[nodiscard]] bool Alive() const { return true; }
    V Get() { return static_cast<V>(std::invoke(get_)); }
    void Set(const V& value) { std::invoke(set_, value); }

  private:
    G get_;
    S set_;
};

// Reads and writes a scene object or component through functions of it; does nothing once
// the object is destroyed.
template <class T, class V, class G, class S>
class ObjectAccess {
  public:
    ObjectAccess(T& target, G getter, S setter)
        : target_(&target), get_(std::move(getter)), set_(std::move(setter)) {}
    [[nodiscard]] bool Alive() const { return target_.Get() != nullptr; }
    // Dereferences the target without a test, as Set does; callers must have seen Alive return
    // true. std::invoke accepts both member function pointers and callables that take a T&.
    V Get() { return static_cast<V>(std::invoke(get_, *target_.Get())); }
    void Set(const V& value) { std::invoke(set_, *target_.Get(), value); }
    [[nodiscard]] T* Target() const { return target_.Get(); }

  private:
    Handle<T> target_;
    G get_;
    S set_;
};

// Accesses that add a change their own way (rotations compose rather than add).
template <class A, class V>
concept AddsItself = requires(A& access, const V& delta) {
    access.Add(delta);
};

enum class ValueMode {
    To,              // from the value at start to the end value
    Additive,        // adds its change on top of whatever else moves the value
    ShortestAngles,  // Euler angles, each axis the short way round
};

// Tweens one value from its start to an end value.
template <TweenValue V, class Access>
class ValueTween final : public TweenState {
  public:
    using Ops = ValueOps<V>;

    // The meaning of end depends on the mode: the value to reach, or for Additive the amount to
    // add.
    ValueTween(TweenManager& manager, double duration, Access access, V end, ValueMode mode = ValueMode::To)
        : TweenState(manager, duration), access_(std::move(access)), end_(end), mode_(mode) {}

    // Swaps the direction, so the tween runs from the given value to the present one. With a
    // present value of 2 and an end of 5 it runs from 5 to 2, or from 7 to 2 when relative.
    void From(bool relative) override {
        if (Started() || mode_ == ValueMode::Additive || !access_.Alive()) {
            WarnUnsupported("From on a started or additive tween");
            return;
        }
        const V current = access_.Get();
        // Uses end_ as the caller gave it, so it must come before end_ is overwritten.
        start_ = relative ? Ops::Add(current, end_) : end_;
        end_ = current;
        change_ = Ops::Sub(end_, start_);
        fromSet_ = true;
        // Written at once, so the object shows the starting value even before the first Render.
        access_.Set(start_);
    }

  protected:
    void Startup() override {
        // An additive tween counts from zero and never looks at the present value here, which lets
        // several of them share one property.
        if (mode_ == ValueMode::Additive) {
            start_ = V{};
            change_ = end_;
            applied_ = V{};
            return;
        }
        // From has already set both ends; reading again would take its starting value for the
        // original one.
        if (fromSet_ || !access_.Alive()) {
            return;
        }
        start_ = access_.Get();
        if (Relative()) {
            end_ = Ops::Add(start_, end_);
        }
        if constexpr (std::is_same_v<V, Vector3>) {
            if (mode_ == ValueMode::ShortestAngles) {
                const auto near = [](float from, float to) {
                    // Takes whole turns out of the difference, leaving at most 180 degrees either
                    // way. From 350 to 10 the difference is -340, which rounds to -1 turn and
                    // becomes +20, so the end is 370. A difference of exactly 180 rounds up to one
                    // turn and goes backwards, as -180.
                    return from + (to - from - 360.0f * std::round((to - from) / 360.0f));
                };
                end_ = {near(start_.x, end_.x), near(start_.y, end_.y), near(start_.z, end_.z)};
            }
        }
        // Comes last because the relative and shortest-angle steps above may both change end_.
        change_ = Ops::Sub(end_, start_);
    }

    // loopOffset adds whole changes on top of the eased part: with start 0, change 10, offset 2
    // and eased 0.5 the value is 25.
    void Render(float fraction, int loopOffset) override {
        if (!access_.Alive()) {
            return;
        }
        const float eased = EaseAt(fraction);
        if (mode_ == ValueMode::Additive) {
            const V offset = Ops::Mul(change_, eased + static_cast<float>(loopOffset));
            // Only the difference from the last frame is applied. With a change of 10, going from
            // eased 0.3 to 0.5 moves the offset from 3 to 5 and adds 2; running backwards gives a
            // negative difference.
            const V delta = Ops::Sub(offset, applied_);
            applied_ = offset;
            if constexpr (AddsItself<Access, V>) {
                access_.Add(delta);
            } else {
                access_.Set(Ops::Add(access_.Get(), delta));
            }
            return;
        }
        if (loopOffset == 0 && (eased == 0.0f || eased == 1.0f)) {
            access_.Set(eased == 0.0f ? start_ : end_);  // exact ends, free of rounding
            return;
        }
        access_.Set(Ops::Add(start_, Ops::Mul(change_, eased + static_cast<float>(loopOffset))));
    }

  private:
    Access access_;
    V start_{};
    V end_;
    V change_{};
    // The additive offset already handed out; it must change together with each write, or the next
    // difference would be wrong.
    V applied_{};
    ValueMode mode_;
    bool fromSet_ = false;
};

// Steps through offsets from the start value, easing each step (punch and shake).
template <class Access>
class KeyframeTween final : public TweenState {
  public:
    KeyframeTween(TweenManager& manager, double duration, Access access, Keyframes keys)
        : TweenState(manager, duration), access_(std::move(access)), keys_(std::move(keys)) {}

  protected:
    void Startup() override {
        if (access_.Alive()) {
            start_ = access_.Get();
        }
    }

    // Keyframes are laid over the fraction from 0 to 1. keys_.ends must ascend for the search, and
    // keys_.offsets needs an entry for each end. The loop offset is ignored, so later loops repeat
    // the same offsets.
    void Render(float fraction, int /*loopOffset*/) override {
        if (!access_.Alive() || keys_.ends.empty()) {
            return;
        }
        if (fraction >= 1.0f) {
            access_.Set(start_ + keys_.offsets.back());
            return;
        }
        // Finds the first step ending at or after the fraction. With ends 0.25, 0.5 and 1, a
        // fraction of 0.375 gives step 1, which begins at 0.25 and spans 0.25, so local is 0.5.
        const auto it = std::lower_bound(keys_.ends.begin(), keys_.ends.end(), fraction);
        const auto i = static_cast<std::size_t>(
            std::min(it - keys_.ends.begin(), static_cast<std::ptrdiff_t>(keys_.ends.size() - 1)));
        const float begin = i == 0 ? 0.0f : keys_.ends[i - 1];
        const float span = keys_.ends[i] - begin;
        // A step of no length counts as finished, which avoids dividing by zero.
        const float local = span > 0 ? (fraction - begin) / span : 1.0f;
        const Vector3 from = i == 0 ? Vector3{} : keys_.offsets[i - 1];
        access_.Set(start_ + Vector3::Lerp(from, keys_.offsets[i], EaseAt(local)));
    }

  private:
    Access access_;
    Keyframes keys_;
    Vector3 start_{};
};

// Moves along a path from the start value through waypoints.
template <class Access>
class PathTween final : public TweenState {
  public:
    PathTween(TweenManager& manager, double duration, Access access, std::vector<Vector3> waypoints,
              PathType type)
        : TweenState(manager, duration),
          access_(std::move(access)),
          waypoints_(std::move(waypoints)),
          type_(type) {}

  protected:
    void Startup() override {
        if (!access_.Alive()) {
            return;
        }
        const Vector3 start = access_.Get();
        std::vector<Vector3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(start);
        for (const Vector3& p : waypoints_) {
            // Relative waypoints are all measured from the start, not from one another: start x =
            // 1 with waypoints 2 and 4 gives 3 and 5.
            points.push_back(Relative() ? start + p : p);
        }
        curve_ = PathCurve(std::move(points), type_);
    }

    void Render(float fraction, int /*loopOffset*/) override {
        if (access_.Alive()) {
            // Eases that overshoot are held at the ends of the path, since the curve is only
            // sampled from 0 to 1.
            access_.Set(curve_.At(std::clamp(EaseAt(fraction), 0.0f, 1.0f)));
        }
    }

  private:
    Access access_;
    std::vector<Vector3> waypoints_;
    PathType type_;
    PathCurve curve_;
};

}  // namespace engine::tween::detail
