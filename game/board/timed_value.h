#pragma once

#include "engine/tween/ease.h"

namespace game {

// A value that moves from one point to another over a span of board time, eased. The board's
// pieces keep their positions, sizes and scales in these, so a view reads where anything is at
// any moment and the model needs no scene object to know when a move ends.
template <class T>
struct Timed {
    T from{};
    T to{};
    double start = 0;
    float duration = 0;  // 0 or less: already at `to`
    engine::tween::Ease ease = engine::tween::Ease::Linear;

    Timed() = default;
    explicit Timed(T value) : from(value), to(value) {}

    [[nodiscard]] T ValueAt(double now) const {
        if (duration <= 0 || now >= start + duration) {
            return to;
        }
        if (now <= start) {
            return from;
        }
        const float p = engine::tween::EvaluateEase(ease, static_cast<float>((now - start) / duration));
        return from + (to - from) * p;
    }
    [[nodiscard]] bool Done(double now) const { return duration <= 0 || now >= start + duration; }
    [[nodiscard]] double End() const { return start + (duration > 0 ? duration : 0); }

    // Jumps there, ending any move.
    void Set(T value) {
        from = value;
        to = value;
        duration = 0;
    }
    // From wherever it is now; `delay` holds it still first.
    void MoveTo(T target, double now, float seconds, engine::tween::Ease curve, double delay = 0) {
        from = ValueAt(now);
        to = target;
        start = now + delay;
        duration = seconds;
        ease = curve;
    }
    // Ends the move at its target.
    void Complete() { Set(to); }
    // Stops the move where it is.
    void Kill(double now) { Set(ValueAt(now)); }
};

}  // namespace game
