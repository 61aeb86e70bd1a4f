/*
 * Acts out playback without a device. Play adds one entry to the list of live voices and one to
 * the record; Update moves the live voices on and drops those that ran out, while their record
 * stays. The record's times come from the clock given at construction, not from the time passed to
 * Update.
 */
#include <algorithm>

#include "engine/audio/audio_backend.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {}

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) {
        return 0;
    }
    const VoiceId id = ++lastId_;
    // At 4096 entries the oldest 2048 go in one step, so the cost of shifting the vector falls on
    // one Play in many.
    if (played_.size() >= kMaxRecord) {
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kMaxRecord / 2));
    }
    played_.push_back(PlayedSound{id, request.clip->name(), request.volume, request.pitch, request.oneShot,
                                  request.loop, now_ ? now_() : 0.0});
    voices_.push_back(Voice{id, request.clip->length(), 0, request.volume, request.pitch, request.loop});
    return id;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const NullAudioBackend&>(*this).Find(voice));
}

void NullAudioBackend::MarkStopped(VoiceId voice) {
    // Searched from the newest entry back. A long-running voice may have been trimmed from the
    // record already, and then nothing is marked.
    for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
        if (it->voice == voice) {
            it->stopped = true;
            it->stopTime = now_ ? now_() : 0.0;
            return;
        }
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    // Only a voice still live is marked, so stopping one that ran out, or stopping twice, leaves
    // the record as it was.
    if (std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; }) > 0) {
        MarkStopped(voice);
    }
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
    }
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        v->pitch = pitch;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}
float NullAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->volume : 0.0f;
}
float NullAudioBackend::PitchOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->pitch : 0.0f;
}
bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && (v->paused || masterPaused_);
}

void NullAudioBackend::Update(double unscaledDelta) {
    if (masterPaused_) {
        return;
    }
    for (auto& v : voices_) {
        if (!v.paused) {
            // Position counts clip seconds: half a second at pitch 2 moves it by one. For a
            // looping voice it just grows, as the test below skips loops. The small tolerance
            // there absorbs rounding from summing many frames.
            v.position += unscaledDelta * v.pitch;
        }
    }
    // Voices that ran out end on their own; that is not a stop.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length - 1e-9; });
}

}  // namespace engine
