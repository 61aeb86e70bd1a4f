#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class KeyInterpolation { Linear, Constant, Smooth };

template <class T>
struct Keyframe {
    float time = 0;  // seconds into the clip
    T value{};
};

namespace detail {
inline float LerpValue(float a, float b, float t) {
    return mathf::LerpUnclamped(a, b, t);
}
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
}  // namespace detail

// Keyed values of one property. Before the first key it holds the first value, after the last
// the last one.
template <class T>
class AnimationTrack {
  public:
    AnimationTrack(std::vector<Keyframe<T>> keys, KeyInterpolation interpolation = KeyInterpolation::Linear)
        : keys_(std::move(keys)), interpolation_(interpolation) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }

    [[nodiscard]] T Evaluate(float time) const {
        if (keys_.empty()) {
            return T{};
        }
        if (time <= keys_.front().time) {
            return keys_.front().value;
        }
        if (time >= keys_.back().time) {
            return keys_.back().value;
        }
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Keyframe<T>& k) { return t < k.time; });
        const auto& b = *next;
        const auto& a = *(next - 1);
        if (interpolation_ == KeyInterpolation::Constant || b.time <= a.time) {
            return a.value;
        }
        float u = (time - a.time) / (b.time - a.time);
        if (interpolation_ == KeyInterpolation::Smooth) {
            u = u * u * (3 - 2 * u);
        }
        return detail::LerpValue(a.value, b.value, u);
    }

    [[nodiscard]] const std::vector<Keyframe<T>>& keys() const { return keys_; }

  private:
    std::vector<Keyframe<T>> keys_;
    KeyInterpolation interpolation_;
};

// A named moment of a clip. The callback runs when set; otherwise the method of that name is
// called on every GameBehaviour of the animator's object that registered one.
struct AnimationEvent {
    float time = 0;  // normalised, 0..1
    std::string functionName;
    int intParameter = 0;  // handed to a receiving method that takes an int
    std::function<void()> callback;
};

// What a state plays: a length, a loop flag, a sampling function and keyed tracks that write
// through setters, and events at normalised times.
class AnimationClip {
  public:
    explicit AnimationClip(std::string name, float length = 1, bool loop = false);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] bool isLooping() const { return loop_; }

    // Called with the normalised time (0..1 within one loop) whenever the clip is sampled.
    AnimationClip& SetSampler(std::function<void(float normalizedTime)> sampler);
    template <class T, class Setter>
    AnimationClip& AddTrack(std::vector<Keyframe<T>> keys, Setter apply,
                            KeyInterpolation interpolation = KeyInterpolation::Linear) {
        tracks_.push_back([track = AnimationTrack<T>(std::move(keys), interpolation),
                           apply = std::function<void(const T&)>(std::move(apply))](float seconds) {
            apply(track.Evaluate(seconds));
        });
        return *this;
    }
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, int intParameter = 0);
    AnimationClip& AddEvent(float normalizedTime, std::function<void()> callback);
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }

    // Applies the pose at a normalised time: the sampler, then the tracks in the order added.
    void Sample(float normalizedTime) const;

  private:
    void InsertEvent(AnimationEvent event);

    std::string name_;
    float length_;
    bool loop_;
    std::function<void(float)> sampler_;
    std::vector<std::function<void(float)>> tracks_;
    std::vector<AnimationEvent> events_;  // by time, then in the order added
};

}  // namespace engine
