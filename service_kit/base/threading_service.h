#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace kit {

class IThreadingService {
  public:
    virtual ~IThreadingService() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    // Both run the work at the next drain of the main-thread queue; callable from any thread.
    virtual void ExecuteOnMainThread(std::function<void()> action) = 0;
    virtual void ExecuteOnMainThread(engine::Routine routine) = 0;
    // Completes with true after the action ran, or fails with its error.
    virtual std::shared_future<bool> ExecuteOnMainThreadAsync(std::function<void()> action) = 0;
    virtual void Invoke(const std::string& methodName, double seconds) = 0;
};

// A queue of work for the main thread, drained completely once per frame; work queued during
// the drain runs in the same frame.
class MainThreadDispatcher final : public engine::GameBehaviour {
  public:
    void Enqueue(engine::Routine routine);
    void Enqueue(std::function<void()> action);
    std::shared_future<bool> EnqueueAsync(std::function<void()> action);
    // Runs `action` at its first step, then waits one frame and ends.
    static engine::Routine ActionWrapper(std::function<void()> action);

    void Update() override;
    [[nodiscard]] std::size_t QueuedCount() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

class ThreadingService final : public IThreadingService {
  public:
    ThreadingService(engine::GameBehaviour& host, MainThreadDispatcher& dispatcher)
        : host_(&host), dispatcher_(&dispatcher) {}

    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
    void ExecuteOnMainThread(std::function<void()> action) override;
    void ExecuteOnMainThread(engine::Routine routine) override;
    std::shared_future<bool> ExecuteOnMainThreadAsync(std::function<void()> action) override;
    void Invoke(const std::string& methodName, double seconds) override;

  private:
    engine::Handle<engine::GameBehaviour> host_;
    engine::Handle<MainThreadDispatcher> dispatcher_;
};

}  // namespace kit
