#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType : unsigned char {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

using TweenCallback = std::function<void()>;

class TweenManager;

namespace detail {

// Times closer than this count as reached, so that 30 frames of 1/60 s end a 0.5 s tween.
inline constexpr double kTimeEpsilon = 1e-6;

// Where a timeline position falls: the loop being played and the seconds into it.
// Sixteen bytes, so that it travels in registers.
struct Placement {
    double seconds = 0;
    int loop = 0;
    int reachedLoops = 0;  // loops whose end has been reached
};

// The shared state behind a Tween handle. Owned by its manager, or by the sequence it was
// added to; handles only watch it. Not for use outside the tween library.
class TweenState {
  public:
    TweenState(TweenManager& manager, double duration);
    virtual ~TweenState();
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Options; most are read when the tween starts.
    void SetDelay(double seconds);
    void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease, float overshoot);
    void SetEase(EaseCurve curve);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetLink(const Object& owner) { linkLife_ = owner.LifeToken(); }
    void SetTarget(const void* id, std::shared_ptr<engine::detail::Life> life);
    void SetOnStart(TweenCallback callback) { Callbacks().onStart = std::move(callback); }
    void SetOnUpdate(TweenCallback callback) { Callbacks().onUpdate = std::move(callback); }
    void SetOnStepComplete(TweenCallback callback) { Callbacks().onStepComplete = std::move(callback); }
    void SetOnComplete(TweenCallback callback) { Callbacks().onComplete = std::move(callback); }
    void SetOnKill(TweenCallback callback) { Callbacks().onKill = std::move(callback); }
    // Swaps start and end: the tween jumps to `end` now and plays back to the current value.
    virtual void From(bool relative);

    // Control, as asked through a handle.
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void Kill(bool complete);
    void Complete(bool withCallbacks);
    void Restart();
    void Rewind();
    void GotoTime(double seconds, bool andPlay);

    // Queries.
    [[nodiscard]] bool Alive() const { return !killed_ && !OwnerGone(); }
    [[nodiscard]] bool IsPlaying() const { return Alive() && playing_ && !completed_; }
    [[nodiscard]] bool IsComplete() const { return Alive() && completed_; }
    [[nodiscard]] double Elapsed(bool includeLoops) const;
    [[nodiscard]] double Duration(bool includeLoops) const;
    [[nodiscard]] double Delay() const { return delay_; }
    [[nodiscard]] int CompletedLoops() const { return completedLoops_; }
    [[nodiscard]] bool HasTarget(const void* id) const;

    // For the manager and for sequences.
    [[nodiscard]] bool Killed() const { return killed_; }
    [[nodiscard]] bool Nested() const { return nested_; }
    [[nodiscard]] bool Started() const { return started_; }
    [[nodiscard]] bool Unscaled() const { return unscaled_; }
    [[nodiscard]] bool Idle() const { return killed_ || nested_ || !playing_ || completed_; }
    [[nodiscard]] bool OwnerGone() const {
        return (linkLife_ && !linkLife_->alive) || (targetLife_ && !targetLife_->alive);
    }
    [[nodiscard]] bool Infinite() const { return loops_ < 0 && duration_ > 0; }
    [[nodiscard]] double FullDuration() const { return full_; }
    [[nodiscard]] std::int64_t CreatedFrame() const { return createdFrame_; }
    [[nodiscard]] TweenManager& Manager() const { return *manager_; }
    void MarkNested();
    // While set, a sequence runs no callbacks of its own (Complete without callbacks).
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    [[nodiscard]] bool Quiet() const { return quiet_; }
    void Advance(double seconds) { Goto(position_ + seconds); }
    // Moves to a position of the whole timeline (delay included), running what it passes.
    void Goto(double position);
    // Back to the start value without callbacks, as if never played (start values are kept).
    void ResetInternal();
    // Dead without callbacks: its target or owner is gone.
    void Drop();

  protected:
    struct CallbackSet {
        TweenCallback onStart;
        TweenCallback onUpdate;
        TweenCallback onStepComplete;
        TweenCallback onComplete;
        TweenCallback onKill;
    };

    // Reads start values; called once, when the delay has passed.
    virtual void Startup() {}
    // Shows the timeline at `at`. The default eases the loop's progress and calls Render.
    virtual void Place(Placement at);
    // Shows linear progress `fraction` of one loop, `loopOffset` whole loops further on.
    virtual void Render(float fraction, int loopOffset);
    // Shows the start, for a rewind.
    virtual void ShowStart() { Render(0, 0); }

    [[nodiscard]] float EaseAt(float fraction) const;
    [[nodiscard]] bool LinearEase() const { return !curve_ && ease_ == Ease::Linear; }
    [[nodiscard]] bool Relative() const { return relative_; }
    [[nodiscard]] double CycleDuration() const { return duration_; }
    [[nodiscard]] LoopType Loop() const { return loopType_; }
    [[nodiscard]] int Loops() const { return loops_; }
    [[nodiscard]] std::uint32_t Stamp() const { return stamp_; }
    // True when something during a callback stopped or moved this tween.
    [[nodiscard]] bool Interrupted(std::uint32_t stamp) const { return killed_ || stamp_ != stamp; }
    [[nodiscard]] bool Mirrored(int loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }
    void Fire(const TweenCallback& callback);
    void SetCycleDuration(double seconds);
    void WarnUnsupported(const char* what) const;

  private:
    [[nodiscard]] Placement Locate(double seconds) const {
        if (seconds > spanLow_ && seconds < spanHigh_) {
            const double loopStart = spanLoop_ * duration_;  // as LocateAnew has it: the same rounding
            return Placement{
                .seconds = std::max(0.0, seconds - loopStart), .loop = spanLoop_, .reachedLoops = spanLoop_};
        }
        return LocateAnew(seconds);
    }
    [[nodiscard]] Placement LocateAnew(double seconds) const;
    void RememberSpan(int loop, double seconds) const;
    void ForgetSpan() const { spanLow_ = spanHigh_ = 0; }
    // The rare parts of Goto: moved back before the delay, the first move, and the callbacks
    // and the end after a move. StartNow answers false when its callback stopped the move.
    void BackBeforeDelay(double previous);
    bool StartNow(std::uint32_t stamp);
    void AfterPlace(int loopsBefore, int loopsReached, bool finishing, std::uint32_t stamp);
    void UpdateTimes();
    void KillNow(bool withCallback);
    CallbackSet& Callbacks();

    // Read every frame, so kept together at the front.
    double position_ = 0;  // on the whole timeline, delay included
    double delay_ = 0;
    double duration_;
    double inverseDuration_ = 0;
    double full_ = 0;  // FullDuration(), kept up to date
    int loops_ = 1;
    int completedLoops_ = 0;
    std::uint32_t stamp_ = 0;
    float overshoot_ = kDefaultOvershoot;
    Ease ease_;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool quiet_ = false;
    // The loop Locate found last and the positions that surely fall inside it (low and high
    // excluded), so that a tween moving through a loop skips working the loop out each frame.
    mutable int spanLoop_ = 0;
    mutable double spanLow_ = 0;
    mutable double spanHigh_ = 0;  // empty until a loop is remembered
    std::unique_ptr<CallbackSet> callbacks_;
    std::unique_ptr<EaseCurve> curve_;
    std::shared_ptr<engine::detail::Life> linkLife_;
    std::shared_ptr<engine::detail::Life> targetLife_;
    TweenManager* manager_;
    const void* target_ = nullptr;
    std::int64_t createdFrame_;
};

// Nothing to show: intervals and delayed calls.
class EmptyTween final : public TweenState {
  public:
    using TweenState::TweenState;

  protected:
    void Render(float, int) override {}
};

// A timeline of tweens and callbacks.
class SequenceState final : public TweenState {
  public:
    explicit SequenceState(TweenManager& manager);

    // Each answers false, with a logged error, when the child cannot be added.
    bool Append(const std::shared_ptr<TweenState>& child);
    bool Join(const std::shared_ptr<TweenState>& child);
    bool Insert(double at, const std::shared_ptr<TweenState>& child);
    bool Prepend(const std::shared_ptr<TweenState>& child);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double at, TweenCallback callback);
    bool AppendCallback(TweenCallback callback) {
        return InsertCallback(CycleDuration(), std::move(callback));
    }
    bool PrependCallback(TweenCallback callback);

  protected:
    void Place(Placement at) override;
    void ShowStart() override;

  private:
    struct Item {
        double start;
        double length;
        std::shared_ptr<TweenState> tween;  // null for a callback
        TweenCallback callback;
    };

    bool CanChange();
    bool Accept(const std::shared_ptr<TweenState>& child);
    void Add(Item item);
    void Shift(double seconds);
    [[nodiscard]] double EasedPosition(int loop, double seconds) const;
    // Runs what lies between two positions of one loop; false when interrupted.
    bool Span(double from, double to, std::uint32_t stamp);
    void RewindChildren();

    std::vector<Item> items_;  // by start, in insertion order among equal starts
    double lastStart_ = 0;
    int shownLoop_ = 0;
    double shownPosition_ = -1;  // below zero: nothing of this loop shown yet
};

}  // namespace detail
}  // namespace engine::tween
