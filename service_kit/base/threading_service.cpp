/*
 * Carries work from other threads to the main thread through a mutex-guarded queue of closures.
 * ThreadingService forwards to its host and dispatcher through handles that it tests before each
 * use. Update then pops the closures in order and runs them, which is where queued routines and
 * actions are started as coroutines.
 */
#include "service_kit/base/threading_service.h"

#include <memory>

#include "engine/log.h"

namespace kit {

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    action();
    co_await engine::NextFrame{};
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    // The routine object moves to the main thread inside the action.
    auto holder = std::make_shared<engine::Routine>(std::move(routine));
    const std::lock_guard lock(mutex_);
    // std::function must be copyable, and the shared holder lets the closure be copied without
    // copying the routine. The routine is moved out when the closure runs, so it may run only
    // once.
    queue_.push_back([this, holder] { StartCoroutine(std::move(*holder)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    queue_.push_back([this, action = std::move(action)] { StartCoroutine(ActionWrapper(action)); });
}

// The future completes only when Update reaches the action, so waiting on it from the main thread
// would block the very drain it waits for.
std::shared_future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> future = promise->get_future().share();
    Enqueue([promise, action = std::move(action)] {
        try {
            action();
            promise->set_value(true);
        } catch (...) {
            // The error goes to the future's owner instead of escaping to Update, which would only
            // log it.
            promise->set_exception(std::current_exception());
        }
    });
    return future;
}

void MainThreadDispatcher::Update() {
    for (;;) {
        std::function<void()> next;
        {
            // The lock covers just the pop. The closure runs unlocked because it may call Enqueue,
            // which takes this same non-recursive mutex.
            const std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            next();
        } catch (...) {
            // One failing closure is logged and the rest of the queue still runs.
            engine::Debug::LogException(std::current_exception());
        }
    }
}

std::size_t MainThreadDispatcher::QueuedCount() const {
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

engine::RoutineHandle ThreadingService::StartCoroutine(engine::Routine routine) {
    return host_ ? host_->StartCoroutine(std::move(routine)) : engine::RoutineHandle{};
}

void ThreadingService::ExecuteOnMainThread(std::function<void()> action) {
    // Work is dropped silently once the dispatcher is gone.
    if (auto* d = dispatcher_.Get()) {
        d->Enqueue(std::move(action));
    }
}

void ThreadingService::ExecuteOnMainThread(engine::Routine routine) {
    if (auto* d = dispatcher_.Get()) {
        d->Enqueue(std::move(routine));
    }
}

std::shared_future<bool> ThreadingService::ExecuteOnMainThreadAsync(std::function<void()> action) {
    if (auto* d = dispatcher_.Get()) {
        return d->EnqueueAsync(std::move(action));
    }
    // An already failed future makes get() throw at once instead of waiting for a drain that
    // cannot come.
    std::promise<bool> failed;
    failed.set_exception(std::make_exception_ptr(std::runtime_error("the main-thread dispatcher is gone")));
    return failed.get_future().share();
}

void ThreadingService::Invoke(const std::string& methodName, double seconds) {
    if (host_) {
        host_->Invoke(methodName, seconds);
    }
}

}  // namespace kit
