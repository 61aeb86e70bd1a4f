#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine_guarded.h"
#include "engine/log.h"
#include "engine/log_file.h"

namespace engine {

namespace {
std::atomic<Engine*> g_current{nullptr};
}  // namespace

Engine::Engine(EngineOptions options, std::shared_ptr<Clock> clock)
    : options_(std::move(options)),
      clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()),
      mainThread_(std::this_thread::get_id()) {
    Engine* expected = nullptr;
    if (!g_current.compare_exchange_strong(expected, this)) {
        throw std::logic_error("only one engine may run at a time");
    }
    clockStart_ = clock_->Now();
    if (!options_.logFile.empty()) {
        logFile_ = std::make_unique<LogFile>(options_.logFile);
        // Runs share the file: each begins with a line of its own.
        logFile_->Write(LogType::Log, "----- start of version " + options_.version + " -----");
    }
    detail::SetLogSink(this);
}

Engine::~Engine() {
    Shutdown();
    // Objects go first: their OnDestroy may still log or use services.
    while (!objects_.empty()) {
        DestroyNow(*objects_.back());
    }
    routines_.StopAll();
    // Newest first: a module may use the ones made before it.
    while (!modules_.empty()) {
        const auto last = std::move(modules_.back().instance);
        modules_.pop_back();
    }
    detail::SetLogSink(nullptr);
    FlushThreadLog();
    g_current.store(nullptr);
}

Engine& Engine::Current() {
    Engine* engine = g_current.load();
    if (engine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *engine;
}

Engine* Engine::TryCurrent() {
    return g_current.load();
}

// ---------------------------------------------------------------------------------- frame

void Engine::Step(double unscaledDelta) {
    ++time_.frameCount;
    // On the time grid, so that the sum below is exact.
    time_.unscaledDeltaTime = FromGrid(ToGrid(std::clamp(unscaledDelta, 0.0, time_.maximumDeltaTime)));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    FlushThreadLog();
    RunPosted();
    RunSystems(FramePhase::EarlyUpdate);
    input_.BeginFrame();
    RunSystems(FramePhase::Input);
    RunStarts();
    RunPhase<&Behaviour::Update>(Behaviour::kUpdate);
    routines_.Tick();
    RunInvokes();
    RunSystems(FramePhase::Tweens);
    RunPhase<&Behaviour::LateUpdate>(Behaviour::kLateUpdate);
    ProcessDestroys();
    ProcessSceneChange();
    CompactPhases();
    RunSystems(FramePhase::Render);
}

void Engine::Post(std::function<void()> work) {
    const std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) {
        Guarded(w);
    }
}

void Engine::RunSystems(FramePhase phase) {
    // Index loop: a system may add systems.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase == phase) {
            auto run = systems_[i].run;
            Guarded(run);
        }
    }
}

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> system) {
    systems_.push_back(System{++lastSystemId_, phase, std::move(system)});
    return lastSystemId_;
}

void Engine::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::RunStarts() {
    // Components enabled by a Start are started in the same pass.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& handle : batch) {
            Behaviour* b = handle.Get();
            if (b == nullptr) {
                continue;
            }
            b->pendingStart_ = false;
            if (b->enabledState_ && !b->started_) {
                b->started_ = true;
                Guarded([b] { b->Start(); });
            }
        }
    }
    // Every member is started now; the phases need not ask these.
    for (PhaseList& list : phases_) {
        list.started = list.members.size();
    }
}

template <void (Behaviour::*Callback)()>
void Engine::RunPhase(Behaviour::Phase phase) {
    const auto call = [](Behaviour& b) {
        try {
            (b.*Callback)();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    };
    // Index loops over the members at the start: behaviours enabled during the pass wait for the
    // next frame, and those that leave read null. Only members that joined after the start pass
    // can still wait for their Start, so only they are asked.
    const PhaseList& list = phases_[phase];
    const std::size_t count = list.members.size();
    const std::size_t started = std::min(list.started, count);
    for (std::size_t i = 0; i < started; ++i) {
        if (Behaviour* b = list.members[i]) {
            call(*b);
        }
    }
    for (std::size_t i = started; i < count; ++i) {
        if (Behaviour* b = list.members[i]; b != nullptr && b->started_) {
            call(*b);
        }
    }
}

void Engine::JoinPhases(Behaviour& behaviour) {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        if ((behaviour.phases_ & (1u << p)) != 0) {
            behaviour.phaseSlots_[p] = static_cast<int>(phases_[p].members.size());
            phases_[p].members.push_back(&behaviour);
        }
    }
}

void Engine::LeavePhases(Behaviour& behaviour) {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        int& slot = behaviour.phaseSlots_[p];
        if (slot >= 0) {
            phases_[p].members[static_cast<std::size_t>(slot)] = nullptr;
            slot = -1;
            ++phases_[p].holes;
        }
    }
}

void Engine::CompactPhases() {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        PhaseList& list = phases_[p];
        if (list.holes == 0) {
            continue;
        }
        std::erase(list.members, nullptr);
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            list.members[i]->phaseSlots_[p] = static_cast<int>(i);
        }
        list.holes = 0;
    }
}

// ---------------------------------------------------------------------------------- invokes

void Engine::ScheduleInvoke(GameBehaviour& owner, std::string method, double delay) {
    invokes_.push_back(Invoke{&owner, owner.LifeToken(), std::move(method), time_.time + std::max(0.0, delay),
                              time_.frameCount, ++invokeOrder_});
}

void Engine::CancelInvokes(const GameBehaviour& owner, std::string_view method) {
    std::erase_if(invokes_, [&](const Invoke& i) {
        return i.owner == &owner && (method.empty() || i.method == method);
    });
}

bool Engine::HasInvoke(const GameBehaviour& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return i.owner == &owner && i.life->alive && (method.empty() || i.method == method);
    });
}

void Engine::RunInvokes() {
    constexpr double kEpsilon = 1e-9;
    const auto due = [this](double at, std::int64_t frame) {
        return frame < time_.frameCount && time_.time + kEpsilon >= at;
    };
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> ready;
        std::erase_if(timedDestroys_, [&](TimedDestroy& d) {
            if (!d.life->alive) {
                return true;
            }
            if (time_.time + kEpsilon >= d.due) {
                ready.push_back(d);
                return true;
            }
            return false;
        });
        for (const auto& d : ready) {
            if (!d.life->alive) {
                continue;
            }
            if (d.isObject) {
                Destroy(*static_cast<GameObject*>(d.target));
            } else {
                Destroy(*static_cast<Component*>(d.target));
            }
        }
    }
    if (invokes_.empty()) {
        return;
    }
    std::vector<Invoke> ready;
    std::erase_if(invokes_, [&](Invoke& i) {
        if (!i.life->alive) {
            return true;
        }
        if (due(i.due, i.frame)) {
            ready.push_back(std::move(i));
            return true;
        }
        return false;
    });
    std::sort(ready.begin(), ready.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& i : ready) {
        if (i.life->alive) {
            // The owner is alive, so the const can go: the method belongs to it.
            auto* owner = const_cast<GameBehaviour*>(i.owner);
            Guarded([&] { owner->CallMethod(i.method); });
        }
    }
}

// ---------------------------------------------------------------------------------- application

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.activeInHierarchy_) {
            continue;
        }
        for (std::size_t c = 0; c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b] { b->OnApplicationQuit(); });
            }
        }
    }
    applicationQuitting.Invoke();
    SaveServices();
}

void Engine::SetApplicationFocus(bool focused) {
    focused_ = focused;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t c = 0; o.activeInHierarchy_ && c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b, focused] { b->OnApplicationFocus(focused); });
            }
        }
    }
}

void Engine::SetApplicationPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t c = 0; o.activeInHierarchy_ && c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b, paused] { b->OnApplicationPause(paused); });
            }
        }
    }
    applicationPaused.Invoke(paused);
    if (paused) {
        SaveServices();
    }
}

void Engine::SetScreenSize(int width, int height) {
    if (width == screen_.width && height == screen_.height) {
        return;
    }
    screen_.width = width;
    screen_.height = height;
    resolutionChanged.Invoke(width, height);
}

// ---------------------------------------------------------------------------------- log

void Engine::Write(LogType type, std::string message, std::string stackTrace) {
    if (!IsMainThread()) {
        const std::lock_guard lock(logMutex_);
        threadLog_.push_back(PendingLog{type, std::move(message), std::move(stackTrace)});
        return;
    }
    Deliver(type, message, stackTrace);
}

void Engine::Deliver(LogType type, const std::string& message, const std::string& stackTrace) {
    if (options_.echoLogToConsole) {
        detail::WriteToConsole(type, message);
    }
    if (logFile_) {
        logFile_->Write(type, message);
    }
    // A listener that logs must not recurse without end.
    if (logDepth_ > 4) {
        return;
    }
    ++logDepth_;
    try {
        logMessageReceived.Invoke(message, stackTrace, type);
    } catch (...) {
        // Never log from here: that could loop.
    }
    --logDepth_;
}

void Engine::FlushThreadLog() {
    std::vector<PendingLog> lines;
    {
        const std::lock_guard lock(logMutex_);
        lines.swap(threadLog_);
    }
    for (const auto& line : lines) {
        Deliver(line.type, line.message, line.stackTrace);
    }
}

}  // namespace engine
