#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class GameBehaviour;
class Engine;
}  // namespace engine

namespace engine::detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::CoroHandle coro;
    const GameBehaviour* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    std::int64_t suspendFrame = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::weak_ptr<RoutineState> nestedChild;
    std::vector<std::weak_ptr<RoutineState>> waiters;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (coro) {
            coro.destroy();
        }
    }
};

// Runs every started routine once per frame, in start order, after Update.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, const GameBehaviour* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const GameBehaviour* owner);
    void StopAll();
    void Tick();
    [[nodiscard]] std::size_t RunningCount() const;

  private:
    std::shared_ptr<RoutineState> Make(Routine::CoroHandle coro, const GameBehaviour* owner,
                                       const std::shared_ptr<Life>& ownerLife);
    void RunNow(RoutineState& first);
    // Runs what was put on work_ above `base`.
    void RunWork(std::size_t base);
    // Ends a routine that returned or threw and wakes those waiting for it onto work_.
    void Finish(RoutineState& state);
    // Resumes one routine up to its next wait; what it wakes or starts goes onto work_.
    void Resume(RoutineState& state);
    [[nodiscard]] bool Ready(RoutineState& state);
    void Kill(RoutineState& state);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<RoutineState>> states_;
    std::vector<std::shared_ptr<RoutineState>> work_;  // routines to run before a RunNow returns
    std::size_t deadCount_ = 0;
    bool ticking_ = false;
};

}  // namespace engine::detail
