/*
 * Turns short lists of tones into named clips and hands them out by name. WithDefaults fills a
 * bank through Synthesise, where each Add renders its tones at the bank's frequency and files the
 * clip under its own name. Get then shares that clip with the caller, or returns null and warns
 * once per missing name. Copies of a bank share their clips but keep separate name tables.
 */
#include "engine/audio/sound_bank.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {

namespace {
using W = Waveform;

// Notes of the jingles, in hertz.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f,
                G6 = 1568.0f;
// The chord C, E flat, G, which "fail" walks downwards; the notes above serve the jingles that
// rise.
constexpr float G4 = 392.0f, Eb4 = 311.13f, C4 = 261.63f;

// Fills a new bank, while Synthesize, one letter apart and called by Add, renders a single clip.
// The names are the keys callers pass to Get, so renaming one here makes lookups of the old name
// return null.
SoundBank Synthesise(int frequency) {
    SoundBank bank(frequency);
    // Short and soft: these play often, many at once.
    bank.Add("pop", {{.startHz = 420, .endHz = 900, .duration = 0.09f, .attack = 0.002f, .decay = 3}});
    // Two layers: one sweeps an octave, 330 to 660 Hz, and the second picks up at 660 and goes on
    // to 990, starting 0.03 s in and ending at 0.17 s.
    bank.Add("merge", {{.startHz = 330, .endHz = 660, .duration = 0.16f, .decay = 2.5f, .volume = 0.5f},
                       {.wave = W::Triangle,
                        .startHz = 660,
                        .endHz = 990,
                        .start = 0.03f,
                        .duration = 0.14f,
                        .decay = 3,
                        .volume = 0.3f}});
    bank.Add("place",
             {{.wave = W::Triangle, .startHz = 260, .endHz = 180, .duration = 0.1f, .decay = 3},
              {.wave = W::Noise, .startHz = 1800, .duration = 0.03f, .attack = 0.001f, .volume = 0.25f}});
    bank.Add("pick", {{.startHz = 500, .endHz = 720, .duration = 0.06f, .decay = 2, .volume = 0.4f}});
    bank.Add("drop", {{.startHz = 720, .endHz = 480, .duration = 0.07f, .decay = 2, .volume = 0.4f}});
    bank.Add("click", {{.wave = W::Square,
                        .startHz = 1400,
                        .duration = 0.018f,
                        .attack = 0.001f,
                        .decay = 4,
                        .volume = 0.25f},
                       {.startHz = 900, .duration = 0.03f, .attack = 0.001f, .decay = 3, .volume = 0.3f}});
    bank.Add("tick", {{.startHz = 2000, .duration = 0.02f, .attack = 0.001f, .decay = 4, .volume = 0.3f}});
    // The second note starts at 0.07 s, which is the length of the first; change both together or
    // a gap or overlap appears.
    bank.Add("coin", {{.wave = W::Square,
                       .startHz = B5,
                       .duration = 0.07f,
                       .attack = 0.002f,
                       .decay = 0.5f,
                       .volume = 0.2f},
                      {.wave = W::Square,
                       .startHz = E6,
                       .start = 0.07f,
                       .duration = 0.3f,
                       .attack = 0.002f,
                       .decay = 2,
                       .volume = 0.2f}});
    // The notes climb a C major chord. They start every 0.12 s but last 0.14, so each runs 0.02 s
    // into the next: E5 ends at 0.26 and G5 starts at 0.24. The soft G6 joins the last C6 at 0.36
    // and ends 0.1 s before it.
    bank.Add(
        "win",
        {{.wave = W::Triangle, .startHz = C5, .duration = 0.14f, .decay = 1, .volume = 0.5f},
         {.wave = W::Triangle, .startHz = E5, .start = 0.12f, .duration = 0.14f, .decay = 1, .volume = 0.5f},
         {.wave = W::Triangle, .startHz = G5, .start = 0.24f, .duration = 0.14f, .decay = 1, .volume = 0.5f},
         {.wave = W::Triangle,
          .startHz = C6,
          .start = 0.36f,
          .duration = 0.5f,
          .decay = 2,
          .volume = 0.55f,
          .vibratoHz = 6,
          .vibratoDepth = 0.01f},
         {.startHz = G6, .start = 0.36f, .duration = 0.4f, .decay = 3, .volume = 0.15f}});
    // Each note sags as it sounds: the first two fall by 3 percent, G4 from 392 to about 380 Hz,
    // and the last by 10 percent, to about 235. Starts are 0.18 s apart with notes of 0.2 s, so
    // they overlap slightly.
    bank.Add(
        "fail",
        {{.wave = W::Saw, .startHz = G4, .endHz = G4 * 0.97f, .duration = 0.2f, .decay = 1, .volume = 0.25f},
         {.wave = W::Saw,
          .startHz = Eb4,
          .endHz = Eb4 * 0.97f,
          .start = 0.18f,
          .duration = 0.2f,
          .decay = 1,
          .volume = 0.25f},
         {.wave = W::Saw,
          .startHz = C4,
          .endHz = C4 * 0.9f,
          .start = 0.36f,
          .duration = 0.5f,
          .decay = 1.5f,
          .volume = 0.3f,
          .vibratoHz = 5,
          .vibratoDepth = 0.02f}});
    bank.Add("whoosh", {{.wave = W::Noise,
                         .startHz = 300,
                         .endHz = 3000,
                         .duration = 0.35f,
                         .attack = 0.15f,
                         .decay = 1.5f,
                         .volume = 0.5f}});
    bank.Add(
        "explosion",
        {{.wave = W::Noise,
          .startHz = 2500,
          .endHz = 120,
          .duration = 0.55f,
          .attack = 0.003f,
          .decay = 2,
          .volume = 0.7f},
         {.startHz = 110, .endHz = 40, .duration = 0.45f, .attack = 0.003f, .decay = 2, .volume = 0.6f}});
    bank.Add("spawn", {{.startHz = 300, .endHz = 1200, .duration = 0.16f, .decay = 1.5f, .volume = 0.4f}});
    bank.Add(
        "launch",
        {{.wave = W::Noise,
          .startHz = 400,
          .endHz = 4000,
          .duration = 0.4f,
          .attack = 0.05f,
          .decay = 1.5f,
          .volume = 0.45f},
         {.wave = W::Triangle, .startHz = 200, .endHz = 600, .duration = 0.3f, .decay = 2, .volume = 0.2f}});
    // This and "shift" are mirror images, 400 to 620 Hz and back, with equal length and decay;
    // keep them matched when tuning one.
    bank.Add("rotate", {{.wave = W::Triangle, .startHz = 400, .endHz = 620, .duration = 0.09f, .decay = 2}});
    bank.Add("shift", {{.wave = W::Triangle, .startHz = 620, .endHz = 400, .duration = 0.09f, .decay = 2}});
    bank.Add("collect", {{.startHz = C6, .duration = 0.08f, .decay = 1.5f, .volume = 0.35f},
                         {.startHz = G6, .start = 0.06f, .duration = 0.16f, .decay = 2, .volume = 0.35f}});
    bank.Add("pump", {{.startHz = 180, .endHz = 360, .duration = 0.12f, .decay = 2, .volume = 0.5f}});
    bank.Add("jump", {{.wave = W::Square,
                       .startHz = 300,
                       .endHz = 700,
                       .duration = 0.13f,
                       .decay = 1.5f,
                       .volume = 0.2f}});
    bank.Add(
        "fall",
        {{.wave = W::Square, .startHz = 700, .endHz = 180, .duration = 0.32f, .decay = 1, .volume = 0.2f}});
    bank.Add(
        "hit",
        {{.wave = W::Noise, .startHz = 3000, .duration = 0.03f, .attack = 0.001f, .decay = 3, .volume = 0.4f},
         {.startHz = 190, .endHz = 120, .duration = 0.07f, .attack = 0.001f, .decay = 3, .volume = 0.4f}});
    bank.Add("glass", {{.startHz = 2637, .duration = 0.18f, .attack = 0.001f, .decay = 3, .volume = 0.3f},
                       {.startHz = 3520, .duration = 0.12f, .attack = 0.001f, .decay = 4, .volume = 0.2f}});
    bank.Add(
        "unlock",
        {{.wave = W::Noise, .startHz = 1200, .duration = 0.12f, .attack = 0.002f, .decay = 2, .volume = 0.3f},
         {.startHz = 800, .endHz = 400, .duration = 0.2f, .decay = 2, .volume = 0.35f}});
    // Starts are 0.09 s apart and the short notes last 0.1, so C6 ends at 0.19, just after E6
    // enters at 0.18. The quiet top layer, at 3136 Hz, enters with E6 and ends 0.1 s earlier.
    bank.Add(
        "reward",
        {{.wave = W::Triangle, .startHz = G5, .duration = 0.1f, .decay = 1, .volume = 0.45f},
         {.wave = W::Triangle, .startHz = C6, .start = 0.09f, .duration = 0.1f, .decay = 1, .volume = 0.45f},
         {.wave = W::Triangle, .startHz = E6, .start = 0.18f, .duration = 0.35f, .decay = 2, .volume = 0.5f},
         {.startHz = G6 * 2, .start = 0.18f, .duration = 0.25f, .decay = 3, .volume = 0.1f}});
    bank.Add("wave", {{.startHz = 160, .endHz = 90, .duration = 0.28f, .decay = 2, .volume = 0.5f},
                      {.wave = W::Noise,
                       .startHz = 700,
                       .endHz = 300,
                       .duration = 0.25f,
                       .attack = 0.02f,
                       .decay = 2,
                       .volume = 0.3f}});
    bank.Add("hammer",
             {{.wave = W::Noise,
               .startHz = 1600,
               .endHz = 200,
               .duration = 0.16f,
               .attack = 0.001f,
               .decay = 2,
               .volume = 0.5f},
              {.startHz = 95, .endHz = 50, .duration = 0.22f, .attack = 0.001f, .decay = 2, .volume = 0.6f}});
    // The tone starts 0.02 s in and ends at 0.17, so it rings on after the noise burst of 0.12 s.
    bank.Add(
        "ice",
        {{.wave = W::Noise, .startHz = 6000, .duration = 0.12f, .attack = 0.001f, .decay = 3, .volume = 0.4f},
         {.startHz = 3136, .start = 0.02f, .duration = 0.15f, .attack = 0.001f, .decay = 3, .volume = 0.2f}});
    bank.Add("appear", {{.startHz = 600,
                         .endHz = 800,
                         .duration = 0.07f,
                         .attack = 0.003f,
                         .decay = 2.5f,
                         .volume = 0.35f}});
    // Loops: whole cycles over exactly one second, no envelope, so the seam does not click.
    bank.Add("hum", {{.startHz = 110, .duration = 1, .attack = 0, .decay = 0, .release = 0, .volume = 0.3f},
                     {.startHz = 220,
                      .duration = 1,
                      .attack = 0,
                      .decay = 0,
                      .release = 0,
                      .volume = 0.15f,
                      .vibratoHz = 4,
                      .vibratoDepth = 0.01f}});
    // In one second the tones make 80 and 160 cycles and the vibrato 8, all whole numbers. A tone
    // of 80.5 Hz would end half a cycle off and jump when the loop restarts.
    bank.Add("whir",
             {{.wave = W::Triangle,
               .startHz = 80,
               .duration = 1,
               .attack = 0,
               .decay = 0,
               .release = 0,
               .volume = 0.3f,
               .vibratoHz = 8,
               .vibratoDepth = 0.05f},
              {.startHz = 160, .duration = 1, .attack = 0, .decay = 0, .release = 0, .volume = 0.15f}});
    return bank;
}

}  // namespace

// Returns a copy, so a caller can add or replace clips without touching the shared set; only the
// clips themselves are shared. The first call builds the 44100 Hz set whatever rate it asks for,
// and each call with another rate synthesises a whole new set.
SoundBank SoundBank::WithDefaults(int frequency) {
    // Every scene with sound asks for these, and made clips never change: they are made once.
    static const SoundBank kUsual = Synthesise(44100);
    return frequency == kUsual.frequency() ? kUsual : Synthesise(frequency);
}

const std::shared_ptr<const AudioClip>& SoundBank::Add(std::string name, const std::vector<Tone>& tones) {
    return Add(Synthesize(std::move(name), tones, frequency_));
}

// The clip is filed under its own name and keeps its own frequency. Replacing one does not disturb
// holders of the old clip, whose shared pointers keep it alive. The returned reference is to the
// map's slot: later additions leave it valid, but adding the same name again changes the clip it
// shows.
const std::shared_ptr<const AudioClip>& SoundBank::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        throw std::invalid_argument("a sound bank takes clips, not null");
    }
    std::string key = clip->name();
    // Keeps the warned names to those the bank lacks, so a name is never in both tables.
    warned_.erase(key);
    auto& slot = clips_[std::move(key)];
    slot = std::move(clip);
    return slot;
}

// A miss writes to the mutable set of warned names although the method is const, so lookups from
// several threads need a lock around them. Use Contains to test for a name without causing a
// warning.
std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    if (const auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    // The insertion succeeds only for a name not yet in the set, which limits the message to the
    // first miss even if a caller asks every frame.
    if (warned_.emplace(name).second) {
        Debug::LogWarning(fmt::format("The sound bank has no clip named '{}'.", name));
    }
    return nullptr;
}

// The names come out sorted, since the map keeps its keys in order, not in the order they were
// added.
std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
