/*
 * Runs an audio source through the SDL2_mixer back end, with SDL switched to its dummy driver by
 * an environment variable. There is no sound record here, so the test judges by isPlaying() alone,
 * and it skips itself where the mixer can't open.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

// SDL's dummy driver: the mixer opens and plays with no sound card.
class DummyAudioDriver {
  public:
    DummyAudioDriver() {
        // Copies the old value at once, since the pointer from getenv may not outlive the setenv
        // below. An empty optional means the variable was unset, which the destructor restores by
        // unsetting it.
        if (const char* old = ::getenv("SDL_AUDIODRIVER")) {
            old_ = old;
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // A copy would restore the environment a second time, possibly too early.
    DummyAudioDriver(const DummyAudioDriver&) = delete;
    DummyAudioDriver& operator=(const DummyAudioDriver&) = delete;
    ~DummyAudioDriver() {
        if (old_) {
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    std::optional<std::string> old_;
};

class MixerTest : public test::EngineTest {
  protected:
    // Set up before the test body runs, so the variable is in place when OpenMixer is called.
    DummyAudioDriver driver_;
};

TEST_F(MixerTest, PlaysStopsAndPausesOnTheDummyDevice) {
    auto& audio = engine::AudioSystem::Of(engine());
    if (!audio.OpenMixer()) {
        GTEST_SKIP() << "SDL2_mixer would not open on the dummy driver";
    }
    EXPECT_EQ(audio.backend().name(), "SDL2_mixer");
    EXPECT_EQ(audio.recorder(), nullptr);

    const auto bank = engine::SoundBank::WithDefaults();
    auto& source = engine().CreateGameObject("speaker").AddComponent<engine::AudioSource>();
    source.SetClip(bank.Get("hum"));
    source.SetLoop(true);
    source.SetPitch(1.5f);  // a resampled chunk
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.PlayOneShot(bank.Get("pop"), 0.5f);
    source.PlayOneShot(bank.Get("pop"), 0.5f);  // the cached chunk again
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    engine::AudioListener::SetPause(true);
    engine::AudioListener::SetVolume(0.5f);
    EXPECT_TRUE(source.isPlaying()) << "a paused voice still holds its channel";
    engine::AudioListener::SetPause(false);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
