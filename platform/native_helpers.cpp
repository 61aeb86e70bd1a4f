#include "platform/native_helpers.h"

#include <chrono>
#include <string>

namespace platform {

namespace {
// When this program began to run. Not the process's start time: a process that a launcher
// script execs (tools/play does, after building) keeps the start time of the shell it replaced.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
}  // namespace

std::int64_t MillisecondsSinceProcessStarted() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 kProgramStart)
        .count();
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
