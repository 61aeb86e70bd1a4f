#include "engine/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {
// Times are rounded to the clock's grid: a wait of one frame's worth must end on that frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished;
}

void WaitForSeconds::await_suspend(Routine::CoroHandle caller) const noexcept {
    auto& wait = caller.promise().wait;
    wait.kind = detail::WaitKind::Seconds;
    wait.until = Engine::Current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::CoroHandle caller) const noexcept {
    auto& wait = caller.promise().wait;
    wait.kind = detail::WaitKind::SecondsRealtime;
    wait.until = Engine::Current().realtimeSinceStartup() + seconds;
}

namespace detail {

std::shared_ptr<RoutineState> RoutineScheduler::Make(Routine::CoroHandle coro, const GameBehaviour* owner,
                                                     const std::shared_ptr<Life>& ownerLife) {
    auto state = std::make_shared<RoutineState>();
    state->coro = coro;
    state->owner = owner;
    state->ownerLife = ownerLife;
    states_.push_back(state);
    return state;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const GameBehaviour* owner) {
    if (!routine.Valid()) {
        return {};
    }
    auto state = Make(routine.Release(), owner, owner != nullptr ? owner->LifeToken() : nullptr);
    RoutineHandle handle{state};
    RunNow(*state);
    return handle;
}

void RoutineScheduler::RunNow(RoutineState& first) {
    const std::size_t base = work_.size();
    Resume(first);
    RunWork(base);
}

void RoutineScheduler::RunWork(std::size_t base) {
    // Iterative so that long chains of nested routines that end at once cannot grow the stack.
    // The work list is kept from call to call; a call made from inside a routine works on its
    // own top part of it.
    std::shared_ptr<RoutineState> held;  // keeps a state taken from the work list alive
    while (work_.size() > base) {
        held = std::move(work_.back());
        work_.pop_back();
        Resume(*held);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    if (state.coro) {
        auto coro = std::exchange(state.coro, {});
        coro.destroy();
    }
    ++deadCount_;
    for (auto& weakWaiter : state.waiters) {
        if (auto waiter = weakWaiter.lock(); waiter && !waiter->finished) {
            work_.push_back(std::move(waiter));
        }
    }
    state.waiters.clear();
}

void RoutineScheduler::Resume(RoutineState& state) {
    for (;;) {
        if (state.finished || state.stopRequested || !state.coro) {
            return;
        }
        auto& promise = state.coro.promise();
        auto& wait = promise.wait;
        wait.kind = WaitKind::None;
        if (wait.predicate) {
            wait.predicate = nullptr;
        }
        wait.started.reset();
        state.running = true;
        state.coro.resume();
        state.running = false;

        if (state.stopRequested) {
            Kill(state);
            return;
        }
        if (state.coro.done()) {
            if (promise.error) {
                Debug::LogException(promise.error);
            }
            Finish(state);
            return;
        }
        state.suspendFrame = engine_.time().frameCount;
        if (wait.kind == WaitKind::Nested) {
            auto child = Make(std::exchange(wait.nested, {}), state.owner, state.ownerLife);
            child->waiters.push_back(state.weak_from_this());
            state.nestedChild = child;
            work_.push_back(std::move(child));
        } else if (wait.kind == WaitKind::Started) {
            auto target = wait.started.lock();
            if (!target || target->finished) {
                continue;  // nothing to wait for: on at once
            }
            target->waiters.push_back(state.weak_from_this());
        } else if (wait.kind == WaitKind::None) {
            // Awaited something that is not ours: treat it as one frame.
            wait.kind = WaitKind::NextFrame;
        }
        return;
    }
}

bool RoutineScheduler::Ready(RoutineState& state) {
    if (state.suspendFrame >= engine_.time().frameCount) {
        return false;
    }
    auto& wait = state.coro.promise().wait;
    switch (wait.kind) {
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
        case WaitKind::Seconds:
            return engine_.time().time + kTimeEpsilon >= wait.until;
        case WaitKind::SecondsRealtime:
            return engine_.realtimeSinceStartup() + kTimeEpsilon >= wait.until;
        case WaitKind::Until:
            return wait.predicate();
        case WaitKind::While:
            return !wait.predicate();
        case WaitKind::Nested:
        case WaitKind::Started:
            return false;  // woken by the routine it waits for
    }
    return false;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass wait for the next frame's pass.
    const std::size_t count = states_.size();
    ticking_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        // The state itself, not its place: a routine that starts another may move states_.
        RoutineState* state = states_[i].get();
        if (state->finished || !state->coro) {
            continue;
        }
        if (state->ownerLife && !state->ownerLife->alive) {
            Kill(*state);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*state);
        } catch (...) {
            // Ends as a routine whose body threw: a parent waiting for it goes on.
            Debug::LogException(std::current_exception());
            const std::size_t base = work_.size();
            Finish(*state);
            RunWork(base);
            continue;
        }
        if (ready) {
            RunNow(*state);
        }
    }
    ticking_ = false;
    Compact();
}

void RoutineScheduler::Kill(RoutineState& state) {
    if (state.finished) {
        return;
    }
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    state.finished = true;
    ++deadCount_;
    if (state.coro) {
        auto coro = std::exchange(state.coro, {});
        coro.destroy();
    }
    state.waiters.clear();
    if (auto child = state.nestedChild.lock()) {
        Kill(*child);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.State().lock()) {
        Kill(*state);
    }
}

void RoutineScheduler::StopOwner(const GameBehaviour* owner) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->owner == owner && !states_[i]->finished) {
            Kill(*states_[i]);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        Kill(*states_[i]);
    }
    Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Compact() {
    if (deadCount_ == 0 || ticking_) {
        return;
    }
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->running; });
    deadCount_ = 0;
}

}  // namespace detail
}  // namespace engine
