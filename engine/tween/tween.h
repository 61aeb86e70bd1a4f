#pragma once

#include <limits>
#include <memory>
#include <utility>

#include "engine/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_state.h"

namespace engine::tween {

class Sequence;

// A cheap handle to a tween run by an engine's TweenManager. Handles only watch: once the
// tween has finished, been killed, or lost its target or linked owner, every call on a handle
// does nothing and every query answers its empty value, so a handle kept in a field is always
// safe to use. Setters chain: DOScale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete(f).
template <class Self>
class BasicTween {
  public:
    BasicTween() = default;

    // Options; set them before the tween starts (the frame after it is made).
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        return With([&](detail::TweenState& s) { s.SetEase(ease, overshoot); });
    }
    Self& SetEase(EaseCurve curve) {
        return With([&](detail::TweenState& s) { s.SetEase(std::move(curve)); });
    }
    Self& SetDelay(float seconds) {
        return With([&](detail::TweenState& s) { s.SetDelay(seconds); });
    }
    // loops: -1 plays for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](detail::TweenState& s) { s.SetLoops(loops, type); });
    }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return With([&](detail::TweenState& s) { s.SetRelative(relative); });
    }
    // true: runs on unscaled time, so it plays on while the time scale is 0.
    Self& SetUpdate(bool unscaledTime) {
        return With([&](detail::TweenState& s) { s.SetUnscaled(unscaledTime); });
    }
    // Killed (without callbacks) when `owner` is destroyed.
    Self& SetLink(const Object& owner) {
        return With([&](detail::TweenState& s) { s.SetLink(owner); });
    }
    // The object KillTweensOf finds it by; the tween also dies with it.
    Self& SetTarget(const Object& target) {
        return With([&](detail::TweenState& s) { s.SetTarget(&target, target.LifeToken()); });
    }
    // Any other key for KillTweensOf; nothing watches its lifetime.
    Self& SetTarget(const void* id) {
        return With([&](detail::TweenState& s) { s.SetTarget(id, nullptr); });
    }
    // false: stays after completing, for Restart or Rewind; kill it when done with it.
    Self& SetAutoKill(bool autoKill) {
        return With([&](detail::TweenState& s) { s.SetAutoKill(autoKill); });
    }
    // Jumps to the end value now and plays back to the current value (value tweens only).
    Self& From(bool relative = false) {
        return With([&](detail::TweenState& s) { s.From(relative); });
    }
    Self& OnStart(TweenCallback callback) {
        return With([&](detail::TweenState& s) { s.SetOnStart(std::move(callback)); });
    }
    Self& OnUpdate(TweenCallback callback) {
        return With([&](detail::TweenState& s) { s.SetOnUpdate(std::move(callback)); });
    }
    // At the end of each loop.
    Self& OnStepComplete(TweenCallback callback) {
        return With([&](detail::TweenState& s) { s.SetOnStepComplete(std::move(callback)); });
    }
    Self& OnComplete(TweenCallback callback) {
        return With([&](detail::TweenState& s) { s.SetOnComplete(std::move(callback)); });
    }
    // When killed, by Kill or on completion; not when dropped because its owner is gone.
    Self& OnKill(TweenCallback callback) {
        return With([&](detail::TweenState& s) { s.SetOnKill(std::move(callback)); });
    }

    // Control. Tweens inside a sequence are driven by it and ignore these.
    Self& Pause() {
        return With([](detail::TweenState& s) { s.Pause(); });
    }
    Self& Play() {
        return With([](detail::TweenState& s) { s.Play(); });
    }
    Self& TogglePause() {
        return With([](detail::TweenState& s) { s.IsPlaying() ? s.Pause() : s.Play(); });
    }
    // complete: first jumps to the end, with OnComplete. Then OnKill.
    void Kill(bool complete = false) {
        With([&](detail::TweenState& s) { s.Kill(complete); });
    }
    // Jumps to the end (no effect on endless loops). withCallbacks: also fire the sequence's own
    // callbacks on the way.
    void Complete(bool withCallbacks = false) {
        With([&](detail::TweenState& s) { s.Complete(withCallbacks); });
    }
    void Restart() {
        With([](detail::TweenState& s) { s.Restart(); });
    }
    // Back to the start, paused.
    void Rewind() {
        With([](detail::TweenState& s) { s.Rewind(); });
    }
    // To `seconds` after the delay; pauses there unless andPlay.
    void Goto(float seconds, bool andPlay = false) {
        With([&](detail::TweenState& s) { s.GotoTime(seconds, andPlay); });
    }

    // Queries.
    [[nodiscard]] bool IsActive() const { return Live() != nullptr; }
    [[nodiscard]] bool IsPlaying() const {
        auto s = Live();
        return s && s->IsPlaying();
    }
    [[nodiscard]] bool IsComplete() const {
        auto s = Live();
        return s && s->IsComplete();
    }
    // Seconds played after the delay.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const {
        auto s = Live();
        return s ? static_cast<float>(s->Elapsed(includeLoops)) : 0.0f;
    }
    // Infinity for endless loops.
    [[nodiscard]] float Duration(bool includeLoops = true) const {
        auto s = Live();
        return s ? static_cast<float>(s->Duration(includeLoops)) : 0.0f;
    }
    [[nodiscard]] float Delay() const {
        auto s = Live();
        return s ? static_cast<float>(s->Delay()) : 0.0f;
    }
    [[nodiscard]] int CompletedLoops() const {
        auto s = Live();
        return s ? s->CompletedLoops() : 0;
    }

    // Forgets the tween (does not kill it).
    void Reset() { state_.reset(); }

  protected:
    explicit BasicTween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    [[nodiscard]] std::shared_ptr<detail::TweenState> Live() const {
        auto s = state_.lock();
        return s && s->Alive() ? s : nullptr;
    }

    template <class F>
    Self& With(F&& f) {
        if (auto s = Live()) {
            f(*s);
        }
        return static_cast<Self&>(*this);
    }

  private:
    template <class>
    friend class BasicTween;
    friend class Tween;
    friend class Sequence;
    std::weak_ptr<detail::TweenState> state_;
};

class Tween : public BasicTween<Tween> {
  public:
    Tween() = default;
    // For the library's factories.
    explicit Tween(const std::shared_ptr<detail::TweenState>& state) : BasicTween(state) {}
    Tween(const Sequence& sequence);  // NOLINT: a sequence is a tween
};

// A timeline of tweens, intervals and callbacks, driven as one tween. Build it before it starts
// (the frame after it is made), from tweens whose options are already set: their length is
// taken when they are added. Its tweens are then played by it alone; their own links and
// update settings are ignored, and endless loops play once.
class Sequence : public BasicTween<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceState>& state) : BasicTween(state) {}

    // At the current end.
    template <class T>
    Sequence& Append(const BasicTween<T>& tween) {
        return Build([&](detail::SequenceState& s) { s.Append(tween.state_.lock()); });
    }
    // At the start of the item added last.
    template <class T>
    Sequence& Join(const BasicTween<T>& tween) {
        return Build([&](detail::SequenceState& s) { s.Join(tween.state_.lock()); });
    }
    template <class T>
    Sequence& Insert(float at, const BasicTween<T>& tween) {
        return Build([&](detail::SequenceState& s) { s.Insert(at, tween.state_.lock()); });
    }
    // At the start, moving everything else later.
    template <class T>
    Sequence& Prepend(const BasicTween<T>& tween) {
        return Build([&](detail::SequenceState& s) { s.Prepend(tween.state_.lock()); });
    }
    Sequence& AppendInterval(float seconds) {
        return Build([&](detail::SequenceState& s) { s.AppendInterval(seconds); });
    }
    Sequence& PrependInterval(float seconds) {
        return Build([&](detail::SequenceState& s) { s.PrependInterval(seconds); });
    }
    Sequence& AppendCallback(TweenCallback callback) {
        return Build([&](detail::SequenceState& s) { s.AppendCallback(std::move(callback)); });
    }
    Sequence& InsertCallback(float at, TweenCallback callback) {
        return Build([&](detail::SequenceState& s) { s.InsertCallback(at, std::move(callback)); });
    }
    Sequence& PrependCallback(TweenCallback callback) {
        return Build([&](detail::SequenceState& s) { s.PrependCallback(std::move(callback)); });
    }

  private:
    template <class F>
    Sequence& Build(F&& f) {
        if (auto s = Live()) {
            f(static_cast<detail::SequenceState&>(*s));
        }
        return *this;
    }
};

inline Tween::Tween(const Sequence& sequence) : BasicTween(sequence.state_) {}

}  // namespace engine::tween
