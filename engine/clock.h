#pragma once

#include <chrono>

namespace engine {

// The engine's one source of real time, in seconds. Real in the app, virtual in tests.
class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
  public:
    [[nodiscard]] double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Moves only when told to.
class VirtualClock final : public Clock {
  public:
    [[nodiscard]] double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

}  // namespace engine
