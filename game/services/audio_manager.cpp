/*
 * Plays the game's sounds through one audio source per channel, plus two looping sources for the
 * rocket hum and the wheel's fan. One-shot operations end in PlaySound, which records the call and
 * then checks the sound setting; delayed ones wait in a queue that Update empties as game time
 * passes. Update also watches the setting and stops or resumes the loops when it changes. Awake
 * creates the sources, so it has to run before an instance plays anything.
 */
#include "game/services/audio_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"

namespace game {

namespace {

// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
engine::Handle<AudioManager>& TheInstance() {
    static engine::Handle<AudioManager> instance;
    return instance;
}

constexpr double kTileShiftDelay = 0.2;
constexpr double kLavaGiftJumpDelay = 0.5;
constexpr double kBallHitSpacing = 0.03;
// The volume the fan fades up to; the fade takes kFanFade seconds in both directions.
constexpr float kFanVolume = 0.2f;
constexpr float kFanFade = 0.3f;

}  // namespace

AudioManager* AudioManager::Instance() {
    return TheInstance().Get();
}

bool AudioManager::IsSoundOn() {
    return GameData::Inst().GetSettings().IsSoundOn();
}

void AudioManager::PlayClick() {
    if (AudioManager* audio = Instance()) {
        audio->PlaySound(Channel::Default, "click", 1.7777779f, 1);
    }
}

// The first instance wins. A later one destroys itself and returns before it creates sources or
// touches the shared handle.
void AudioManager::Awake() {
    if (TheInstance() && TheInstance().Get() != this) {
        engine::Destroy(*this);
        return;
    }
    TheInstance() = this;
    engine::DontDestroyOnLoad(gameObject());
    // The array is indexed by Channel. With a source for each, a pitch set for one channel leaves
    // the others as they are.
    for (auto& source : sources_) {
        source = &gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    // Prepares a looping source without starting it; the hum and the fan start later through Play.
    const auto loop = [this](const char* clip) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.SetLoop(true);
        source.SetClip(bank_.Get(clip));
        return &source;
    };
    rocketIdleSource_ = loop("hum");
    wheelFanLoopSource_ = loop("whir");
    // Silent at first, so that the first fade rises from zero.
    wheelFanLoopSource_->SetVolume(0);
    // Read here rather than at construction, so a startPitch changed before Awake counts.
    currentInitBlompPitch_ = startPitch;
    // The setting as it stands now, so the first Update acts only on a real change.
    soundOn_ = IsSoundOn();
    delayed_.reserve(64);
    calls_.reserve(256);
}

void AudioManager::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the handle of the instance that
    // stays.
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void AudioManager::PlaySound(Channel channel, const char* sound, float volumeScale, float pitch) {
    // Recorded before the setting is checked, so muted calls are listed. Calls dropped by
    // RateLimit or PlayBallHit never get here.
    calls_.push_back({sound, volumeScale, pitch, engine().time().time});
    if (!IsSoundOn()) {
        return;
    }
    engine::AudioSource& source = Source(channel);
    // The pitch belongs to the source, not to the single shot, so each play sets it anew.
    source.SetPitch(pitch);
    source.PlayOneShot(bank_.Get(sound), volumeScale);
}

// Only the due time is fixed here. The sound setting is read when the entry comes due, so
// switching the sound off in between mutes it.
void AudioManager::PlayLater(Channel channel, const char* sound, float volumeScale, float pitch, double delay,
                             bool haptic) {
    delayed_.push_back({sound, channel, volumeScale, pitch, engine().time().time + delay, haptic});
}

// Measures real time, and moves the caller's mark only when it lets a sound through. With an
// interval of 0.1, calls at 0, 0.06 and 0.12 s give sounds at 0 and 0.12; if refused calls moved
// the mark too, a steady stream would stay silent after its first sound.
bool AudioManager::RateLimit(double& last, double interval) const {
    const double now = engine().realtimeSinceStartup();
    if (now - last < interval) {
        return false;
    }
    last = now;
    return true;
}

void AudioManager::Update() {
    const bool on = IsSoundOn();
    // Compared with the last value seen, so the loops are touched once per change and not each
    // frame.
    if (on != soundOn_) {
        soundOn_ = on;
        ApplySoundSetting(on);
    }
    const double now = engine().time().time;
    // The index advances only past entries that are not yet due. After an erase the next entry has
    // slid into the same position, and stepping on would skip it.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due > now) {
            ++i;
            continue;
        }
        // Copied before the erase, since a reference would then no longer name this entry.
        const Delayed due = delayed_[i];
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        PlaySound(due.channel, due.sound, due.volumeScale, due.pitch);
        if (due.haptic) {
            HapticService::MakeLight();
        }
    }
}

// Switching on brings back only the hum; the fan stays stopped until the next PlayWheelStarted.
void AudioManager::ApplySoundSetting(bool on) {
    if (!on) {
        rocketIdleSource_->Stop();
        // Killed before the volume is zeroed, as a running fade would keep writing its own values
        // over it.
        wheelFanFade_.Kill();
        wheelFanLoopSource_->Stop();
        wheelFanLoopSource_->SetVolume(0);
    } else if (!rocketIdleSoundSources_.empty() && !rocketIdleSource_->isPlaying()) {
        rocketIdleSource_->Play();
    }
}

// The null check covers a question asked before Awake.
bool AudioManager::IsRocketIdlePlaying() const {
    return rocketIdleSource_ != nullptr && rocketIdleSource_->isPlaying();
}

bool AudioManager::IsWheelFanPlaying() const {
    return wheelFanLoopSource_ != nullptr && wheelFanLoopSource_->isPlaying();
}

// ------------------------------------------------------------------------------------- board

void AudioManager::PlayTouchDown() {
    PlaySound(Channel::Touch, "pick", 1.2888889f, 0.8f);
}

void AudioManager::PlayTouchUp() {
    PlaySound(Channel::Touch, "drop", 1.2888889f, 0.6f);
}

// The scale is multiplied by the clip's own factor: 0.5 becomes about 0.65. With no delay the
// entry is due at once, and the direct call to Update plays it now instead of on the next frame,
// along with anything else already due.
void AudioManager::PlayMerge(float volumeScale, float pitch, float delay) {
    PlayLater(Channel::Merge, "merge", volumeScale * 1.3022224f, pitch, delay, true);
    if (delay <= 0) {
        Update();
    }
}

void AudioManager::PlayTargetCounter() {
    PlaySound(Channel::TargetCounter, "tick", 0.2f, 1);
}

void AudioManager::PlayGoalReached() {
    PlaySound(Channel::Default, "reward", 0.2f, 1);
}

void AudioManager::PlayWin() {
    PlaySound(Channel::Default, "win", 1, 1);
}

void AudioManager::PlayOutOfSpace() {
    PlaySound(Channel::Default, "fail", 2.0444446f, engine::Random::Range(0.8f, 1.1f));
}

void AudioManager::PlayGetCoin() {
    if (RateLimit(lastCoins_, coinsSoundInterval)) {
        PlaySound(Channel::Coins, "coin", 1.3333335f, 1);
    }
}

// Has its own mark, apart from PlayGetCoin's, so neither sound holds back the other.
void AudioManager::PlayRouletteCoinsCounter() {
    if (RateLimit(lastRouletteCoins_, rouletteCoinsSoundInterval)) {
        PlaySound(Channel::Default, "tick", 1.2f, 1);
    }
}

void AudioManager::PlayOutInitBlomp() {
    if (!RateLimit(lastInitBlomp_, initBlompSoundInterval)) {
        return;
    }
    // Raised before playing, so with the defaults the first sound is at 0.92 and the second at
    // 0.94. A call refused above leaves the pitch alone.
    currentInitBlompPitch_ += initBlompPitchInterval;
    PlaySound(Channel::StartLevelBlomp, "appear", 1.1777778f, currentInitBlompPitch_);
}

void AudioManager::PlayTimerTick() {
    PlaySound(Channel::Default, "tick", 1.3333335f, 1);
}

void AudioManager::PlayTileRotate() {
    PlaySound(Channel::Default, "rotate", 1.3333335f, 0.6f);
}

void AudioManager::PlayTileShift() {
    PlayLater(Channel::Default, "shift", 1.3333335f, 0.6f, kTileShiftDelay);
}

// ------------------------------------------------------------------------------------ rockets

void AudioManager::PlayRocketSpawn() {
    PlaySound(Channel::Rocket, "spawn", 1.2888889f, 1);
}

void AudioManager::PlayRocketStart() {
    if (RateLimit(lastRocketStart_, rocketStartInterval)) {
        PlaySound(Channel::RocketStart, "launch", 0.85f, engine::Random::Range(0.8f, 1.0f));
    }
}

// The default window of 0.01 s merges explosions set off almost together into one sound.
void AudioManager::PlayRocketExplosion() {
    if (RateLimit(lastRocketExplosion_, rocketExplosionInterval)) {
        PlaySound(Channel::RocketExplosion, "explosion", 0.6f, 1);
    }
}

void AudioManager::PlayRocketIdle(const RocketEntity& source) {
    // The wish is kept with the sound off, so that a later stop still finds it and the hum
    // comes back when the sound is switched on while the rocket still waits.
    rocketIdleSoundSources_.insert(&source);
    // A further rocket finds the hum already running and leaves it alone.
    if (IsSoundOn() && !rocketIdleSource_->isPlaying()) {
        rocketIdleSource_->Play();
    }
}

// With two rockets waiting, stopping one leaves the hum running; it ends when the set is empty.
// The set holds addresses, so a rocket that asked twice counts once, and stopping one that never
// asked erases nothing.
void AudioManager::StopRocketIdle(const RocketEntity& source) {
    rocketIdleSoundSources_.erase(&source);
    if (rocketIdleSoundSources_.empty()) {
        rocketIdleSource_->Stop();
    }
}

void AudioManager::PlayWinstreakRocketComboSpawn() {
    PlaySound(Channel::Default, "spawn", 1.3333335f, 0.9f);
}

void AudioManager::PlayWinstreakWidgetScalePump() {
    PlaySound(Channel::Default, "pump", 1.7222222f, 1.4f);
}

void AudioManager::PlayWinstreakWidgetChangeState() {
    PlaySound(Channel::Default, "pop", 2.0444446f, 1);
}

void AudioManager::PlayWinStreakStartLevelMoving() {
    PlaySound(Channel::Default, "whoosh", 0.5f, 1);
}

// ----------------------------------------------------------------------------------- boosters

void AudioManager::PlayWave() {
    PlaySound(Channel::Default, "wave", 1, 1);
}

void AudioManager::PlayBoosterHammer() {
    PlaySound(Channel::Default, "hammer", 1.6666667f, 1);
}

void AudioManager::PlayBoosterShuffle() {
    PlaySound(Channel::Default, "whoosh", 1.8888891f, 1);
}

void AudioManager::PlayBoosterCollect() {
    if (RateLimit(lastBoosterCollect_, boosterCollectInterval)) {
        PlaySound(Channel::Default, "collect", 0.45f, 1);
    }
}

void AudioManager::PlayIceBreak() {
    PlaySound(Channel::Default, "ice", 1.4444444f, 1);
}

void AudioManager::PlayLockedTileHiding() {
    PlaySound(Channel::Default, "unlock", 0.5f, 1);
}

// The same clip as PlayBoosterCollect, but quieter and with no rate limit, so calls in quick
// succession each play.
void AudioManager::PlayGameplayCollectableItem() {
    PlaySound(Channel::Default, "collect", 0.1f, 1);
}

// -------------------------------------------------------------------------------- lobby, events

void AudioManager::PlayContentRewardPanelOpen() {
    PlaySound(Channel::Default, "reward", 0.7f, 1);
}

void AudioManager::PlayWidgetPump() {
    PlaySound(Channel::Default, "pump", 1, 1);
}

void AudioManager::PlayLobbyLevelLabelPump() {
    PlaySound(Channel::Default, "pump", 1, 0.8f);
}

void AudioManager::PlayLobbyHardFlagAppearance() {
    PlaySound(Channel::Default, "pop", 1, 1);
}

void AudioManager::PlayLobbyCollectableStarSpawn() {
    PlaySound(Channel::Default, "spawn", 0.5f, 1);
}

void AudioManager::PlayRefill() {
    PlaySound(Channel::Default, "reward", 0.75f, 1);
}

void AudioManager::PlayRaceBlompJump() {
    if (RateLimit(lastRaceJump_, raceJumpInterval)) {
        PlaySound(Channel::Default, "jump", 1, 1);
    }
}

// Jumps and falls keep separate marks, so a fall right after a jump is still heard.
void AudioManager::PlayRaceBlompFall() {
    if (RateLimit(lastRaceFall_, raceFallInterval)) {
        PlaySound(Channel::Default, "fall", 1, 1);
    }
}

void AudioManager::PlayRaceWin() {
    PlaySound(Channel::Default, "win", 1, 1);
}

void AudioManager::PlayRaceDefeat() {
    PlaySound(Channel::Default, "fail", 1, 1);
}

// Shares the Rocket source with PlayRocketSpawn; the sounds on that channel use pitch 1, so none
// shifts another.
void AudioManager::PlayLavaEventStart() {
    PlaySound(Channel::Rocket, "whoosh", 0.3f, 1);
}

void AudioManager::PlayLavaEventPanelOpen() {
    PlaySound(Channel::Rocket, "pop", 1.3333335f, 1);
}

void AudioManager::PlayLavaEventGiftJump() {
    PlayLater(Channel::Default, "jump", 1.6666667f, 1, kLavaGiftJumpDelay);
}

void AudioManager::PlayLavaEventBlompJump() {
    PlaySound(Channel::Default, "jump", 0.8f, 1);
}

void AudioManager::PlayLavaEventBlompFall() {
    PlaySound(Channel::Rocket, "fall", 1.3333335f, 1);
}

void AudioManager::PlayLavaEventCompleted() {
    PlaySound(Channel::Default, "win", 0.8f, 1);
}

void AudioManager::PlayLavaEventGiftOpened() {
    PlaySound(Channel::Default, "reward", 0.95f, 1);
}

// -------------------------------------------------------------------------------------- wheel

void AudioManager::PlayWheelStarted() {
    // Checked here because the fan loop is started directly, not through PlaySound.
    if (!IsSoundOn()) {
        return;
    }
    PlaySound(Channel::Default, "whoosh", 0.3f, 1);
    // A fade-out left from the previous spin would pull the volume down and then stop the loop
    // started here.
    wheelFanFade_.Kill();
    wheelFanLoopSource_->Play();
    engine::AudioSource* fan = wheelFanLoopSource_;
    wheelFanFade_ = engine::tween::To(
        *fan, [](engine::AudioSource& s) { return s.volume(); },
        [](engine::AudioSource& s, float v) { s.SetVolume(v); }, kFanVolume, kFanFade);
}

void AudioManager::PlayWheelOver() {
    PlaySound(Channel::Default, "reward", 0.4f, 1);
    wheelFanFade_.Kill();
    engine::AudioSource* fan = wheelFanLoopSource_;
    // The loop stops only once the fade has reached zero, so the fan does not cut off abruptly.
    wheelFanFade_ = engine::tween::To(
                        *fan, [](engine::AudioSource& s) { return s.volume(); },
                        [](engine::AudioSource& s, float v) { s.SetVolume(v); }, 0.0f, kFanFade)
                        .OnComplete([fan] { fan->Stop(); });
}

// Both kinds of hit share one mark, kept in game time, unlike RateLimit. After a hit at 1.00 s,
// one at 1.02 is dropped and one at 1.04 plays.
void AudioManager::PlayBallHit(const char* sound, float volume) {
    const double now = engine().time().time;
    if (now - wheelBallHitLastPlayed_ < kBallHitSpacing) {
        return;
    }
    wheelBallHitLastPlayed_ = now;
    // The random pitch goes to the Pitched channel, which keeps it off the Default source.
    PlaySound(Channel::Pitched, sound, volume, engine::Random::Range(0.8f, 1.2f));
}

void AudioManager::PlayWheelSpinBallHit(float volume) {
    PlayBallHit("hit", volume);
}

void AudioManager::PlayWheelSpinBallHitGlass(float volume) {
    PlayBallHit("glass", volume);
}

void AudioManager::PlayWheelCatchTheBall() {
    PlaySound(Channel::Default, "pop", 0.5f, 1);
}

void AudioManager::PlayWheelReward() {
    PlaySound(Channel::Default, "reward", 0.5f, 1);
}

}  // namespace game
