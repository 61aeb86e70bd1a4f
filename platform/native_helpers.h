#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// Milliseconds since this program started (its image, not an earlier program of the same
// process); never negative.
std::int64_t MillisecondsSinceProcessStarted();

// A watchdog thread that watches the main loop's heartbeat and reports a stall longer than its
// time-out. The engine beats once per frame; the report comes from the watchdog's thread.
class AnrWatchdog {
  public:
    using Clock = std::function<double()>;  // seconds
    using StallListener = std::function<void(double stalledSeconds)>;

    // A steady clock and a check twice a second unless told otherwise.
    explicit AnrWatchdog(Clock clock = {}, double checkInterval = 0.5);
    ~AnrWatchdog();
    AnrWatchdog(const AnrWatchdog&) = delete;
    AnrWatchdog& operator=(const AnrWatchdog&) = delete;

    // Starts watching; answers whether a hang was already detected at start (never, here).
    bool Initialize(int timeoutSeconds, StallListener onStall);
    void Heartbeat();
    [[nodiscard]] bool IsRunning() const { return running_.load(); }
    // One check as the thread makes it; tests call it to avoid waiting on the thread's period.
    void CheckNow();
    void Stop();

  private:
    void Run();

    Clock clock_;
    double checkInterval_;
    std::atomic<double> lastBeat_{0};
    std::atomic<bool> running_{false};
    std::atomic<bool> reported_{false};
    int timeout_ = 0;
    StallListener onStall_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
