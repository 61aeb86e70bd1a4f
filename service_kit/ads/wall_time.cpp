/*
 * Keeps one process-wide clock behind a mutex and lets a Scoped object swap it.
 */
#include "service_kit/ads/wall_time.h"

#include <mutex>
#include <utility>

namespace kit {

namespace {
std::mutex g_mutex;

std::shared_ptr<const engine::Clock>& Installed() {
    static std::shared_ptr<const engine::Clock> clock = std::make_shared<engine::SteadyClock>();
    return clock;
}
}  // namespace

double WallTime::Now() {
    std::shared_ptr<const engine::Clock> clock;
    {
        const std::lock_guard lock(g_mutex);
        // Copying the pointer under the lock keeps the clock alive while it is read outside.
        clock = Installed();
    }
    return clock->Now();
}

WallTime::Scoped::Scoped(std::shared_ptr<const engine::Clock> clock) {
    const std::lock_guard lock(g_mutex);
    previous_ = std::exchange(Installed(), std::move(clock));
}

WallTime::Scoped::~Scoped() {
    const std::lock_guard lock(g_mutex);
    // Scopes must end in reverse order, or a replaced clock comes back.
    Installed() = std::move(previous_);
}

}  // namespace kit
