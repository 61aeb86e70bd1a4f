/*
 * Tests a spring chain that swings a target transform. Each test sets the bone's parameters,
 * punches it or moves its object, steps frames, then reads the bone's offset and the target's
 * local pose. The fixture hangs the target 0.1 above the moving part and runs one frame before the
 * test body starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/spring_bone.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::SpringBone;
using engine::Vector3;

class SpringBoneTest : public test::EngineTest {
  protected:
    SpringBoneTest() {
        auto& part = engine().CreateGameObject("part");
        part.transform().SetPosition({2, 3, 0});
        content = &engine().CreateGameObject("content", &part.transform()).transform();
        content->SetLocalPosition({0, 0.1f, 0});
        bone = &part.AddComponent<SpringBone>();
        bone->SetTarget(content);
        runner().Step();
    }
    // The length drops the direction, so a swing to either side counts towards a peak.
    float Wander() const { return bone->offset().position.Magnitude(); }

    engine::Transform* content = nullptr;
    SpringBone* bone = nullptr;
};

TEST_F(SpringBoneTest, APunchWobblesAndDiesAway) {
    runner().StepFrames(30);
    EXPECT_EQ(bone->offset().position, Vector3()) << "a still chain stays at rest";
    EXPECT_EQ(content->localPosition(), Vector3(0, 0.1f, 0));

    // The hammer wave's settings.
    bone->Punch({0.015f, 0, 0}, 0.1f, 0.03f, 0.01f);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        runner().Step();
        peak = std::max(peak, Wander());
    }
    EXPECT_GT(peak, 0.01f);
    EXPECT_NEAR(content->localPosition().x, bone->offset().position.x, 1e-6) << "the target shows the offset";
    runner().Advance(4);
    EXPECT_LT(Wander(), peak * 0.05f);
    EXPECT_NEAR(content->localPosition().y, 0.1f + bone->offset().position.y, 1e-6);
}

TEST_F(SpringBoneTest, PunchSettingsWearOffAfterTwoSeconds) {
    bone->damping = 0.2f;
    bone->elasticity = 0.15f;
    bone->stiffness = 0.4f;
    bone->UpdateParameters();
    // 1.5 and -1 lie outside the range on purpose and reach the particles as 1 and 0. The fields
    // set above keep their own values, which must come back once the punch wears off.
    bone->Punch({0, 0.02f, 0}, 1.5f, -1, 0.3f);
    EXPECT_EQ(bone->timeToResetValues, 2);
    const auto expect = [&](float damping, float elasticity, float stiffness) {
        for (const auto& p : bone->particles()) {
            EXPECT_EQ(p.damping, damping);
            EXPECT_EQ(p.elasticity, elasticity);
            EXPECT_EQ(p.stiffness, stiffness);
        }
    };
    expect(1, 0, 0.3f);  // clamped to 0..1
    // Seven quarter-second steps leave 2 - 1.75 = 0.25, and the eighth brings the fields' values
    // back. Quarters are exact in binary, so comparing the floats for equality works.
    for (int i = 0; i < 7; ++i) {
        runner().StepBy(0.25);
    }
    EXPECT_EQ(bone->timeToResetValues, 0.25f);
    expect(1, 0, 0.3f);
    runner().StepBy(0.25);
    expect(0.2f, 0.15f, 0.4f);
    runner().StepBy(0.25);
    EXPECT_LE(bone->timeToResetValues, 0) << "counts down only while positive";
    expect(0.2f, 0.15f, 0.4f);
}

TEST_F(SpringBoneTest, TheChainLagsBehindMotionUnlessInert) {
    const auto lagAfterMove = [&](float inert) {
        bone->inert = inert;
        bone->UpdateParameters();
        // Puts the particles back at rest, so that swing left over from the first call can't leak
        // into the second reading.
        bone->ResetParticlesPosition();
        bone->transform().SetPosition(bone->transform().position() + Vector3(0.2f, 0, 0));
        runner().Step();
        return bone->offset().position.x;
    };
    EXPECT_LT(lagAfterMove(0), -0.05f);
    EXPECT_NEAR(lagAfterMove(1), 0, 1e-4);
}

TEST_F(SpringBoneTest, OffsetTurnsAndSquashesTheTarget) {
    bone->rotationWeight = 1;
    bone->scaleWeight = 1;
    bone->Punch({-0.05f, 0, 0}, 0.1f, 0.05f, 0);
    runner().StepFrames(3);
    const auto& offset = bone->offset();
    EXPECT_GT(offset.position.x, 0) << "moved back against the punch";
    EXPECT_LT(offset.rotation, 0) << "a tip swung to +x turns clockwise";
    EXPECT_NEAR(offset.scale.x * offset.scale.y, 1, 1e-4) << "squash keeps the area";
    // The angle is read back in 0..360 while the offset is signed: a rotation of -5 shows as 355.
    EXPECT_NEAR(content->localEulerAngles().z, 360 + offset.rotation, 1e-2);

    bone->SetEnabled(false);
    EXPECT_EQ(content->localPosition(), Vector3(0, 0.1f, 0)) << "back in its rest pose";
    EXPECT_EQ(content->localScale(), Vector3(1, 1, 1));
}

}  // namespace
