#pragma once

#include <functional>
#include <memory>

#include "engine/clock.h"
#include "engine/engine.h"

namespace engine {

// Drives an engine on a virtual clock with a fixed step; what tests and the headless app use.
class HeadlessRunner {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit HeadlessRunner(EngineOptions options = {}, double step = kDefaultStep)
        : clock_(std::make_shared<VirtualClock>()), engine_(std::move(options), clock_), step_(step) {}

    Engine& engine() { return engine_; }
    VirtualClock& clock() { return *clock_; }
    [[nodiscard]] double step() const { return step_; }

    // One frame of `step` seconds (real and, before time scale, game time).
    void Step() { StepBy(step_); }
    void StepBy(double seconds) {
        clock_->Advance(seconds);
        engine_.Step(seconds);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Steps until at least `seconds` of unscaled time have passed.
    void Advance(double seconds) {
        const double end = engine_.time().unscaledTime + seconds - 1e-9;
        while (engine_.time().unscaledTime < end) {
            Step();
        }
    }
    // Steps until the condition holds, at most `maxFrames` frames; answers whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

  private:
    std::shared_ptr<VirtualClock> clock_;
    Engine engine_;
    double step_;
};

}  // namespace engine
