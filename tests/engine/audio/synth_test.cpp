/*
 * Tests the tone synthesizer and the bank of named sounds built on it. Clips are made from short
 * lists of tones and judged by their samples: length, peak, zero crossings and how they begin and
 * end. The bank tests then check the built-in sounds against the same peak limit, and how the bank
 * handles replaced and missing names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "support/engine_fixture.h"

namespace {

using engine::Tone;
using engine::Waveform;

// Takes absolute values, so a deep trough counts like a high crest. A clip without samples gives
// 0.
float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (const float s : clip.data()) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(SynthTest, LengthIsTheLastToneEnd) {
    // The tones end at 0.2 s and at 0.15 + 0.1 = 0.25 s, and the later end sets the length. At
    // 22050 Hz that is 5512.5 samples, hence the tolerance of one sample.
    const auto clip =
        engine::Synthesize("chirp",
                           {{.startHz = 400, .endHz = 1600, .duration = 0.2f},
                            {.wave = Waveform::Noise, .startHz = 2000, .start = 0.15f, .duration = 0.1f}},
                           22050);
    EXPECT_EQ(clip->name(), "chirp");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.25f, 1.0f / 22050);
    EXPECT_NEAR(clip->data().back(), 0, 1e-4) << "ends on its release, without a click";
}

TEST(SynthTest, ALoudStackIsScaledBelowThePeak) {
    std::vector<Tone> tones;
    for (const auto wave :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        tones.push_back(
            {.wave = wave, .startHz = 220, .duration = 0.1f, .attack = 0, .decay = 0, .volume = 1});
    }
    const auto clip = engine::Synthesize("loud", tones);
    EXPECT_LE(Peak(*clip), 0.9f + 1e-6f);
    EXPECT_GT(Peak(*clip), 0.89f);
    // The same tones must give the same samples, noise included.
    const auto again = engine::Synthesize("loud", tones);
    EXPECT_TRUE(std::equal(clip->data().begin(), clip->data().end(), again->data().begin()))
        << "seeded noise";
}

TEST(SynthTest, TheSweepEndsAtItsPitch) {
    // Count zero crossings over the last 50 ms of a sweep from 200 to 800 Hz.
    const int rate = 44100;
    const auto clip =
        engine::Synthesize("sweep", {{.startHz = 200, .endHz = 800, .duration = 1, .decay = 0}}, rate);
    const auto data = clip->data();
    // The window runs from 60 ms to 10 ms before the end. Its middle is at 0.965 s, where a
    // straight sweep has reached 200 + 600 * 0.965 = 779 Hz.
    const std::size_t from = data.size() - static_cast<std::size_t>(0.06 * rate);
    const std::size_t to = data.size() - static_cast<std::size_t>(0.01 * rate);
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (data[i - 1] < 0) != (data[i] < 0);
    }
    // Two crossings make a cycle: 78 crossings are 39 cycles in 0.05 s, or 780 Hz.
    EXPECT_NEAR(crossings / 2.0 / 0.05, 780, 40);
}

class SoundBankTest : public test::EngineTest {};

TEST_F(SoundBankTest, DefaultsAreShortCleanAndAudible) {
    const auto bank = engine::SoundBank::WithDefaults();
    for (const char* name :
         {"pop", "merge", "place", "click", "coin", "win", "fail", "whoosh", "explosion", "hum"}) {
        EXPECT_TRUE(bank.Contains(name)) << name;
    }
    // Goes through the bank's own names, so sounds missing from the list above are checked too.
    for (const auto& name : bank.Names()) {
        SCOPED_TRACE(name);
        const auto clip = bank.Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LE(clip->length(), 1.0f);
        EXPECT_LE(Peak(*clip), 0.9f + 1e-6f) << "no clipping";
        EXPECT_GT(Peak(*clip), 0.05f) << "not silent";
    }
    // The loops meet themselves at the seam.
    for (const char* name : {"hum", "whir"}) {
        const auto data = bank.Get(name)->data();
        EXPECT_NEAR(data.front(), 0, 1e-6) << name;
        // When the clip loops, the last sample is followed by the first, and a large step between
        // them would be heard as a click.
        EXPECT_NEAR(data.back(), data.front(), 0.05) << name;
    }
}

TEST_F(SoundBankTest, AddingReplacesAndAMissingNameWarnsOnce) {
    engine::SoundBank bank(8000);
    bank.Add("blip", {{.wave = Waveform::Square, .startHz = 880, .duration = 0.05f}});
    EXPECT_EQ(bank.Get("blip")->frequency(), 8000);
    // A different length under the same name shows which version Get returns, and the size of 1
    // shows that the first is gone.
    bank.Add("blip", {{.startHz = 440, .duration = 0.5f}});
    EXPECT_EQ(bank.size(), 1u);
    EXPECT_NEAR(bank.Get("blip")->length(), 0.5f, 1e-3);

    EXPECT_EQ(bank.Get("missing"), nullptr);
    EXPECT_EQ(bank.Get("missing"), nullptr);
    // Matches the quoted name, so other warnings in the log don't count. Two failed lookups must
    // leave one line.
    const auto warnings = std::count_if(log_.begin(), log_.end(), [](const test::LogLine& line) {
        return line.type == engine::LogType::Warning && line.message.find("'missing'") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_THROW(engine::AudioClip("bad", {}, 0), std::invalid_argument);
}

}  // namespace
