#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace test {

// A headless engine with helpers for tweens of plain floats and of transforms.
class TweenTest : public EngineTest {
  protected:
    engine::Transform& MakeTransform(const char* name = "object") {
        return engine().CreateGameObject(name).transform();
    }
    std::int64_t frame() { return engine().time().frameCount; }
    void Frames(int count) { runner().StepFrames(count); }

    // Linear unless eased otherwise, so values are easy to predict.
    static engine::tween::Tween FloatTween(float& value, float to, float duration) {
        return engine::tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(engine::tween::Ease::Linear);
    }

    // A callback that records the frame it runs in.
    engine::tween::TweenCallback Record(std::vector<std::int64_t>& frames) {
        return [this, &frames] { frames.push_back(frame()); };
    }
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using FrameList = std::vector<std::int64_t>;

}  // namespace test
