/*
 * Tests the game's sound player through the list of calls it records: spacing between repeated
 * sounds, loops that follow the sound setting, the rising pitch at level start and the single
 * shared instance. Time is stepped by hand, so the gaps between sounds are exact. Looking at the
 * list through Heard also empties it, so each check sees only what came after the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"
#include "platform/platform.h"

namespace game {
// A declaration is enough, since the tests only pass references on and never look inside a rocket.
class RocketEntity;
}

namespace {

using game::AudioManager;

class AudioManagerTest : public test::StateTest {
  protected:
    void SetUp() override {
        BootWith("{}");
        // The engine's object owns the component; audio_ is a plain pointer that ends with that
        // object.
        audio_ = &engine().CreateGameObject("AudioManager").AddComponent<AudioManager>();
        runner().Step();
    }

    // The sounds played or let through by the setting, by name, since the last look.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& call : audio_->Calls()) {
            names.push_back(call.sound);
        }
        audio_->ClearCalls();
        return names;
    }
    void SetSound(bool on) {
        // The setting can only be flipped here, so it is first compared with the wanted value;
        // asking for the state it already has must not turn it over. The step gives the player a
        // frame to follow the change.
        if (game::GameData::Inst().GetSettings().IsSoundOn() != on) {
            game::GameData::Inst().GetSettings().ToggleSound();
        }
        runner().Step();
    }
    // Rockets are only told apart by where they are.
    const game::RocketEntity& Rocket(int which) {
        return *reinterpret_cast<const game::RocketEntity*>(&rockets_[which]);
    }

    AudioManager* audio_ = nullptr;
    // Two elements give Rocket(0) and Rocket(1) two different addresses; the numbers in them are
    // not used.
    int rockets_[2] = {};
};

TEST_F(AudioManagerTest, RateLimitsCountRealTimeAndRunWithTheSoundOff) {
    runner().StepBy(0.2);
    audio_->PlayGetCoin();
    runner().StepBy(0.05);
    audio_->PlayGetCoin();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"coin"})) << "0.05 s apart: once";
    // This coin comes 0.15 seconds after the one that was heard and 0.1 after the one that was
    // dropped.
    runner().StepBy(0.1);
    audio_->PlayGetCoin();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"coin"})) << "0.1 s apart: again";

    // With the sound off the clock still moves: a coin right after a silent one stays silent.
    SetSound(false);
    runner().StepBy(0.2);
    audio_->PlayGetCoin();
    SetSound(true);
    audio_->PlayGetCoin();
    ASSERT_EQ(Heard().size(), 1u) << "only the silent one counted";
    // The merge keeps its light haptic with the sound off.
    SetSound(false);
    // Compared with the count just before, so haptics from earlier steps do not matter.
    const auto before = platform::Current().haptics->Calls().size();
    audio_->PlayMerge(1, 1, 0);
    EXPECT_EQ(platform::Current().haptics->Calls().size(), before + 1);
}

TEST_F(AudioManagerTest, TheLoopsFollowTheSoundSetting) {
    audio_->PlayRocketIdle(Rocket(0));
    audio_->PlayRocketIdle(Rocket(1));
    EXPECT_TRUE(audio_->IsRocketIdlePlaying());
    audio_->StopRocketIdle(Rocket(0));
    EXPECT_TRUE(audio_->IsRocketIdlePlaying()) << "one rocket still waits";
    SetSound(false);
    EXPECT_FALSE(audio_->IsRocketIdlePlaying()) << "switching the sound off stops the hum";
    SetSound(true);
    EXPECT_TRUE(audio_->IsRocketIdlePlaying()) << "and it comes back for the rocket still waiting";
    SetSound(false);
    audio_->StopRocketIdle(Rocket(1));
    SetSound(true);
    EXPECT_FALSE(audio_->IsRocketIdlePlaying()) << "a stop with the sound off still counts";
    SetSound(false);
    audio_->PlayRocketIdle(Rocket(0));
    EXPECT_FALSE(audio_->IsRocketIdlePlaying());
    SetSound(true);
    EXPECT_TRUE(audio_->IsRocketIdlePlaying());

    audio_->PlayWheelStarted();
    EXPECT_TRUE(audio_->IsWheelFanPlaying());
    SetSound(false);
    EXPECT_FALSE(audio_->IsWheelFanPlaying());
    audio_->PlayWheelStarted();
    EXPECT_FALSE(audio_->IsWheelFanPlaying()) << "no fan starts with the sound off";
    SetSound(true);
    // Started anew with the sound on, so that the end of the wheel has a running fan to fade out.
    audio_->PlayWheelStarted();
    audio_->PlayWheelOver();
    EXPECT_TRUE(audio_->IsWheelFanPlaying()) << "it fades out first";
    runner().Advance(0.4);
    EXPECT_FALSE(audio_->IsWheelFanPlaying());
}

TEST_F(AudioManagerTest, BallHitsShareTheirSpacingAndTheLevelStartPitchRises) {
    audio_->PlayWheelSpinBallHit(0.5f);
    runner().StepBy(0.02);
    audio_->PlayWheelSpinBallHitGlass(0.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"hit"})) << "0.02 s after a hit of either kind";
    // Now 0.07 seconds after the hit that sounded, which is far enough for the glass to be let
    // through.
    runner().StepBy(0.05);
    audio_->PlayWheelSpinBallHitGlass(0.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"glass"}));

    // The rise starts again from here, and the first sound is already one interval above the start
    // pitch; the third is three above. Heard emptied the list just before, so exactly these three
    // calls are in it.
    audio_->ResetCurrentInitBlompPitch();
    for (int i = 0; i < 3; ++i) {
        runner().StepBy(0.1);
        audio_->PlayOutInitBlomp();
    }
    ASSERT_EQ(audio_->Calls().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(audio_->Calls()[static_cast<std::size_t>(i)].pitch,
                        audio_->startPitch + audio_->initBlompPitchInterval * static_cast<float>(i + 1));
    }
}

TEST_F(AudioManagerTest, OnePlayerServesTheRunAndTheClickNeedsNone) {
    // A later player must not take the place of the first one.
    auto& second = engine().CreateGameObject("Another").AddComponent<AudioManager>();
    runner().Step();
    EXPECT_EQ(AudioManager::Instance(), audio_);
    (void)second;
    AudioManager::PlayClick();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click"}));
    // From here audio_ points to nothing, so Heard can no longer be used. The last click only has
    // to pass without a player to record it.
    engine().DestroyImmediate(audio_->gameObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::PlayClick();
}

}  // namespace
