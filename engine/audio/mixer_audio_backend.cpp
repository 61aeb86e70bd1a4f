/*
 * Plays voices on the channels of SDL2_mixer. OpenMixerAudioBackend opens the device and hands its
 * real format to the back end, which closes it in the end. Play fetches a chunk converted to that
 * format and pitch, starts it on an idle channel and writes a fresh id into the channel's slot.
 * Later calls find the channel through that id and do nothing once the voice is gone. Converted
 * chunks stay in a bounded cache.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace {

constexpr int kChannels = 32;
constexpr std::size_t kMaxChunks = 96;

// Maps 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.5 is held at 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Pitch is played by resampling the clip: a chunk per clip and pitch step of 1/100.
int PitchKey(float pitch) {
    // Pitch 1.234 becomes 123. The clamp turns 0 into 5 and 10 into 400, so the key is never zero.
    return static_cast<int>(std::lround(std::clamp(pitch, 0.05f, 4.0f) * 100));
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {
        Mix_AllocateChannels(kChannels);
        channelVoice_.assign(kChannels, 0);
        channelPaused_.assign(kChannels, false);
    }
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    // The order matters: halting first means no channel reads a chunk being freed, and the cache
    // is emptied by hand because members are destroyed only after this body, when the mixer is
    // already closed.
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    [[nodiscard]] std::string_view name() const override { return "SDL2_mixer"; }

    VoiceId Play(const VoiceRequest& request) override {
        if (!request.clip || request.clip->samples() == 0) {
            return 0;
        }
        Mix_Chunk* chunk = ChunkFor(request.clip, request.pitch);
        const int channel = FreeChannel();
        if (chunk == nullptr || channel < 0) {
            return 0;
        }
        // A channel keeps the volume of its last sound, so it is set anew before each start.
        Mix_Volume(channel, MixVolume(request.volume));
        if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
            return 0;
        }
        const VoiceId id = ++lastId_;
        channelVoice_[static_cast<std::size_t>(channel)] = id;
        channelPaused_[static_cast<std::size_t>(channel)] = false;
        // A started channel runs, so a sound begun during the master pause has to be paused at
        // once; it resumes with the others.
        if (masterPaused_) {
            Mix_Pause(channel);
        }
        return id;
    }

    void Stop(VoiceId voice) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            channelVoice_[static_cast<std::size_t>(channel)] = 0;
        }
    }

    void SetPaused(VoiceId voice, bool paused) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            channelPaused_[static_cast<std::size_t>(channel)] = paused;
            ApplyPause(channel);
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const int channel = ChannelOf(voice); channel >= 0) {
            Mix_Volume(channel, MixVolume(volume));
        }
    }

    // A playing chunk keeps its pitch; the next play takes the new one.
    void SetPitch(VoiceId /*voice*/, float /*pitch*/) override {}

    [[nodiscard]] bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

    void SetMasterVolume(float volume) override { Mix_MasterVolume(MixVolume(volume)); }

    void SetMasterPaused(bool paused) override {
        masterPaused_ = paused;
        for (int channel = 0; channel < kChannels; ++channel) {
            ApplyPause(channel);
        }
    }

  private:
    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // kept so that the key cannot be reused
        int pitchKey;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        std::uint64_t lastUse;
    };

    // The channel a voice still owns: a finished channel may have been taken by a newer voice.
    [[nodiscard]] int ChannelOf(VoiceId voice) const {
        if (voice == 0) {
            return -1;
        }
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channelVoice_[static_cast<std::size_t>(channel)] == voice) {
                // Mix_Playing counts a paused channel as playing, so a paused voice keeps its
                // channel. A finished one may still have its id in the slot but is reported as
                // gone.
                return Mix_Playing(channel) != 0 ? channel : -1;
            }
        }
        return -1;
    }

    // Gives -1 when all 32 channels are busy, paused ones included; Play then returns 0 rather
    // than cutting off another sound.
    [[nodiscard]] static int FreeChannel() {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (Mix_Playing(channel) == 0) {
                return channel;
            }
        }
        return -1;
    }

    // A channel runs only when neither pause holds it: a voice paused by itself stays silent after
    // the master pause is lifted, and one resumed during the master pause waits for its end.
    void ApplyPause(int channel) const {
        if (masterPaused_ || channelPaused_[static_cast<std::size_t>(channel)]) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    }

    // The cache keeps ownership of the chunk returned. Growth of the vector does not move the
    // chunk itself, but a later call may evict it, so Play starts it straight away.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        const int key = PitchKey(pitch);
        ++useCounter_;
        for (auto& cached : chunks_) {
            if (cached.clip == clip && cached.pitchKey == key) {
                cached.lastUse = useCounter_;
                return cached.chunk.get();
            }
        }
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk = Convert(*clip, key);
        if (!chunk) {
            return nullptr;
        }
        if (chunks_.size() >= kMaxChunks) {
            EvictOne();
        }
        chunks_.push_back(CachedChunk{clip, key, std::move(chunk), useCounter_});
        return chunks_.back().chunk.get();
    }

    // The least recently used chunk that no channel plays.
    void EvictOne() {
        auto victim = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            bool playing = false;
            for (int channel = 0; channel < kChannels && !playing; ++channel) {
                // Freeing a chunk that plays would cut its sound off. With 32 channels and 96
                // entries at least 64 are idle, so a full cache has a victim to give.
                playing = Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == it->chunk.get();
            }
            if (!playing && (victim == chunks_.end() || it->lastUse < victim->lastUse)) {
                victim = it;
            }
        }
        if (victim != chunks_.end()) {
            chunks_.erase(victim);
        }
    }

    // The clip in the device's format, resampled so that it plays at the pitch.
    [[nodiscard]] std::unique_ptr<Mix_Chunk, ChunkFree> Convert(const AudioClip& clip, int pitchKey) const {
        // Declaring another source rate does the re-pitching: a 44100 Hz clip with key 150 is
        // declared as 66150 Hz, so a 44100 Hz device gets two thirds of the frames and plays them
        // 1.5 times as fast and high.
        const int sourceRate =
            std::max(1, static_cast<int>(std::lround(clip.frequency() * (pitchKey / 100.0))));
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), sourceRate, format_,
                               static_cast<Uint8>(channels_), frequency_);
        if (stream == nullptr) {
            return nullptr;
        }
        const auto data = clip.data();
        // Without the flush the stream could hold back the last samples, and the size asked for
        // next would be short.
        const bool put = SDL_AudioStreamPut(stream, data.data(), static_cast<int>(data.size_bytes())) == 0 &&
                         SDL_AudioStreamFlush(stream) == 0;
        const int size = put ? SDL_AudioStreamAvailable(stream) : 0;
        auto* buffer = size > 0 ? static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(size))) : nullptr;
        const int got = buffer != nullptr ? SDL_AudioStreamGet(stream, buffer, size) : -1;
        SDL_FreeAudioStream(stream);
        // A failed put or allocation also lands here, as got is then -1; SDL_free accepts null.
        if (got <= 0) {
            SDL_free(buffer);
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(got));
        if (chunk == nullptr) {
            SDL_free(buffer);
            return nullptr;
        }
        chunk->allocated = 1;  // the chunk frees the buffer
        return std::unique_ptr<Mix_Chunk, ChunkFree>(chunk);
    }

    int frequency_;
    Uint16 format_;
    int channels_;
    std::vector<VoiceId> channelVoice_;
    std::vector<bool> channelPaused_;
    std::vector<CachedChunk> chunks_;
    std::uint64_t useCounter_ = 0;
    VoiceId lastId_ = 0;
    bool masterPaused_ = false;
};

}  // namespace

// Each failure undoes only the steps that had succeeded, and takes its message before that
// clean-up can change it.
std::unique_ptr<AudioBackend> OpenMixerAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The device may settle on another rate or channel count than 44100 Hz stereo, which is why
    // the real values are queried below and passed on for the conversion.
    if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        error = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>(frequency, format, channels);
}

}  // namespace engine
