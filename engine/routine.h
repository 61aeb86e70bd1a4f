#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
class RoutineScheduler;

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,
    While,
    Nested,   // a child routine started by this co_await
    Started,  // another routine already running
};
}  // namespace detail

class Routine;

// A timed step routine: a coroutine that waits with co_await on the awaitables below.
// Started on a GameBehaviour with StartCoroutine, or awaited by another routine.
class Routine {
  public:
    struct promise_type;
    using CoroHandle = std::coroutine_handle<promise_type>;

    struct Wait {
        detail::WaitKind kind = detail::WaitKind::None;
        double until = 0;                             // Seconds / SecondsRealtime: target clock value
        std::function<bool()> predicate;              // Until / While
        CoroHandle nested;                            // Nested: the child, owned here until started
        std::weak_ptr<detail::RoutineState> started;  // Started
    };

    struct promise_type {
        Routine get_return_object() { return Routine(CoroHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Wait wait;
        std::exception_ptr error;
    };

    Routine() = default;
    explicit Routine(CoroHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
    CoroHandle Release() { return std::exchange(handle_, {}); }

    // co_await of a routine runs it as a nested step: the caller goes on when it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(CoroHandle caller) noexcept {
        caller.promise().wait.kind = detail::WaitKind::Nested;
        caller.promise().wait.nested = Release();
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    CoroHandle handle_;
};

// A started routine, as returned by StartCoroutine. Weak: it does not keep the routine alive.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] const std::weak_ptr<detail::RoutineState>& State() const { return state_; }

    // co_await of a started routine waits until it ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::CoroHandle caller) const noexcept {
        caller.promise().wait.kind = detail::WaitKind::Started;
        caller.promise().wait.started = state_;
    }
    void await_resume() const noexcept {}

  private:
    std::weak_ptr<detail::RoutineState> state_;
};

// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) const noexcept {
        caller.promise().wait.kind = detail::WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Waits until the scaled game time has advanced by `seconds`; resumes on the first frame
// whose time reaches it.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) const noexcept;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on the unscaled real-time clock.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) const noexcept;
    void await_resume() const noexcept {}
};

// Tested once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) noexcept {
        caller.promise().wait.kind = detail::WaitKind::Until;
        caller.promise().wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroHandle caller) noexcept {
        caller.promise().wait.kind = detail::WaitKind::While;
        caller.promise().wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
