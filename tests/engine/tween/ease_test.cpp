/*
 * Checks the easing curves in two ways: played frame by frame through a real tween, and evaluated
 * directly through EvaluateEase. The table test takes one row per ease and compares the tween's
 * value at five frames, while the direct tests scan each curve for its ends and for jumps. The
 * last two tests cover which ease a tween gets when none is set, and what a custom function or a
 * changed manager default does to that. Frame counts rest on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tween_fixture.h"

namespace {

using engine::tween::Ease;
using engine::tween::EaseName;
using engine::tween::EvaluateEase;

struct EaseCase {
    Ease ease;
    float at10;  // eased progress at 10, 25, 50 and 75 % of the time
    float at25;
    float at50;
    float at75;
};

class EaseTableTest : public test::TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// Values are those of the published Penner formulas, worked out apart from this code.
TEST_P(EaseTableTest, AOneSecondTweenFollowsTheCurveFrameByFrame) {
    const EaseCase& c = GetParam();
    float value = 0;
    // The value runs from 0 to 1, so it equals the eased progress and can be compared with the
    // table directly.
    FloatTween(value, 1.0f, 1.0f).SetEase(c.ease);
    // Frames stand for shares of the 60-frame second: 10 % is frame 6, 25 % is frame 15. Linear
    // must therefore show 0.1 at frame 6.
    const std::pair<int, float> checkpoints[] = {
        {6, c.at10}, {15, c.at25}, {30, c.at50}, {45, c.at75}, {60, 1.0f}};
    int played = 0;
    for (const auto& [frames, expected] : checkpoints) {
        // Checkpoints count from the start, so just the difference is played: 6 frames, then 9,
        // then 15 three times.
        Frames(frames - played);
        played = frames;
        EXPECT_NEAR(value, expected, 2e-4) << "at frame " << frames;
    }
    EXPECT_EQ(value, 1.0f);  // the end value exactly, free of rounding
}

// The ease's name becomes the test's name, so EaseName must give each row a distinct, valid
// identifier. The Back rows leave the range 0 to 1 on purpose: InBack is at -0.087698 halfway.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTableTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.100000f, 0.250000f, 0.500000f, 0.750000f},
                      EaseCase{Ease::InSine, 0.012312f, 0.076120f, 0.292893f, 0.617317f},
                      EaseCase{Ease::OutSine, 0.156434f, 0.382683f, 0.707107f, 0.923880f},
                      EaseCase{Ease::InOutSine, 0.024472f, 0.146447f, 0.500000f, 0.853553f},
                      EaseCase{Ease::InQuad, 0.010000f, 0.062500f, 0.250000f, 0.562500f},
                      EaseCase{Ease::OutQuad, 0.190000f, 0.437500f, 0.750000f, 0.937500f},
                      EaseCase{Ease::InOutQuad, 0.020000f, 0.125000f, 0.500000f, 0.875000f},
                      EaseCase{Ease::InCubic, 0.001000f, 0.015625f, 0.125000f, 0.421875f},
                      EaseCase{Ease::OutCubic, 0.271000f, 0.578125f, 0.875000f, 0.984375f},
                      EaseCase{Ease::InOutCubic, 0.004000f, 0.062500f, 0.500000f, 0.937500f},
                      EaseCase{Ease::InQuart, 0.000100f, 0.003906f, 0.062500f, 0.316406f},
                      EaseCase{Ease::OutQuart, 0.343900f, 0.683594f, 0.937500f, 0.996094f},
                      EaseCase{Ease::InOutQuart, 0.000800f, 0.031250f, 0.500000f, 0.968750f},
                      EaseCase{Ease::InQuint, 0.000010f, 0.000977f, 0.031250f, 0.237305f},
                      EaseCase{Ease::OutQuint, 0.409510f, 0.762695f, 0.968750f, 0.999023f},
                      EaseCase{Ease::InOutQuint, 0.000160f, 0.015625f, 0.500000f, 0.984375f},
                      EaseCase{Ease::InExpo, 0.001953f, 0.005524f, 0.031250f, 0.176777f},
                      EaseCase{Ease::OutExpo, 0.500000f, 0.823223f, 0.968750f, 0.994476f},
                      EaseCase{Ease::InOutExpo, 0.001953f, 0.015625f, 0.500000f, 0.984375f},
                      EaseCase{Ease::InCirc, 0.005013f, 0.031754f, 0.133975f, 0.338562f},
                      EaseCase{Ease::OutCirc, 0.435890f, 0.661438f, 0.866025f, 0.968246f},
                      EaseCase{Ease::InOutCirc, 0.010102f, 0.066987f, 0.500000f, 0.933013f},
                      EaseCase{Ease::InBack, -0.014314f, -0.064137f, -0.087698f, 0.182590f},
                      EaseCase{Ease::OutBack, 0.408828f, 0.817410f, 1.087697f, 1.064137f},
                      EaseCase{Ease::InOutBack, -0.037519f, -0.099682f, 0.500000f, 1.099682f},
                      EaseCase{Ease::InBounce, 0.011875f, 0.027344f, 0.234375f, 0.527344f},
                      EaseCase{Ease::OutBounce, 0.075625f, 0.472656f, 0.765625f, 0.972656f},
                      EaseCase{Ease::InOutBounce, 0.030000f, 0.117188f, 0.500000f, 0.882812f}),
    [](const auto& param) { return std::string(EaseName(param.param.ease)); });

// Piecewise curves (InOut halves, bounces) must meet where their pieces join.
TEST(EaseCurves, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    // Walks the enum by number, so its values must run from 0 to kLastEase without gaps. An ease
    // added beyond kLastEase would be left out.
    for (int e = 0; e <= static_cast<int>(engine::tween::kLastEase); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        float last = 0;
        float worst = 0;
        for (int i = 1; i <= 10000; ++i) {
            const float v = EvaluateEase(ease, static_cast<float>(i) / 10000.0f);
            worst = std::max(worst, std::abs(v - last));
            last = v;
        }
        // The limit has to let steep but continuous curves through: OutCirc rises by about sqrt(2
        // / 10000) = 0.014 in its very first step.
        EXPECT_LT(worst, 0.02f) << EaseName(ease);
    }
}

TEST(EaseCurves, OvershootShapesTheBackCurves) {
    // Without overshoot OutBack is OutCubic.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.3f, 0.0f), EvaluateEase(Ease::OutCubic, 0.3f), 1e-6);
    // At 0.6 the OutBack formula gives 0.936 + 0.096 times the overshoot, so a larger overshoot
    // lifts the curve.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));
}

class TweenEaseTest : public test::TweenTest {};

TEST_F(TweenEaseTest, DefaultIsOutQuadAndACustomCurveReplacesIt) {
    float plain = 0;
    float custom = 0;
    // Calls To directly, because FloatTween sets Linear and would hide the default.
    engine::tween::To([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f);
    FloatTween(custom, 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Frames(30);
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, and the custom cube gives 0.125.
    EXPECT_NEAR(plain, 0.75f, 1e-4);
    EXPECT_NEAR(custom, 0.125f, 1e-4);
}

TEST_F(TweenEaseTest, TheManagersDefaultEaseAppliesToTweensMadeAfterwards) {
    // Must come before To, since the default reaches tweens made afterwards.
    engine::tween::Tweens(engine()).SetDefaultEase(Ease::Linear);
    float value = 0;
    engine::tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Frames(15);
    // A quarter of the way Linear gives 0.25, where OutQuad would give 0.4375, so the two defaults
    // cannot be confused.
    EXPECT_NEAR(value, 0.25f, 1e-4);
}

}  // namespace
