#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween/tween.h"

namespace game {

class RocketEntity;

// The game's sound player: one named operation per sound, each with its channel, clip, volume
// and pitch; some add a delay, a minimum interval or a loop. Every sound, the loops included,
// follows the player's sound setting. The first one made serves the whole run. It keeps a record
// of what it played or would have played, for the tests.
class AudioManager final : public engine::GameBehaviour {
  public:
    struct Call {
        std::string sound;
        float volumeScale = 1;
        float pitch = 1;
        double time = 0;  // game time when it played
    };

    // The live instance, or none.
    static AudioManager* Instance();
    static bool IsSoundOn();
    // Needs no instance: without one nothing plays.
    static void PlayClick();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayTouchDown();
    void PlayTouchUp();
    // After `delay` seconds of game time, then a light haptic (with the sound off too).
    void PlayMerge(float volumeScale, float pitch, float delay);
    void PlayTargetCounter();
    void PlayGoalReached();
    void PlayWin();
    void PlayOutOfSpace();
    void PlayGetCoin();
    void PlayRouletteCoinsCounter();
    // The level-start part sound, at a pitch that rises with each play.
    void PlayOutInitBlomp();
    void ResetCurrentInitBlompPitch() { currentInitBlompPitch_ = startPitch; }
    void PlayTimerTick();
    void PlayTileRotate();
    // Plays 0.2 s later.
    void PlayTileShift();
    void PlayRocketSpawn();
    void PlayRocketStart();
    void PlayRocketExplosion();
    // The idle hum plays while any rocket wants it and the sound is on.
    void PlayRocketIdle(const RocketEntity& source);
    void StopRocketIdle(const RocketEntity& source);
    void PlayWinstreakRocketComboSpawn();
    void PlayWinstreakWidgetScalePump();
    void PlayWinstreakWidgetChangeState();
    void PlayWinStreakStartLevelMoving();
    void PlayWave();
    void PlayBoosterHammer();
    void PlayBoosterShuffle();
    void PlayBoosterCollect();
    void PlayIceBreak();
    void PlayLockedTileHiding();
    void PlayGameplayCollectableItem();
    void PlayContentRewardPanelOpen();
    void PlayWidgetPump();
    void PlayLobbyLevelLabelPump();
    void PlayLobbyHardFlagAppearance();
    void PlayLobbyCollectableStarSpawn();
    void PlayRefill();
    void PlayRaceBlompJump();
    void PlayRaceBlompFall();
    void PlayRaceWin();
    void PlayRaceDefeat();
    void PlayLavaEventStart();
    void PlayLavaEventPanelOpen();
    // Plays 0.5 s later.
    void PlayLavaEventGiftJump();
    void PlayLavaEventBlompJump();
    void PlayLavaEventBlompFall();
    void PlayLavaEventCompleted();
    void PlayLavaEventGiftOpened();
    // The wheel's fan loop fades in with the start and out with the ball's stop.
    void PlayWheelStarted();
    void PlayWheelOver();
    // Skipped within 0.03 s of game time of the last ball hit of either kind.
    void PlayWheelSpinBallHit(float volume);
    void PlayWheelSpinBallHitGlass(float volume);
    void PlayWheelCatchTheBall();
    void PlayWheelReward();

    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    [[nodiscard]] bool IsRocketIdlePlaying() const;
    [[nodiscard]] bool IsWheelFanPlaying() const;

    float startPitch = 0.9f;
    float initBlompPitchInterval = 0.02f;
    double coinsSoundInterval = 0.1;
    double rouletteCoinsSoundInterval = 0.1;
    double initBlompSoundInterval = 0.1;
    double boosterCollectInterval = 0.1;
    double raceJumpInterval = 0.1;
    double raceFallInterval = 0.1;
    double rocketExplosionInterval = 0.01;
    double rocketStartInterval = 0.1;

  private:
    enum class Channel : std::uint8_t {
        Default,
        Pitched,
        Merge,
        Touch,
        Coins,
        TargetCounter,
        Rocket,
        RocketExplosion,
        RocketStart,
        StartLevelBlomp,
        Count
    };
    struct Delayed {
        const char* sound;
        Channel channel;
        float volumeScale;
        float pitch;
        double due;
        bool haptic;
    };

    void PlaySound(Channel channel, const char* sound, float volumeScale, float pitch);
    void PlayLater(Channel channel, const char* sound, float volumeScale, float pitch, double delay,
                   bool haptic = false);
    bool RateLimit(double& last, double interval) const;
    void PlayBallHit(const char* sound, float volume);
    // The loops follow the setting: off stops them, on again resumes the rocket hum that is
    // still wanted.
    void ApplySoundSetting(bool on);
    engine::AudioSource& Source(Channel channel) { return *sources_[static_cast<std::size_t>(channel)]; }

    engine::SoundBank bank_ = engine::SoundBank::WithDefaults();
    std::array<engine::AudioSource*, static_cast<std::size_t>(Channel::Count)> sources_{};
    engine::AudioSource* rocketIdleSource_ = nullptr;
    engine::AudioSource* wheelFanLoopSource_ = nullptr;
    engine::tween::Tween wheelFanFade_;
    std::set<const RocketEntity*> rocketIdleSoundSources_;
    std::vector<Delayed> delayed_;
    std::vector<Call> calls_;
    float currentInitBlompPitch_ = 0.9f;
    // Long ago, so that a sound asked for in the run's first moments plays.
    static constexpr double kNever = -1e9;
    double lastCoins_ = kNever;
    double lastRouletteCoins_ = kNever;
    double lastInitBlomp_ = kNever;
    double lastBoosterCollect_ = kNever;
    double lastRaceJump_ = kNever;
    double lastRaceFall_ = kNever;
    double lastRocketStart_ = kNever;
    double lastRocketExplosion_ = kNever;
    double wheelBallHitLastPlayed_ = kNever;
    bool soundOn_ = true;
};

}  // namespace game
