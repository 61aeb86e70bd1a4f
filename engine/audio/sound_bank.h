#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {

// Clips by name. The game ships no sound files: WithDefaults() synthesises a small set at
// start-up, and one more is one line:
//     bank.Add("blip", {{.wave = Waveform::Square, .startHz = 880, .duration = 0.05f}});
class SoundBank {
  public:
    explicit SoundBank(int frequency = 44100) : frequency_(frequency) {}

    // pop, merge, place, pick, drop, click, tick, coin, win, fail, whoosh, explosion, spawn,
    // launch, rotate, shift, collect, pump, jump, fall, hit, glass, unlock, reward, wave, hammer,
    // ice, appear, hum (loops), whir (loops).
    static SoundBank WithDefaults(int frequency = 44100);

    // Adds or replaces.
    const std::shared_ptr<const AudioClip>& Add(std::string name, const std::vector<Tone>& tones);
    const std::shared_ptr<const AudioClip>& Add(std::shared_ptr<const AudioClip> clip);

    // Null, with a warning the first time, for a name it lacks.
    [[nodiscard]] std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    [[nodiscard]] std::vector<std::string> Names() const;
    [[nodiscard]] std::size_t size() const { return clips_.size(); }
    [[nodiscard]] int frequency() const { return frequency_; }

  private:
    int frequency_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
