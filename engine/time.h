#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;  // scaled seconds at the start of this frame
    double unscaledTime = 0;
    double deltaTime = 0;  // scaled seconds since the last frame
    double unscaledDeltaTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // a long stall advances game time by at most this
};

// Static view of the running engine's clock, as game code reads it.
class Time {
  public:
    static double time();
    static double unscaledTime();
    static double deltaTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine
