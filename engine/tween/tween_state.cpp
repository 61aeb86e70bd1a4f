/*
 * Moves tweens along a timeline made of a delay followed by loops, and plays sequences, whose loop
 * is a list of child tweens and callbacks. Playback goes through Goto, whether the frame update,
 * Complete, GotoTime or a parent sequence asks: it clamps the position, has Locate turn it into a
 * loop and seconds, shows that with Place and then fires callbacks. A move, reset or kill changes
 * the stamp, and a move that finds its stamp outdated after running callbacks stops there. A
 * sequence overrides Place to drive its children with their own Goto.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween::detail {

// ---------------------------------------------------------------------------------- tween

TweenState::TweenState(TweenManager& manager, double duration)
    : duration_(std::max(0.0, duration)),
      ease_(manager.defaultEase()),
      manager_(&manager),
      createdFrame_(manager.Frame()) {
    UpdateTimes();
}

TweenState::~TweenState() = default;

void TweenState::SetDelay(double seconds) {
    // With 0.0 as the first argument std::max also gives 0 for a NaN, because the comparison is
    // false.
    delay_ = std::max(0.0, seconds);
    UpdateTimes();
}

void TweenState::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, the mark for endless, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    UpdateTimes();
}

void TweenState::SetCycleDuration(double seconds) {
    duration_ = std::max(0.0, seconds);
    UpdateTimes();
}

// Has to run after each change of delay, duration or loops, because full_, inverseDuration_ and
// the remembered span derive from them. A delay of 0.5, a duration of 2 and 3 loops give a full_
// of 6.5. With a zero duration the loops add nothing, so even an endless tween ends after its
// delay.
void TweenState::UpdateTimes() {
    ForgetSpan();
    inverseDuration_ = duration_ > 0 ? 1.0 / duration_ : 0.0;
    if (duration_ <= 0) {
        full_ = delay_;
    } else {
        full_ = loops_ < 0 ? std::numeric_limits<double>::infinity() : delay_ + duration_ * loops_;
    }
}

void TweenState::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    // EaseAt prefers the curve, so one left here would hide the named ease.
    curve_.reset();
}

void TweenState::SetEase(EaseCurve curve) {
    if (curve) {
        curve_ = std::make_unique<EaseCurve>(std::move(curve));
    } else {
        curve_.reset();
    }
}

void TweenState::SetTarget(const void* id, std::shared_ptr<engine::detail::Life> life) {
    target_ = id;
    targetLife_ = std::move(life);
}

void TweenState::From(bool /*relative*/) {
    WarnUnsupported("From on this kind of tween");
}

TweenState::CallbackSet& TweenState::Callbacks() {
    if (!callbacks_) {
        callbacks_ = std::make_unique<CallbackSet>();
    }
    return *callbacks_;
}

bool TweenState::HasTarget(const void* id) const {
    return id != nullptr && target_ == id;
}

double TweenState::Elapsed(bool includeLoops) const {
    const double t = std::max(0.0, position_ - delay_);
    // With a delay of 0.5, a duration of 2 and 3 loops, position 3.5 gives 3 with loops and 1
    // without. At 2.5, the end of the first loop, the answer without loops is 2, not 0.
    return includeLoops ? t : Locate(t).seconds;
}

double TweenState::Duration(bool includeLoops) const {
    if (!includeLoops || duration_ <= 0) {
        return duration_;
    }
    return loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
}

void TweenState::Fire(const TweenCallback& callback) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void TweenState::WarnUnsupported(const char* what) const {
    Debug::LogWarning(fmt::format("Tween: {} is not supported; ignored", what));
}

void TweenState::MarkNested() {
    nested_ = true;
    // Makes the manager let go of its reference at the next cleanup; from then on the sequence's
    // item keeps the tween alive.
    manager_->MarkDirty();
}

void TweenState::KillNow(bool withCallback) {
    // The flag and the stamp change before onKill runs, so a Kill from that callback returns at
    // once and a move in progress sees that it was interrupted.
    killed_ = true;
    ++stamp_;
    manager_->MarkDirty();
    if (withCallback && callbacks_) {
        Fire(callbacks_->onKill);
    }
}

void TweenState::Drop() {
    if (!killed_) {
        KillNow(false);
    }
}

void TweenState::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (nested_) {
        WarnUnsupported("Kill of a tween inside a sequence");
        return;
    }
    if (complete) {
        Complete(false);
        // With auto-kill on, completing has already killed the tween and fired onKill, which must
        // not fire twice. An endless tween, or one with auto-kill off, is still alive here and
        // goes on to KillNow.
        if (killed_) {
            return;
        }
    }
    KillNow(true);
}

void TweenState::Complete(bool withCallbacks) {
    if (killed_ || Infinite()) {
        return;
    }
    if (nested_) {
        WarnUnsupported("Complete of a tween inside a sequence");
        return;
    }
    const bool wasQuiet = quiet_;
    // Quiet holds back the callbacks placed in a sequence as items. AfterPlace does not look at
    // it, so the tween's own onUpdate, onStepComplete and onComplete fire either way.
    quiet_ = !withCallbacks;
    Goto(FullDuration());
    quiet_ = wasQuiet;
}

void TweenState::ResetInternal() {
    position_ = 0;
    completedLoops_ = 0;
    completed_ = false;
    ++stamp_;
    // Before the first start there are no start values to show. started_ stays true, so a replay
    // runs neither Startup nor onStart again, though it waits out the delay once more.
    if (started_) {
        ShowStart();
    }
}

void TweenState::Restart() {
    if (killed_ || nested_) {
        return;
    }
    ResetInternal();
    playing_ = true;
}

void TweenState::Rewind() {
    if (killed_ || nested_) {
        return;
    }
    ResetInternal();
    playing_ = false;
}

void TweenState::GotoTime(double seconds, bool andPlay) {
    if (killed_ || nested_) {
        return;
    }
    // Set before the move, so that a callback which pauses or resumes the tween has the last word.
    playing_ = andPlay;
    Goto(delay_ + std::max(0.0, seconds));
}

// Turns seconds after the delay into a loop and the time inside it; a loop's exact end belongs to
// that loop, not to the next. With a duration of 2 and 3 loops, 3 gives loop 1 at 1 s, 2 gives
// loop 0 at 2 s with one loop reached, and 6 gives loop 2 at 2 s with three reached.
Placement TweenState::LocateAnew(double seconds) const {
    if (duration_ <= 0) {
        return Placement{.seconds = 0, .loop = 0, .reachedLoops = 1};
    }
    // Truncation is floor here (never negative) and much cheaper than std::floor.
    const double whole = (seconds + kTimeEpsilon) * inverseDuration_;
    if (loops_ >= 0 && whole >= loops_) {
        return Placement{.seconds = duration_, .loop = loops_ - 1, .reachedLoops = loops_};
    }
    // Converting a double that does not fit an int is undefined, so very large loop numbers are
    // capped.
    const int k = whole < static_cast<double>(std::numeric_limits<int>::max())
                      ? static_cast<int>(whole)
                      : std::numeric_limits<int>::max() - 1;
    const double loopStart = k * duration_;
    if (k > 0 && seconds <= loopStart + kTimeEpsilon) {
        // Exactly at a loop's end: that loop, finished.
        return Placement{.seconds = duration_, .loop = k - 1, .reachedLoops = k};
    }
    RememberSpan(k, seconds);
    return Placement{.seconds = std::max(0.0, seconds - loopStart), .loop = k, .reachedLoops = k};
}

void TweenState::RememberSpan(int loop, double seconds) const {
    ForgetSpan();
    // At the cap one loop number stands for many loops, so no span can be remembered for it.
    if (loop >= std::numeric_limits<int>::max() - 2) {
        return;
    }
    // Locate's loop number only grows with the position, so every position after `seconds` and
    // before the first one it puts into the next loop lies in this loop. That first one is found
    // by stepping from an estimate a few units in the last place.
    const double next = static_cast<double>(loop) + 1.0;
    const auto reachesNext = [&](double at) { return (at + kTimeEpsilon) * inverseDuration_ >= next; };
    double high = next * duration_ - kTimeEpsilon;
    int steps = 0;
    // Steps down until the value falls short of the next loop, then up to the first double that
    // reaches it. For loop 1 of a 2 s duration the estimate is 4 - 1e-6. Both loops share the
    // budget of 64 steps.
    for (; steps < 64 && reachesNext(high); ++steps) {
        high = std::nextafter(high, -std::numeric_limits<double>::infinity());
    }
    for (; steps < 64 && !reachesNext(high); ++steps) {
        high = std::nextafter(high, std::numeric_limits<double>::infinity());
    }
    if (steps == 64) {
        return;  // a duration too odd for the estimate: keep working it out each time
    }
    // `seconds` is above the loop's start by the margin, or Locate would have answered the loop
    // before, finished.
    spanLow_ = seconds;
    spanHigh_ = high;
    spanLoop_ = loop;
}

void TweenState::Goto(double position) {
    // Every running tween comes here every frame: the rare parts live in functions of their own.
    if (killed_) {
        return;
    }
    const double full = full_;
    position = std::clamp(position, 0.0, full);
    const bool reachesEnd = position + kTimeEpsilon >= full;  // never for endless loops
    // Nothing to do when the position is unchanged, unless the end is due and not yet marked. A
    // restarted tween of zero length is such a case: it is started and already at position 0, yet
    // still has to finish.
    if (started_ && position == position_ && (completed_ || !reachesEnd)) {
        return;
    }
    const double previous = position_;
    position_ = position;
    const std::uint32_t stamp = ++stamp_;

    // During the delay the position advances but nothing starts or shows.
    if (position + kTimeEpsilon < delay_) {
        BackBeforeDelay(previous);
        return;
    }
    if (!started_ && !StartNow(stamp)) {
        return;
    }
    const Placement at = Locate(position - delay_);
    Place(at);
    // Placing a sequence can run callbacks that kill or move it; the loop counts then belong to
    // the newer move.
    if (Interrupted(stamp)) {
        return;
    }
    // Marked before the callbacks, so a Complete() from one of them finds nothing left to do.
    const bool finishing = reachesEnd && !completed_;
    completed_ = reachesEnd;
    const int before = completedLoops_;
    completedLoops_ = at.reachedLoops;
    // Finishing needs AfterPlace even without callbacks, since the auto-kill happens there.
    if (callbacks_ || finishing) {
        AfterPlace(before, at.reachedLoops, finishing, stamp);
    }
}

void TweenState::BackBeforeDelay(double previous) {
    // Only a step back across the delay's end shows the start again; frames that pass within the
    // delay leave the target alone.
    if (started_ && previous + kTimeEpsilon >= delay_) {
        completed_ = false;
        completedLoops_ = 0;
        ShowStart();
    }
}

bool TweenState::StartNow(std::uint32_t stamp) {
    // Set first, so that a Goto made from onStart does not start the tween a second time.
    started_ = true;
    Startup();
    if (callbacks_) {
        Fire(callbacks_->onStart);
        if (Interrupted(stamp)) {
            return false;
        }
    }
    return true;
}

void TweenState::AfterPlace(int loopsBefore, int loopsReached, bool finishing, std::uint32_t stamp) {
    if (callbacks_) {
        Fire(callbacks_->onUpdate);
        if (Interrupted(stamp)) {
            return;
        }
    }
    // Fires once for each loop end passed: a long frame that takes the count from 1 to 3 fires
    // twice, and a move backwards fires none.
    for (int i = loopsBefore; i < loopsReached && callbacks_; ++i) {
        Fire(callbacks_->onStepComplete);
        if (Interrupted(stamp)) {
            return;
        }
    }
    if (!finishing) {
        return;
    }
    if (callbacks_) {
        Fire(callbacks_->onComplete);
        if (Interrupted(stamp)) {
            return;
        }
    }
    // A nested tween stays alive at its end, because its sequence may loop or rewind and drive it
    // again.
    if (autoKill_ && !nested_) {
        KillNow(true);
    }
}

void TweenState::Place(Placement at) {
    double seconds = at.seconds;
    if (Mirrored(at.loop)) {
        // In loop 1 of a 2 s yoyo, 0.5 s in becomes 1.5 s, a fraction of 0.75 on the way back.
        seconds = duration_ - seconds;
    }
    const float fraction = duration_ > 0 ? static_cast<float>(seconds * inverseDuration_) : 1.0f;
    Render(fraction, loopType_ == LoopType::Incremental ? at.loop : 0);
}

float TweenState::EaseAt(float fraction) const {
    return curve_ ? (*curve_)(fraction) : EvaluateEase(ease_, fraction, overshoot_);
}

void TweenState::Render(float /*fraction*/, int /*loopOffset*/) {}

// ---------------------------------------------------------------------------------- sequence

SequenceState::SequenceState(TweenManager& manager) : TweenState(manager, 0) {
    // Replaces the manager's default ease, which would otherwise bend the time of all the
    // children.
    SetEase(Ease::Linear, kDefaultOvershoot);
}

bool SequenceState::CanChange() {
    if (Killed()) {
        return false;
    }
    if (Started()) {
        Debug::LogError("Tween: a sequence cannot change once it has started");
        return false;
    }
    if (Nested()) {
        Debug::LogError("Tween: a sequence cannot change once it is inside another sequence");
        return false;
    }
    return true;
}

// Takes a child over, marking it nested only after every check, so a refused one stays with the
// manager. A nested sequence accepts no more children, so sequences cannot end up containing each
// other in a ring.
bool SequenceState::Accept(const std::shared_ptr<TweenState>& child) {
    if (!CanChange()) {
        return false;
    }
    if (!child || child->Killed()) {
        Debug::LogError("Tween: a killed or empty tween cannot join a sequence");
        return false;
    }
    if (child.get() == this) {
        Debug::LogError("Tween: a sequence cannot contain itself");
        return false;
    }
    if (child->Nested()) {
        Debug::LogError("Tween: the tween is already inside a sequence");
        return false;
    }
    if (child->Started()) {
        Debug::LogError("Tween: a tween that has started cannot join a sequence");
        return false;
    }
    if (child->Infinite()) {
        Debug::LogWarning("Tween: a tween with endless loops plays its loop once inside a sequence");
        // An endless child has an infinite full duration, which would make the sequence's cycle
        // infinite too.
        child->SetLoops(1, LoopType::Restart);
    }
    child->MarkNested();
    return true;
}

void SequenceState::Add(Item item) {
    // upper_bound places the item after others with the same start, which keeps insertion order
    // among equals.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    SetCycleDuration(std::max(CycleDuration(), item.start + item.length));
    items_.insert(at, std::move(item));
}

void SequenceState::Shift(double seconds) {
    for (auto& item : items_) {
        item.start += seconds;
    }
    SetCycleDuration(CycleDuration() + seconds);
}

bool SequenceState::Append(const std::shared_ptr<TweenState>& child) {
    if (!Accept(child)) {
        return false;
    }
    // Read before Add lengthens the cycle. On a 2 s sequence, a 1 s child starts at 2 and the
    // cycle becomes 3; a Join that follows starts at 2 as well.
    lastStart_ = CycleDuration();
    Add(Item{lastStart_, child->FullDuration(), child, {}});
    return true;
}

bool SequenceState::Join(const std::shared_ptr<TweenState>& child) {
    if (!Accept(child)) {
        return false;
    }
    Add(Item{lastStart_, child->FullDuration(), child, {}});
    return true;
}

bool SequenceState::Insert(double at, const std::shared_ptr<TweenState>& child) {
    if (!Accept(child)) {
        return false;
    }
    lastStart_ = std::max(0.0, at);
    Add(Item{lastStart_, child->FullDuration(), child, {}});
    return true;
}

bool SequenceState::Prepend(const std::shared_ptr<TweenState>& child) {
    if (!Accept(child)) {
        return false;
    }
    const double length = child->FullDuration();
    // The existing items move before the new one goes in, or it would be shifted along with them.
    // It is inserted at the very front, so it precedes others at 0 even when its length is 0.
    Shift(length);
    lastStart_ = 0;
    items_.insert(items_.begin(), Item{0, length, child, {}});
    return true;
}

bool SequenceState::AppendInterval(double seconds) {
    if (!CanChange()) {
        return false;
    }
    lastStart_ = CycleDuration();
    // A gap is no item, just a longer cycle. As lastStart_ marks where the gap begins, a tween
    // joined next plays during it.
    SetCycleDuration(CycleDuration() + std::max(0.0, seconds));
    return true;
}

bool SequenceState::PrependInterval(double seconds) {
    if (!CanChange()) {
        return false;
    }
    Shift(std::max(0.0, seconds));
    lastStart_ = 0;
    return true;
}

bool SequenceState::InsertCallback(double at, TweenCallback callback) {
    if (!CanChange()) {
        return false;
    }
    lastStart_ = std::max(0.0, at);
    Add(Item{lastStart_, 0, nullptr, std::move(callback)});
    return true;
}

bool SequenceState::PrependCallback(TweenCallback callback) {
    if (!CanChange()) {
        return false;
    }
    // Nothing shifts and lastStart_ stays, so a later Join still lines up with the item it would
    // have joined before.
    items_.insert(items_.begin(), Item{0, 0, nullptr, std::move(callback)});
    return true;
}

// Maps time within a loop to a position among the items, mirrored on yoyo's way back: in a 4 s
// cycle, 1 s into loop 1 gives 3 with linear ease.
double SequenceState::EasedPosition(int loop, double seconds) const {
    const double d = CycleDuration();
    if (d <= 0) {
        return 0;
    }
    if (Mirrored(loop)) {
        seconds = d - seconds;
    }
    if (LinearEase()) {
        return seconds;  // no round trip through float for the usual case
    }
    return d * static_cast<double>(EaseAt(static_cast<float>(seconds / d)));
}

void SequenceState::Place(Placement at) {
    const std::uint32_t stamp = Stamp();
    const double target = EasedPosition(at.loop, at.seconds);
    if (at.loop == shownLoop_) {
        if (!Span(shownPosition_, target, stamp)) {
            return;
        }
    } else if (at.loop > shownLoop_) {
        // The shown loop is played out first, or the callbacks and child ends between the last
        // position and its end would be missed.
        const double end = EasedPosition(shownLoop_, CycleDuration());
        if (!Span(shownPosition_, end, stamp)) {
            return;
        }
        if (Loop() == LoopType::Yoyo) {
            // From loop 0 to loop 1 of a 2 s cycle, end and begin are both 2. From loop 0 to loop
            // 2, begin is 0, so the span between them plays the skipped loop backwards.
            const double begin = EasedPosition(at.loop, 0);
            if (!Span(end, begin, stamp) || !Span(begin, target, stamp)) {
                return;
            }
        } else {
            RewindChildren();
            // Starting from -1, below every item's start, makes callbacks at 0 fire in the new
            // loop too.
            if (!Span(-1, target, stamp)) {
                return;
            }
        }
    } else {
        RewindChildren();
        if (!Span(-1, target, stamp)) {
            return;
        }
    }
    // Written only by a move that ran to its end; after an interruption these fields may already
    // hold what a newer move or a reset stored.
    shownLoop_ = at.loop;
    shownPosition_ = target;
}

bool SequenceState::Span(double from, double to, std::uint32_t stamp) {
    constexpr double eps = kTimeEpsilon;
    const bool quiet = Quiet();
    const auto drive = [&](Item& item) {
        TweenState& child = *item.tween;
        child.SetQuiet(quiet);
        // For an item that starts at 1 and lasts 2, a position of 2.5 puts the child at 1.5. A
        // position past the item gives 2, so a child jumped over in one step still reaches its
        // end.
        child.Goto(std::clamp(to - item.start, 0.0, item.length));
        child.SetQuiet(false);
    };
    // Items cannot change once the sequence runs, so the references hold.
    if (to >= from) {
        for (auto& item : items_) {
            if (item.tween) {
                if (to + eps >= item.start && from <= item.start + item.length + eps) {
                    drive(item);
                }
            } else if (!quiet && from + eps < item.start && item.start <= to + eps) {
                // The window leaves out `from` and includes `to`, so a callback at 1 s fires on
                // the step from 0.98 to 1 and not again on the step from 1 to 1.02.
                Fire(item.callback);
            }
            if (Interrupted(stamp)) {
                return false;
            }
        }
        return true;
    }
    // Backwards the items run last to first, so where two children write the same value the
    // earlier one has the final say.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        if (item.tween) {
            if (to <= item.start + item.length + eps && from + eps >= item.start) {
                drive(item);
            }
        } else if (!quiet && to - eps <= item.start && item.start < from - eps) {
            Fire(item.callback);
        }
        if (Interrupted(stamp)) {
            return false;
        }
    }
    return true;
}

void SequenceState::RewindChildren() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Children that have not started have shown nothing, so there is nothing to undo.
        if (it->tween && it->tween->Started()) {
            it->tween->ResetInternal();
        }
    }
}

void SequenceState::ShowStart() {
    RewindChildren();
    shownLoop_ = 0;
    // Puts the next move below 0 again, so that it fires callbacks at the very start.
    shownPosition_ = -1;
}

}  // namespace engine::tween::detail
