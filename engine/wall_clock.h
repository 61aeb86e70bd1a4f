#pragma once

#include <atomic>
#include <memory>

namespace engine {

// Time as the world counts it, for limits on answers from outside the process (the network,
// the outside services' worker threads). Such an answer takes its own wall time however fast the
// frames run, so its limit must not run out on a virtual clock, where headless frames take
// microseconds. Steady time unless a test installs a fake. Thread-safe.
class WallClock {
  public:
    virtual ~WallClock() = default;
    // Seconds since a fixed point of the clock's own.
    [[nodiscard]] virtual double Now() const = 0;

    // Seconds on the installed clock.
    [[nodiscard]] static double Seconds();
};

// Installs a clock, not null, for the guard's life (tests), then puts the previous one back.
class ScopedWallClock {
  public:
    explicit ScopedWallClock(std::shared_ptr<const WallClock> clock);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

  private:
    std::shared_ptr<const WallClock> previous_;
};

// Moves only when a test tells it to.
class FakeWallClock final : public WallClock {
  public:
    [[nodiscard]] double Now() const override { return now_.load(); }
    void Advance(double seconds) { now_.fetch_add(seconds); }

  private:
    std::atomic<double> now_{0};
};

// A limit of some seconds of wall time, counted from its making.
class WallDeadline {
  public:
    explicit WallDeadline(double seconds) : end_(WallClock::Seconds() + seconds) {}
    [[nodiscard]] bool Passed() const { return WallClock::Seconds() >= end_; }

  private:
    double end_;
};

}  // namespace engine
