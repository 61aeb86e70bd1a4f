/*
 * Tests audio sources against a back end that records sounds instead of playing them. A test
 * drives a source, moves the engine's clock through the runner, then reads the record: one entry
 * per started sound, with its clip, volume, pitch, start time and stop state. Volume, pitch and
 * pause of a sound that is already running are asked of the recorder by voice, since they can
 * change after the entry was made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;

// One sample per millisecond, so 0.25 s gives 250 zeros. The tests need a clip's length and name,
// not its content.
std::shared_ptr<const engine::AudioClip> Silence(std::string name, float seconds) {
    return engine::AudioClip::Create(std::move(name),
                                     std::vector<float>(static_cast<std::size_t>(seconds * 1000)), 1000);
}

class AudioSourceTest : public test::EngineTest {
  protected:
    AudioSourceTest() {
        source = &engine().CreateGameObject("speaker").AddComponent<AudioSource>();
        recorder = AudioSystem::Of(engine()).recorder();
    }
    // Needs at least one recorded sound, as back() on an empty vector is undefined. After another
    // play it means the newer sound, so keep the voice if the earlier one is still of interest.
    const NullAudioBackend::PlayedSound& Last() const { return recorder->played().back(); }

    AudioSource* source = nullptr;
    // Not owned here. It belongs to the engine's audio system and has to be fetched again when the
    // back end is swapped.
    NullAudioBackend* recorder = nullptr;
    std::shared_ptr<const engine::AudioClip> merge = Silence("merge", 0.25f);
    std::shared_ptr<const engine::AudioClip> coin = Silence("coin", 0.5f);
};

TEST_F(AudioSourceTest, TheRecordTellsPlayFromOneShotsAndStops) {
    ASSERT_NE(recorder, nullptr) << "tests always get the null back end";
    // Moves the clock off its starting value, so the start time compared below is not simply the
    // initial one.
    runner().StepFrames(3);
    source->SetClip(merge);
    source->SetVolume(0.8f);
    source->SetPitch(1.3f);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin);

    // A reference to the live record: the fourth entry shows up through it after the second Play.
    const auto& played = recorder->played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "merge");
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.3f);
    EXPECT_DOUBLE_EQ(played[0].time, engine().time().time);
    EXPECT_EQ(played[1].clip, "coin");
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FALSE(played[1].loop);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f) << "the source's volume times the scale";
    EXPECT_FLOAT_EQ(played[1].pitch, 1.3f) << "one-shots take the source's pitch";
    EXPECT_FLOAT_EQ(played[2].volume, 0.8f);
    EXPECT_TRUE(source->isPlaying());

    source->Play();  // a second Play restarts the clip and leaves the one-shots
    ASSERT_EQ(played.size(), 4u);
    EXPECT_TRUE(played[0].stopped);
    EXPECT_FALSE(played[1].stopped);
    // Puts a frame between the restart and Stop. Entry 0 was already stopped a frame earlier,
    // which is why the loop over stop times begins at 1.
    runner().Step();
    source->Stop();
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_TRUE(played[i].stopped) << i;
        EXPECT_DOUBLE_EQ(played[i].stopTime, engine().time().time);
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->playingCount(), 0u);
}

TEST_F(AudioSourceTest, SoundsEndByTheirLengthAtTheirPitchUnlessLooping) {
    source->SetClip(merge);
    source->SetPitch(0.5f);  // 0.25 s of clip take 0.5 s
    source->Play();
    runner().Advance(0.45);
    EXPECT_TRUE(source->isPlaying());
    runner().Advance(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(recorder->played().back().stopped) << "it ended, nobody stopped it";

    source->SetLoop(true);
    source->Play();
    // At pitch 0.5 one pass takes 0.5 s, so 3 s cover six passes.
    runner().Advance(3);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumePitchAndMuteReachWhatPlays) {
    source->SetClip(coin);
    source->SetLoop(true);
    source->Play();
    // Keeps the looping sound's voice, because Last() moves on to the one-shot further down.
    const auto voice = Last().voice;
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(recorder->VolumeOf(voice), 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(recorder->VolumeOf(voice), 0);
    // The scale of 2 is remembered through the mute: once unmuted, the one-shot plays at 0.25 * 2
    // = 0.5.
    source->PlayOneShot(merge, 2);
    EXPECT_FLOAT_EQ(Last().volume, 0) << "muted one-shots are silent";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(recorder->VolumeOf(Last().voice), 0.5f);
    source->SetPitch(2);
    EXPECT_FLOAT_EQ(recorder->PitchOf(voice), 2);
    source->SetVolume(7);
    EXPECT_FLOAT_EQ(source->volume(), 1) << "clamped";
}

TEST_F(AudioSourceTest, ListenerPausesAndScalesEverything) {
    source->SetClip(merge);
    source->Play();
    engine::AudioListener::SetVolume(0.5f);
    engine::AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(recorder->masterVolume(), 0.5f);
    EXPECT_TRUE(recorder->IsPaused(Last().voice));
    // Four times the clip's length passes while paused. The 0.3 s after the pause then outlast the
    // whole 0.25 s clip.
    runner().Advance(1);
    EXPECT_TRUE(source->isPlaying()) << "a paused listener holds time still";
    engine::AudioListener::SetPause(false);
    runner().Advance(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EnablingAndDisabling) {
    engine::AudioSource* awake = nullptr;
    {
        // Clip and loop are set before the scope closes, and the source is then found playing with
        // no call to Play.
        engine::Engine::ConstructionScope scope(engine());
        awake = &engine().CreateGameObject("music").AddComponent<AudioSource>();
        awake->SetClip(coin);
        awake->SetLoop(true);
    }
    EXPECT_TRUE(awake->isPlaying()) << "plays on awake";
    awake->gameObject().SetActive(false);
    EXPECT_FALSE(awake->isPlaying());
    EXPECT_TRUE(recorder->played().back().stopped);
    awake->gameObject().SetActive(true);
    EXPECT_TRUE(awake->isPlaying()) << "and again when enabled";

    awake->SetEnabled(false);
    // Empties the record after disabling, so that an empty record proves neither call below
    // started a sound.
    recorder->ClearRecord();
    awake->PlayOneShot(merge);
    awake->Play();
    EXPECT_TRUE(recorder->played().empty());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "disabled"));
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "no clip"));
}

TEST_F(AudioSourceTest, ASwappedBackEndLeavesNoStaleVoices) {
    source->SetClip(coin);
    source->SetLoop(true);
    source->Play();
    auto& audio = AudioSystem::Of(engine());
    audio.SetBackend(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(source->isPlaying());
    // The old pointer refers to the replaced back end. The new record must hold one sound, so
    // nothing was carried over.
    recorder = audio.recorder();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(recorder->played().size(), 1u);
}

}  // namespace
