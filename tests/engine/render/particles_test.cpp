/*
 * Drives a ParticleEmitter through the headless engine of RenderTest and checks which particles it
 * holds after a given stretch of game time. Make hands each test an inactive emitter with a fixed
 * seed; the test changes the settings, activates the object, sets it going by play-on-awake, Play,
 * Restart or Emit, and moves time on with the runner. The checks read the emitter itself and, in
 * the gravity test, also the draw commands its particles turn into.
 */
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Color;
using engine::ParticleEmitter;

class ParticlesTest : public render_test::RenderTest {
  protected:
    ParticleEmitter& Make(bool playOnAwake = false) {
        auto& go = engine().CreateGameObject("fx");
        go.transform().SetPosition({0, 0, 0});
        // Built inactive so that the settings are in place before it first plays.
        go.SetActive(false);
        auto& e = go.AddComponent<ParticleEmitter>();
        e.playOnAwake = playOnAwake;
        e.randomSeed = 7;
        e.startLifetime = 0.5f;
        e.duration = 1;
        return e;
    }
};

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndTheSystemEndsWhenTheLastParticleDies) {
    auto& e = Make(true);
    e.startLifetime = 0.3f;
    // A burst reads as time, count, cycles and interval, so the second one gives 3 particles at
    // 0.5 s and 3 more at 0.6 s. With a life of 0.3 s, the first five are gone by 0.4 s and the
    // second burst's six by 0.9 s, which leaves just the last burst's 2 once the cycle has ended.
    e.bursts = {{0, 5, 1, 0}, {0.5f, 3, 2, 0.1f}, {0.9f, 2, 1, 0}};
    e.gameObject().SetActive(true);  // plays on enable
    EXPECT_TRUE(e.isPlaying());
    runner().Step();
    EXPECT_EQ(e.particleCount(), 5);
    runner().Advance(0.4);
    EXPECT_EQ(e.particleCount(), 0);
    runner().Advance(0.15);  // past 0.5
    EXPECT_EQ(e.particleCount(), 3);
    runner().Advance(0.1);  // past 0.6: the burst's second cycle
    EXPECT_EQ(e.particleCount(), 6);
    EXPECT_TRUE(e.isEmitting());
    runner().Advance(0.4);  // past the end of the 1 s cycle, which does not loop
    EXPECT_FALSE(e.isEmitting());
    EXPECT_EQ(e.particleCount(), 2);
    EXPECT_TRUE(e.isPlaying()) << "still alive while particles are";
    runner().Advance(0.5);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticlesTest, LoopingRateEmissionAndStop) {
    auto& e = Make();
    e.gameObject().SetActive(true);
    e.looping = true;
    e.emissionRate = 60;
    e.bursts = {{0, 10, 1, 0}};
    e.startLifetime = 10;
    e.Play();
    runner().Advance(1.0);
    // Sixty from the rate and the burst once per cycle; the new cycle's burst may have fired.
    EXPECT_GE(e.particleCount(), 69);
    // The upper bound is 60 + 10 + 10 = 80 plus one for rounding at a frame's edge, as the lower
    // bound is 70 less one.
    EXPECT_LE(e.particleCount(), 81);
    runner().Advance(1.0);
    EXPECT_GE(e.particleCount(), 139);
    e.Stop();
    EXPECT_FALSE(e.isPlaying());
    const int left = e.particleCount();
    runner().Step();
    EXPECT_EQ(e.particleCount(), left) << "stopping ends emission, not the particles";
    e.Stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticlesTest, ParticlesFallUnderGravityAndFadeToTheEndColour) {
    auto& e = Make();
    e.gameObject().SetActive(true);
    e.startSpeed = 0;
    e.gravityModifier = 1;
    e.startLifetime = 2;
    e.startColor = Color(1, 1, 0, 1);
    e.endColor = Color(1, 0, 0, 0);
    e.startSize = 0.5f;
    e.startSizeMultiplier = 2;
    e.Play();
    e.Emit(1);
    runner().Advance(1.0);
    ASSERT_EQ(e.particleCount(), 1);
    const auto& p = e.particles().front();
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f);  // stepped at 60 Hz
    EXPECT_FLOAT_EQ(p.size, 1);

    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].kind, engine::ShapeKind::Ellipse);
    // Size 0.5 times 2 is one unit, so 96 px. Frame steps once more, which puts the particle
    // slightly past half of its 2 s life, hence the slack on the colours.
    EXPECT_NEAR(frame[0].size.x, 96, 1e-3f);
    EXPECT_NEAR(frame[0].color.a, 0.5f, 0.02f);
    EXPECT_NEAR(frame[0].color.g, 0.5f, 0.02f);
}

TEST_F(ParticlesTest, ASeedRepeatsTheSameParticles) {
    auto& e = Make();
    e.gameObject().SetActive(true);
    e.speedVariation = 0.5f;
    e.shapeRadius = 1;
    e.Restart();
    e.Emit(4);
    const auto first = e.particles();
    e.Restart();
    e.Emit(4);
    ASSERT_EQ(e.particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(e.particles()[i].position, first[i].position);
        EXPECT_EQ(e.particles()[i].velocity, first[i].velocity);
    }
    e.gameObject().SetActive(false);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isPlaying());
}

}  // namespace
