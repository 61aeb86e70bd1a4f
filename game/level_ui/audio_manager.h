#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/component.h"
#include "engine/object.h"

namespace game {

class RocketEntity;

// The game's sound player: one named operation per sound, each with its channel, clip, volume
// and pitch; some add a delay, a minimum interval or a loop. All sound follows the player's sound
// setting. The first one made serves the whole run. It keeps a record of what it was asked to
// play, for the tests.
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

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PlayTouchDown();
    void PlayTouchUp();
    // The level-start part sound, at a pitch that rises with each play.
    void PlayOutInitBlomp();
    void ResetCurrentInitBlompPitch() { currentInitBlompPitch_ = startPitch; }
    void PlayTileRotate();
    // Plays 0.2 s later.
    void PlayTileShift();
    // After `delay` seconds of game time, then a light haptic.
    void PlayMerge(float volumeScale, float pitch, float delay);
    void PlayRocketIdle(const RocketEntity& source);
    void StopRocketIdle(const RocketEntity& source);
    void PlayRocketSpawn();
    void PlayRocketStart();
    void PlayRocketExplosion();
    void PlayWave();
    void PlayGameplayCollectableItem();
    void PlayLockedTileHiding();
    void PlayBoosterHammer();
    void PlayWin();
    void PlayOutOfSpace();

    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    float startPitch = 0.9f;
    float initBlompPitchInterval = 0.02f;
    double initBlompSoundInterval = 0.1;
    double rocketStartInterval = 0.1;
    double rocketExplosionInterval = 0.01;

  private:
    enum class Channel : std::uint8_t {
        Default,
        Touch,
        Merge,
        StartLevelBlomp,
        Rocket,
        RocketStart,
        RocketExplosion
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
    bool RateLimit(double& last, double interval) const;
    engine::AudioSource& Source(Channel channel);

    engine::SoundBank bank_ = engine::SoundBank::WithDefaults();
    std::vector<engine::AudioSource*> sources_;
    engine::AudioSource* rocketIdleSource_ = nullptr;
    std::set<const RocketEntity*> rocketIdleSoundSources_;
    std::vector<Delayed> delayed_;
    std::vector<Call> calls_;
    float currentInitBlompPitch_ = 0.9f;
    double lastInitBlomp_ = -1e9;
    double lastRocketStart_ = -1e9;
    double lastRocketExplosion_ = -1e9;
};

}  // namespace game
