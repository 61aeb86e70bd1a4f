#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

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

// Engine times are kept on a grid of 2^-32 s (a quarter of a nanosecond): fine enough for any
// wait, and coarse enough that sums and differences of times are exact doubles for weeks of play,
// so sixty frames of a sixtieth make exactly one second however long the game has run.
inline constexpr double kTimeGrid = 0x1p-32;
inline constexpr std::int64_t kGridPerSecond = std::int64_t{1} << 32;

[[nodiscard]] inline std::int64_t ToGrid(double seconds) {
    return std::llround(seconds * static_cast<double>(kGridPerSecond));
}
[[nodiscard]] inline double FromGrid(std::int64_t ticks) {
    return static_cast<double>(ticks) * kTimeGrid;
}

// Moves only when told to. Frames at a fixed rate are counted, not summed: frame n after the last
// free advance reads n / rate rounded once to the grid, so no frame ever drifts.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(int framesPerSecond = 60) : rate_(framesPerSecond > 0 ? framesPerSecond : 60) {}

    [[nodiscard]] double Now() const override { return FromGrid(Ticks()); }
    [[nodiscard]] int framesPerSecond() const { return rate_; }

    void AdvanceFrame() { ++frames_; }
    // Any span, for tests that need an uneven step.
    void Advance(double seconds) {
        origin_ = Ticks() + ToGrid(seconds);
        frames_ = 0;
    }

  private:
    [[nodiscard]] std::int64_t Ticks() const {
        // Whole seconds apart so that the product cannot overflow in any run.
        const std::int64_t seconds = frames_ / rate_;
        const std::int64_t rest = frames_ % rate_;
        return origin_ + seconds * kGridPerSecond + (rest * kGridPerSecond + rate_ / 2) / rate_;
    }

    int rate_;
    std::int64_t origin_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace engine
