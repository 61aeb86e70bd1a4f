/*
 * Keeps one process-wide clock behind a mutex. Scoped guards swap theirs in and later restore the
 * one they replaced, so nested guards must end in reverse order.
 */
#include "engine/wall_clock.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace engine {

namespace {

class SteadyWallClock final : public WallClock {
  public:
    [[nodiscard]] double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

std::mutex g_mutex;

// Callers hold g_mutex while they use the returned reference.
std::shared_ptr<const WallClock>& Installed() {
    static std::shared_ptr<const WallClock> clock = std::make_shared<SteadyWallClock>();
    return clock;
}

std::shared_ptr<const WallClock> Exchange(std::shared_ptr<const WallClock> clock) {
    const std::lock_guard lock(g_mutex);
    return std::exchange(Installed(), std::move(clock));
}

}  // namespace

double WallClock::Seconds() {
    std::shared_ptr<const WallClock> clock;
    {
        const std::lock_guard lock(g_mutex);
        // The copy keeps the clock alive through Now(), which runs outside the lock, even if
        // another thread swaps it.
        clock = Installed();
    }
    return clock->Now();
}

ScopedWallClock::ScopedWallClock(std::shared_ptr<const WallClock> clock)
    : previous_(Exchange(std::move(clock))) {}

ScopedWallClock::~ScopedWallClock() {
    Exchange(std::move(previous_));
}

}  // namespace engine
