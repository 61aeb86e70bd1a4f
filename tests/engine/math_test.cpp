/*
 * Steps SmoothDamp through simulated time and checks the path it takes, for vectors and for single
 * numbers. The velocity is passed by reference and carried from one call to the next, so a caller
 * must keep one for each value it follows.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::mathf::SmoothDamp;

// A damped follow at several frame lengths: always towards the target, never past it, there in
// a few smooth times, and at rest once there.
TEST(SmoothDampTest, ReachesTheTargetWithoutOvershootAtAnyFrameLength) {
    for (const float dt : {1.0f / 120, 1.0f / 60, 1.0f / 20, 0.25f}) {
        SCOPED_TRACE(dt);
        Vector2 at{-300, 40};
        const Vector2 target{120, 500};
        Vector2 velocity{};
        float distance = Vector2::Distance(at, target);
        // 1.5 seconds are fifteen smooth times of 0.1; at 0.25 a frame that is just six calls,
        // each longer than the smooth time.
        for (float t = 0; t < 1.5f; t += dt) {
            at = SmoothDamp(at, target, velocity, 0.1f, dt);
            const float now = Vector2::Distance(at, target);
            ASSERT_LE(now, distance + 1e-3f) << "moves only closer";
            distance = now;
        }
        EXPECT_LT(distance, 0.5f);
        // Starting on the target, with whatever speed is left over, the result must be exactly the
        // target.
        at = SmoothDamp(target, target, velocity, 0.1f, dt);
        EXPECT_EQ(at, target);

        float x = 0;
        float speed = 0;
        for (float t = 0; t < 1.5f; t += dt) {
            x = SmoothDamp(x, 10, speed, 0.1f, dt);
            ASSERT_LE(x, 10.0f);
        }
        EXPECT_NEAR(x, 10, 0.01f);
    }
}

TEST(SmoothDampTest, AVelocityAlreadyThereCarriesOnAtFirst) {
    // The two calls differ only in their starting speed, so the larger move comes from it.
    float speed = 500;
    const float x = SmoothDamp(0, 100, speed, 0.1f, 1.0f / 60);
    float still = 0;
    const float fromRest = SmoothDamp(0, 100, still, 0.1f, 1.0f / 60);
    EXPECT_GT(x, fromRest) << "the move keeps some of its speed";
}

}  // namespace
