#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// One playing sound of a back end; 0 is none.
using VoiceId = std::uint64_t;

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // the source's volume times a one-shot's scale; the listener's comes on top
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

// Where sound goes. A voice plays from Play until it ends, is stopped, or the back end goes;
// a paused voice still counts as playing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual std::string_view name() const = 0;

    // 0 when the sound cannot play (no free channel, an empty clip).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A back end that cannot re-pitch a playing sound may keep the old pitch for it.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;

    // The listener's volume and pause, over every voice.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterPaused(bool paused) = 0;

    // Once a frame with the real time that passed.
    virtual void Update(double /*unscaledDelta*/) {}
};

// Plays nothing and remembers what it was asked to play; voices end when their clip's time at
// their pitch has passed in Update. What tests use, and the fallback without an audio device.
class NullAudioBackend final : public AudioBackend {
  public:
    struct PlayedSound {
        VoiceId voice = 0;
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool oneShot = false;
        bool loop = false;
        double time = 0;  // the clock's reading when it started
        bool stopped = false;
        double stopTime = 0;
    };

    // `now` reads the time put in the record (the engine's game time); none: always 0.
    explicit NullAudioBackend(std::function<double()> now = {});

    [[nodiscard]] std::string_view name() const override { return "null"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetMasterPaused(bool paused) override { masterPaused_ = paused; }
    void Update(double unscaledDelta) override;

    // Oldest first. Only the latest kMaxRecord are kept, so a long run without sound stays small.
    static constexpr std::size_t kMaxRecord = 4096;
    [[nodiscard]] const std::vector<PlayedSound>& played() const { return played_; }
    void ClearRecord() { played_.clear(); }
    [[nodiscard]] std::size_t playingCount() const { return voices_.size(); }
    // A playing voice's volume and pitch now; 0 when it does not play.
    [[nodiscard]] float VolumeOf(VoiceId voice) const;
    [[nodiscard]] float PitchOf(VoiceId voice) const;
    [[nodiscard]] bool IsPaused(VoiceId voice) const;
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    [[nodiscard]] bool masterPaused() const { return masterPaused_; }

  private:
    struct Voice {
        VoiceId id;
        double length;  // seconds at pitch 1
        double position = 0;
        float volume;
        float pitch;
        bool loop;
        bool paused = false;
    };
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);
    void MarkStopped(VoiceId voice);

    std::function<double()> now_;
    std::vector<Voice> voices_;
    std::vector<PlayedSound> played_;
    VoiceId lastId_ = 0;
    float masterVolume_ = 1;
    bool masterPaused_ = false;
};

// SDL2_mixer on the default device; null with the reason in `error` when it cannot open.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error);

}  // namespace engine
