/*
 * Routes sound from audio sources through one audio system per engine to a replaceable back end. A
 * source keeps the voice ids it gets from Play and passes them back to change or stop what sounds.
 * Each id carries the generation of its back end, so calls with an id from a replaced one do
 * nothing.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {
// Back end voice ids stay below this; the generation sits above.
constexpr int kGenerationShift = 48;
constexpr VoiceId kLocalMask = (VoiceId{1} << kGenerationShift) - 1;
}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine),
      backend_(std::make_unique<NullAudioBackend>([&engine] { return engine.time().time; })) {
    // The callback looks up backend_ on every tick and so follows a later SetBackend. It captures
    // this, which is why the destructor has to remove it.
    systemId_ = engine_.AddSystem(FramePhase::EarlyUpdate,
                                  [this] { backend_->Update(engine_.time().unscaledDeltaTime); });
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(systemId_);
}

AudioSystem& AudioSystem::Of(Engine& engine) {
    return engine.Module<AudioSystem>();
}

bool AudioSystem::OpenMixer() {
    std::string error;
    auto mixer = OpenMixerAudioBackend(error);
    if (!mixer) {
        Debug::LogWarning(fmt::format("No sound: the audio device could not be opened ({}).", error));
        return false;
    }
    SetBackend(std::move(mixer));
    return true;
}

// The old back end is destroyed here, and the new generation makes all earlier voice ids stale.
// Volume and pause are sent again because the new back end has not been told either; null brings
// in a fresh recorder.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>([this] { return engine_.time().time; });
    }
    backend_ = std::move(backend);
    ++generation_;
    backend_->SetMasterVolume(volume_);
    backend_->SetMasterPaused(paused_);
}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(volume_);
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    backend_->SetMasterPaused(paused_);
}

// Strips the generation from an id, or gives 0 when it belongs to another back end. With
// generation 2 the id (2 << 48) | 5 yields 5; after the next SetBackend it yields 0. Generations
// start at 1, so id 0 never matches.
VoiceId AudioSystem::Local(VoiceId voice) const {
    return voice >> kGenerationShift == generation_ ? voice & kLocalMask : 0;
}

VoiceId AudioSystem::Play(const VoiceRequest& request) {
    const VoiceId local = backend_->Play(request);
    return local == 0 ? 0 : (generation_ << kGenerationShift) | (local & kLocalMask);
}

void AudioSystem::Stop(VoiceId voice) {
    if (const VoiceId local = Local(voice)) {
        backend_->Stop(local);
    }
}
void AudioSystem::SetPaused(VoiceId voice, bool paused) {
    if (const VoiceId local = Local(voice)) {
        backend_->SetPaused(local, paused);
    }
}
void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (const VoiceId local = Local(voice)) {
        backend_->SetVolume(local, volume);
    }
}
void AudioSystem::SetPitch(VoiceId voice, float pitch) {
    if (const VoiceId local = Local(voice)) {
        backend_->SetPitch(local, pitch);
    }
}
bool AudioSystem::IsPlaying(VoiceId voice) const {
    const VoiceId local = Local(voice);
    return local != 0 && backend_->IsPlaying(local);
}

// ---------------------------------------------------------------------------------- source

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(
            fmt::format("{}: the audio source of '{}' is disabled or its object inactive.", what, name()));
        return false;
    }
    return true;
}

// Each one-shot keeps its own scale: source volume 0.5 and scale 0.8 give 0.4. The audio system
// ignores a voice id that is 0 or stale.
void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto& audio = AudioSystem::Of(engine());
    audio.SetVolume(voice_, EffectiveVolume(1));
    for (const auto& shot : oneShots_) {
        audio.SetVolume(shot.voice, EffectiveVolume(shot.scale));
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.01f, 3.0f);
    auto& audio = AudioSystem::Of(engine());
    audio.SetPitch(voice_, pitch_);
    for (const auto& shot : oneShots_) {
        audio.SetPitch(shot.voice, pitch_);
    }
}

// volume_ itself is untouched; passing it through SetVolume again sends 0 or the old level to the
// voices.
void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    auto& audio = AudioSystem::Of(engine());
    // The old voice ends even when no clip is set; one-shots are left running.
    audio.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip_) {
        return;
    }
    voice_ = audio.Play(VoiceRequest{clip_, EffectiveVolume(1), pitch_, loop_, false});
}

void AudioSource::Stop() {
    if (voice_ == 0 && oneShots_.empty()) {
        return;
    }
    auto& audio = AudioSystem::Of(engine());
    audio.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    for (const auto& shot : oneShots_) {
        audio.Stop(shot.voice);
    }
    oneShots_.clear();
}

// The voice ids are kept, so UnPause can resume the same voices.
void AudioSource::Pause() {
    paused_ = true;
    auto& audio = AudioSystem::Of(engine());
    audio.SetPaused(voice_, true);
    for (const auto& shot : oneShots_) {
        audio.SetPaused(shot.voice, true);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    auto& audio = AudioSystem::Of(engine());
    audio.SetPaused(voice_, false);
    for (const auto& shot : oneShots_) {
        audio.SetPaused(shot.voice, false);
    }
}

// A clip that ends by itself leaves voice_ set, so the back end has to be asked too.
bool AudioSource::isPlaying() const {
    return voice_ != 0 && !paused_ && AudioSystem::Of(engine()).IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning(fmt::format("PlayOneShot on '{}' was called with no clip.", name()));
        return;
    }
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    // Drops finished one-shots before adding another, which keeps the list from growing with every
    // shot.
    PruneOneShots();
    volumeScale = std::max(0.0f, volumeScale);
    const VoiceId voice = AudioSystem::Of(engine()).Play(
        VoiceRequest{std::move(clip), EffectiveVolume(volumeScale), pitch_, false, true});
    // 0 means no voice was started, so there is nothing to track.
    if (voice != 0) {
        oneShots_.push_back({voice, volumeScale});
    }
}

void AudioSource::PruneOneShots() {
    const auto& audio = AudioSystem::Of(engine());
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !audio.IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    // Applies at every enabling, not just the first; the clip starts over because OnDisable ended
    // its voice.
    if (playOnAwake && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// ---------------------------------------------------------------------------------- listener

float AudioListener::volume() {
    // Volume and pause belong to the current engine's audio system, so they work without a
    // listener in the scene.
    return AudioSystem::Of(Engine::Current()).volume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Of(Engine::Current()).SetVolume(volume);
}
bool AudioListener::pause() {
    return AudioSystem::Of(Engine::Current()).paused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Of(Engine::Current()).SetPaused(paused);
}

}  // namespace engine
