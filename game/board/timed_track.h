#pragma once

#include "engine/tween/ease.h"
#include "game/board/inline_vector.h"

namespace game {

// A value that runs through legs laid out in advance on the board clock, each from where the one
// before it ended: a whole sequence of moves known at its start, so nothing has to be told when
// one leg hands over to the next. The whole track may run through one more curve of its own.
template <class T, std::size_t MaxLegs = 4>
class Track {
  public:
    struct Leg {
        T to{};
        double start = 0;
        float duration = 0;
        engine::tween::Ease ease = engine::tween::Ease::Linear;
    };

    Track() = default;
    explicit Track(T value) : origin_(value) {}

    // Rests at `value`, forgetting every leg.
    void Set(T value) {
        origin_ = value;
        legs_.clear();
        whole_ = engine::tween::Ease::Linear;
    }
    // From where it is now, through legs added next.
    void Begin(double now, engine::tween::Ease whole = engine::tween::Ease::Linear) {
        origin_ = ValueAt(now);
        legs_.clear();
        whole_ = whole;
        begin_ = now;
    }
    // A leg starting `delay` after the previous one ended (after Begin: after `now`). Legs past
    // the track's room are dropped.
    Track& Then(T to, float duration, engine::tween::Ease ease, float delay = 0) {
        const double start = (legs_.empty() ? begin_ : End()) + delay;
        if (legs_.size() < MaxLegs) {
            legs_.push_back({to, start, duration, ease});
        }
        return *this;
    }

    [[nodiscard]] double End() const {
        if (legs_.empty()) {
            return begin_;
        }
        const Leg& last = legs_.back();
        return last.start + (last.duration > 0 ? last.duration : 0);
    }
    [[nodiscard]] bool Done(double now) const { return now >= End(); }
    [[nodiscard]] bool Moving() const { return !legs_.empty(); }
    [[nodiscard]] T Final() const { return legs_.empty() ? origin_ : legs_.back().to; }

    [[nodiscard]] T ValueAt(double now) const {
        if (legs_.empty()) {
            return origin_;
        }
        const double end = End();
        if (now >= end) {
            return legs_.back().to;
        }
        double t = now;
        if (whole_ != engine::tween::Ease::Linear && end > begin_) {
            const auto p = static_cast<float>((now - begin_) / (end - begin_));
            t = begin_ + static_cast<double>(engine::tween::EvaluateEase(whole_, p)) * (end - begin_);
        }
        T from = origin_;
        for (const Leg& leg : legs_) {
            if (t < leg.start) {
                return from;
            }
            if (leg.duration <= 0 || t >= leg.start + leg.duration) {
                from = leg.to;
                continue;
            }
            const float p =
                engine::tween::EvaluateEase(leg.ease, static_cast<float>((t - leg.start) / leg.duration));
            return from + (leg.to - from) * p;
        }
        return from;
    }

  private:
    T origin_{};
    double begin_ = 0;
    engine::tween::Ease whole_ = engine::tween::Ease::Linear;
    InlineVector<Leg, MaxLegs> legs_;
};

}  // namespace game
