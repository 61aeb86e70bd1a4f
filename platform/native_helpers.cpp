#include "platform/native_helpers.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

std::int64_t MillisecondsSinceProcessStarted() {
    // Field 22 of /proc/self/stat is the start time in clock ticks after boot.
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = content.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(content.substr(close + 2));
    std::string field;
    long long startTicks = -1;
    for (int index = 3; fields >> field; ++index) {
        if (index == 22) {
            startTicks = std::stoll(field);
            break;
        }
    }
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = -1;
    uptimeFile >> uptime;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (startTicks < 0 || uptime < 0 || ticksPerSecond <= 0) {
        return -1;
    }
    const double started = static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
    const double elapsed = uptime - started;
    return elapsed < 0 ? 0 : static_cast<std::int64_t>(elapsed * 1000.0);
}

AnrWatchdog::AnrWatchdog(Clock clock, double checkInterval)
    : clock_(clock ? std::move(clock) :
                     [start = std::chrono::steady_clock::now()] {
                         return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                     }),
      checkInterval_(checkInterval) {}

AnrWatchdog::~AnrWatchdog() {
    Stop();
}

bool AnrWatchdog::Initialize(int timeoutSeconds, StallListener onStall) {
    Stop();
    timeout_ = timeoutSeconds;
    onStall_ = std::move(onStall);
    lastBeat_.store(clock_());
    reported_.store(false);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    running_.store(true);
    thread_ = std::thread([this] { Run(); });
    return false;
}

void AnrWatchdog::Heartbeat() {
    lastBeat_.store(clock_());
    reported_.store(false);
}

void AnrWatchdog::CheckNow() {
    if (!running_.load() || timeout_ <= 0) {
        return;
    }
    const double stalled = clock_() - lastBeat_.load();
    // One report per stall; the next beat re-arms it.
    if (stalled > timeout_ && !reported_.exchange(true) && onStall_) {
        onStall_(stalled);
    }
}

void AnrWatchdog::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::duration<double>(checkInterval_), [this] { return stopping_; });
        if (stopping_) {
            break;
        }
        lock.unlock();
        CheckNow();
        lock.lock();
    }
}

void AnrWatchdog::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    running_.store(false);
}

}  // namespace platform
