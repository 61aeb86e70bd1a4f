/*
 * Holds one clip's playable data and applies its pose on request. Building calls store a sampler
 * and events, InsertEvent clamps each event's time and keeps the list in order, and Sample hands
 * normalised time to the sampler and seconds to the tracks. No play position is kept here; the
 * caller passes it in.
 */
#include "engine/anim/animation_clip.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {

namespace {
// The animator divides by the clip length, so it has to stay above zero.
constexpr float kMinLength = 1e-4f;
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // Negated so that NaN, which fails every comparison, is replaced too.
    if (!(length_ >= kMinLength)) {
        Debug::LogWarning(
            fmt::format("Animation clip '{}' has length {}; it plays as {} s.", name_, length_, kMinLength));
        length_ = kMinLength;
    }
}

AnimationClip& AnimationClip::SetSampler(std::function<void(float)> sampler) {
    sampler_ = std::move(sampler);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName, int intParameter) {
    AnimationEvent event;
    event.time = normalizedTime;
    event.functionName = std::move(functionName);
    event.intParameter = intParameter;
    InsertEvent(std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::function<void()> callback) {
    AnimationEvent event;
    event.time = normalizedTime;
    event.callback = std::move(callback);
    InsertEvent(std::move(event));
    return *this;
}

void AnimationClip::InsertEvent(AnimationEvent event) {
    event.time = mathf::Clamp01(event.time);
    // Finds the first later event, so equal times keep their order: 0.5 added to 0.2, 0.5, 0.9
    // lands third.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::Sample(float normalizedTime) const {
    if (sampler_) {
        sampler_(normalizedTime);
    }
    const float seconds = normalizedTime * length_;
    for (const auto& track : tracks_) {
        track(seconds);
    }
}

}  // namespace engine
