#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One voice of a synthesised sound: a tone (or noise) that may sweep, shaped by an envelope.
struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440;  // pitch at the start; for noise the low-pass cut-off
    float endHz = 0;      // pitch at the end, swept exponentially; 0: no sweep
    float start = 0;      // seconds into the sound
    float duration = 0.1f;
    float attack = 0.005f;   // seconds of rise
    float decay = 2;         // fall after the attack as (1 - u)^decay; 0: held at full level
    float release = 0.005f;  // seconds of fade at the very end (a held tone needs it to end cleanly)
    float volume = 0.5f;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // share of the pitch, e.g. 0.02
};

// Mixes the tones into a mono clip, scaled down when needed so that no sample passes `peak`.
// Noise is seeded, so the same tones give the same clip.
std::shared_ptr<const AudioClip> Synthesize(std::string name, const std::vector<Tone>& tones,
                                            int frequency = 44100, float peak = 0.9f);

}  // namespace engine
