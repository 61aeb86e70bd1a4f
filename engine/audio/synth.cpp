/*
 * Turns a list of tones into one mono clip of float samples. Synthesize sizes the buffer to the
 * end of the latest tone, Render adds each tone into it so that overlapping tones sum, and a last
 * pass scales the whole mix down if it went above the peak. For each sample Render works out the
 * swept pitch, takes a value from Wave or from filtered noise, and multiplies it by Envelope and
 * the volume.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

class NoiseSource {
  public:
    // Xorshift turns zero into zero for ever, so a zero seed is swapped for a non-zero constant.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    // Uniform in -1..1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

  private:
    std::uint32_t state_;
};

double Envelope(const Tone& tone, double t) {
    const double attack = std::max(0.0, static_cast<double>(tone.attack));
    const double duration = tone.duration;
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    if (tone.decay > 0 && t >= attack && duration > attack) {
        // Halfway between the end of the attack and the end of the tone, decay 2 gives 0.25. The
        // max keeps the base from going negative, where pow with a fractional exponent gives NaN.
        level *= std::pow(std::max(0.0, 1.0 - (t - attack) / (duration - attack)), tone.decay);
    }
    if (tone.release > 0) {
        level *= std::clamp((duration - t) / tone.release, 0.0, 1.0);
    }
    return level;
}

double Wave(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle: {
            // A quarter ahead, so that it starts at zero like the sine.
            const double p = phase + 0.25;
            // Phase 0 gives p = 0.25 and the value 0, phase 0.25 gives 1, and phase 0.75 gives -1.
            return 1.0 - 4.0 * std::abs(p - std::floor(p) - 0.5);
        }
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            break;
    }
    return 0;
}

void Render(const Tone& tone, int frequency, std::uint32_t seed, std::vector<float>& out) {
    if (tone.duration <= 0 || tone.volume <= 0) {
        return;
    }
    const auto first =
        static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(tone.start) * frequency)));
    const auto count = static_cast<std::size_t>(std::ceil(static_cast<double>(tone.duration) * frequency));
    const double startHz = std::max(1.0, static_cast<double>(tone.startHz));
    const double endHz = tone.endHz > 0 ? tone.endHz : startHz;
    const double ratio = endHz / startHz;
    NoiseSource noise(seed);
    double phase = 0;
    double filtered = 0;
    // The start is rounded but the buffer length is rounded up from the sum, so a tone can reach
    // past the end: start 1.6 and length 1.2 in samples give 2 + 2 = 4 against a buffer of 3.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / frequency;
        double hz = startHz * std::pow(ratio, t / tone.duration);
        if (tone.vibratoDepth > 0 && tone.vibratoHz > 0) {
            hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        }
        double value = 0;
        if (tone.wave == Waveform::Noise) {
            // One-pole low-pass, scaled back to the loudness of the raw noise.
            const double a = 1.0 - std::exp(-kTwoPi * std::min(hz, frequency * 0.45) / frequency);
            filtered += a * (noise.Next() - filtered);
            // A one-pole filter leaves a / (2 - a) of the variance of white noise, so the inverse
            // root undoes the loss.
            value = filtered * std::sqrt((2.0 - a) / a) * 0.6;
        } else {
            value = Wave(tone.wave, phase);
            // Phase is summed step by step so that a changing pitch causes no jump, and wrapped
            // because Square and Saw need it within 0..1.
            phase += hz / frequency;
            phase -= std::floor(phase);
        }
        out[first + i] += static_cast<float>(value * Envelope(tone, t) * tone.volume);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> Synthesize(std::string name, const std::vector<Tone>& tones, int frequency,
                                            float peak) {
    frequency = std::max(frequency, 8000);
    double length = 0;
    for (const auto& tone : tones) {
        length = std::max(length, static_cast<double>(tone.start) + std::max(0.0f, tone.duration));
    }
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * frequency)), 0.0f);
    std::uint32_t seed = 0x2545f491u;
    for (const auto& tone : tones) {
        Render(tone, frequency, seed, samples);
        // A new seed for each tone keeps overlapping noise tones from being copies of each other.
        seed = seed * 1664525u + 1013904223u;
    }
    float loudest = 0;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    peak = std::clamp(peak, 0.0f, 1.0f);
    if (loudest > peak) {
        const float scale = peak / loudest;
        for (float& s : samples) {
            s *= scale;
        }
    }
    return AudioClip::Create(std::move(name), std::move(samples), frequency, 1);
}

}  // namespace engine
