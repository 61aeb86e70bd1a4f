#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine {

class Engine;

// The sound output of one engine, made on first use with the null back end. The app switches
// to the device with OpenMixer(); tests never do, so they always record. Voice ids it hands out
// are not reused across back ends.
class AudioSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(Engine& engine);

    // SDL2_mixer on the default device (SDL_AUDIODRIVER picks the driver). When it cannot open,
    // the null back end stays, the reason is logged, and the answer is false.
    bool OpenMixer();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }
    // The recorder when the null back end is in use, else null.
    [[nodiscard]] NullAudioBackend* recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // The listener.
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] bool paused() const { return paused_; }
    void SetPaused(bool paused);

    // Voices, for audio sources.
    VoiceId Play(const VoiceRequest& request);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    [[nodiscard]] bool IsPlaying(VoiceId voice) const;

  private:
    [[nodiscard]] VoiceId Local(VoiceId voice) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t generation_ = 1;
    std::uint64_t systemId_ = 0;
    float volume_ = 1;
    bool paused_ = false;
};

// Plays clips on its object: one clip at a time through Play (looping or not) and any number of
// one-shots beside it. Disabling the source stops it; enabling it plays the clip when
// `playOnAwake`. Sound plays in real time: the time scale does not touch it.
class AudioSource : public Behaviour {
  public:
    bool playOnAwake = true;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1; what plays follows at once
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0.01..3
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // from the next Play
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning, ending what Play started before.
    void Play();
    // Ends the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // The clip from Play sounds (not paused); one-shots do not count.
    [[nodiscard]] bool isPlaying() const;
    // `clip` once at volume × `volumeScale` and the source's pitch, over whatever else plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] bool CanPlay(const char* what) const;
    [[nodiscard]] float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void PruneOneShots();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

// The ear of the scene. Its static volume and pause act on all sound of the running engine.
class AudioListener : public Behaviour {
  public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
