#pragma once

#include <functional>
#include <memory>

#include "engine/clock.h"
#include "engine/engine.h"

namespace engine {

// Drives an engine on a virtual clock at a fixed frame rate; what tests and the headless app use.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(EngineOptions options = {}, int framesPerSecond = 60)
        : clock_(std::make_shared<VirtualClock>(framesPerSecond)), engine_(std::move(options), clock_) {}

    Engine& engine() { return engine_; }
    VirtualClock& clock() { return *clock_; }
    [[nodiscard]] double step() const { return 1.0 / clock_->framesPerSecond(); }

    // One frame (real and, before time scale, game time). The engine is given the clock's own
    // difference, so its times stay exact as well.
    void Step() {
        const double before = clock_->Now();
        clock_->AdvanceFrame();
        engine_.Step(clock_->Now() - before);
    }
    void StepBy(double seconds) {
        const double before = clock_->Now();
        clock_->Advance(seconds);
        engine_.Step(clock_->Now() - before);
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
};

}  // namespace engine
