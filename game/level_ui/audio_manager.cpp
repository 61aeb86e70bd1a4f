/*
 * Plays the game's sounds through one audio source per channel, plus a looping source for the
 * rocket hum. The one-shot operations end in PlaySound, which records the request and then obeys
 * the sound setting. Tile shifts and merges first wait in a list that Update drains by game time,
 * and sounds that come in bursts pass RateLimit first. The first instance survives scene changes,
 * and its handle is what Instance returns.
 */
#include "game/level_ui/audio_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace {

engine::Handle<AudioManager>& TheInstance() {
    static engine::Handle<AudioManager> instance;
    return instance;
}

// Must equal the number of Channel values, because Source uses the channel as an unchecked index
// into the sources made in Awake.
constexpr std::size_t kChannels = 7;
constexpr float kTileShiftDelay = 0.2f;

}  // namespace

AudioManager* AudioManager::Instance() {
    return TheInstance().Get();
}

bool AudioManager::IsSoundOn() {
    return GameData::Inst().GetSettings().IsSoundOn();
}

void AudioManager::Awake() {
    // A later scene's duplicate removes itself before it makes any sources, and the first instance
    // stays in charge.
    if (TheInstance() && TheInstance().Get() != this) {
        engine::Destroy(*this);
        return;
    }
    TheInstance() = this;
    engine::DontDestroyOnLoad(gameObject());
    for (std::size_t i = 0; i < kChannels; ++i) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        sources_.push_back(&source);
    }
    rocketIdleSource_ = &gameObject().AddComponent<engine::AudioSource>();
    rocketIdleSource_->playOnAwake = false;
    rocketIdleSource_->SetLoop(true);
    rocketIdleSource_->SetClip(bank_.Get("hum"));
    currentInitBlompPitch_ = startPitch;
    delayed_.reserve(64);
    calls_.reserve(256);
}

void AudioManager::OnDestroy() {
    // Only the registered instance clears the handle; without this test, a duplicate's removal
    // would unregister the live player.
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

engine::AudioSource& AudioManager::Source(Channel channel) {
    return *sources_[static_cast<std::size_t>(channel)];
}

void AudioManager::PlaySound(Channel channel, const char* sound, float volumeScale, float pitch) {
    // Recorded before the setting is checked, so Calls() also lists sounds requested while sound
    // is off.
    calls_.push_back({sound, volumeScale, pitch, engine().time().time});
    if (!IsSoundOn()) {
        return;
    }
    engine::AudioSource& source = Source(channel);
    source.SetPitch(pitch);
    source.PlayOneShot(bank_.Get(sound), volumeScale);
}

// Measures real time, so the game's time scale does not affect it. A refused call leaves `last`
// alone, so the interval runs from the last accepted one: with 0.1 s, calls at 0, 0.06 and 0.12 s
// are accepted, refused and accepted. The starting value of -1e9 lets the first call through.
bool AudioManager::RateLimit(double& last, double interval) const {
    const double now = engine().realtimeSinceStartup();
    if (now - last < interval) {
        return false;
    }
    last = now;
    return true;
}

void AudioManager::Update() {
    const double now = engine().time().time;
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due > now) {
            ++i;
            continue;
        }
        // Copied out because erasing destroys the entry. The index stays put afterwards, since the
        // next entry has moved into this slot; advancing it would skip one.
        const Delayed due = delayed_[i];
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        PlaySound(due.channel, due.sound, due.volumeScale, due.pitch);
        // Outside PlaySound, so the haptic is requested even when sound is off.
        if (due.haptic) {
            HapticService::MakeLight();
        }
    }
}

void AudioManager::PlayTouchDown() {
    PlaySound(Channel::Touch, "pick", 1.2888889f, 0.8f);
}

void AudioManager::PlayTouchUp() {
    PlaySound(Channel::Touch, "drop", 1.2888889f, 0.6f);
}

void AudioManager::PlayOutInitBlomp() {
    if (!RateLimit(lastInitBlomp_, initBlompSoundInterval)) {
        return;
    }
    // Rises only for accepted plays: from 0.9 the first sounds at 0.92 and the second at 0.94,
    // until ResetCurrentInitBlompPitch starts the climb over.
    currentInitBlompPitch_ += initBlompPitchInterval;
    PlaySound(Channel::StartLevelBlomp, "appear", 1.1777778f, currentInitBlompPitch_);
}

void AudioManager::PlayTileRotate() {
    PlaySound(Channel::Default, "rotate", 1.3333335f, 0.6f);
}

void AudioManager::PlayTileShift() {
    delayed_.push_back(
        {"shift", Channel::Default, 1.3333335f, 0.6f, engine().time().time + kTileShiftDelay, false});
}

void AudioManager::PlayMerge(float volumeScale, float pitch, float delay) {
    delayed_.push_back(
        {"merge", Channel::Merge, volumeScale * 1.3022224f, pitch, engine().time().time + delay, true});
    // Without a delay the sound plays within this call instead of at the next frame's Update. Any
    // other entries already due are played along with it.
    if (delay <= 0) {
        Update();
    }
}

void AudioManager::PlayRocketIdle(const RocketEntity& source) {
    if (!IsSoundOn()) {
        return;
    }
    // The set counts each rocket once however often it asks, so the shared hum starts with the
    // first rocket and stops when the last one is taken out.
    rocketIdleSoundSources_.insert(&source);
    if (!rocketIdleSource_->isPlaying()) {
        rocketIdleSource_->Play();
    }
}

void AudioManager::StopRocketIdle(const RocketEntity& source) {
    if (!IsSoundOn()) {
        return;
    }
    rocketIdleSoundSources_.erase(&source);
    if (rocketIdleSoundSources_.empty()) {
        rocketIdleSource_->Stop();
    }
}

void AudioManager::PlayRocketSpawn() {
    PlaySound(Channel::Rocket, "spawn", 1.2888889f, 1);
}

void AudioManager::PlayRocketStart() {
    // The limit is tested first, so a refused launch draws no random pitch.
    if (RateLimit(lastRocketStart_, rocketStartInterval)) {
        PlaySound(Channel::RocketStart, "launch", 0.85f, engine::Random::Range(0.8f, 1.0f));
    }
}

void AudioManager::PlayRocketExplosion() {
    if (RateLimit(lastRocketExplosion_, rocketExplosionInterval)) {
        PlaySound(Channel::RocketExplosion, "explosion", 0.6f, 1);
    }
}

void AudioManager::PlayWave() {
    PlaySound(Channel::Default, "wave", 1, 1);
}

void AudioManager::PlayGameplayCollectableItem() {
    PlaySound(Channel::Default, "collect", 0.1f, 1);
}

void AudioManager::PlayLockedTileHiding() {
    PlaySound(Channel::Default, "unlock", 0.5f, 1);
}

void AudioManager::PlayBoosterHammer() {
    PlaySound(Channel::Default, "hammer", 1.6666667f, 1);
}

void AudioManager::PlayWin() {
    PlaySound(Channel::Default, "win", 1, 1);
}

void AudioManager::PlayOutOfSpace() {
    // The pitch is drawn on each call, even with sound off, and the drawn value is the one
    // recorded in Calls().
    PlaySound(Channel::Default, "fail", 2.0444446f, engine::Random::Range(0.8f, 1.1f));
}

}  // namespace game
