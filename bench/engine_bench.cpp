/*
 * Times engine frames that update many components or resume many routines, against a floor that
 * does the same number of plain calls. Each benchmark fills a headless engine, steps it once
 * untimed, then gives RunAgainstFloor one lambda that steps the engine and one that runs the bare
 * loop.
 */
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

#include "bench/bench_floor.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"

namespace {

class Counter : public engine::GameBehaviour {
  public:
    // Passing the new count to DoNotOptimize keeps the increment from being dropped as unused
    // work.
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    return options;
}

// Per-frame cost of Update on many components; reported per Update call. Floor: a plain
// virtual call of Update on each of the same components.
void BM_UpdateCalls(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    std::vector<engine::Behaviour*> components;
    for (int i = 0; i < count; ++i) {
        components.push_back(&runner.engine().CreateGameObject("c").AddComponent<Counter>());
    }
    runner.Step();
    bench::RunAgainstFloor(
        state, count, [&] { runner.Step(); },
        [&] {
            for (engine::Behaviour* c : components) {
                c->Update();
            }
        });
    state.SetItemsProcessed(state.iterations() * count);
    // kIsRate divides the updates by the time and kInvert turns that over, so the stored value is
    // seconds per update: a 20 microsecond frame of 10000 updates gives 2e-9, printed as 2n.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateCalls)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

engine::Routine Spin() {
    for (;;) {
        co_await engine::NextFrame{};
    }
}

// The least a resumption costs: a coroutine that only suspends, resumed by its handle.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Starts suspended, so the first resume enters the loop and each later one goes round it
        // once.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    // Bare has no destructor, so the coroutine frame outlives it and whoever keeps the handle must
    // destroy it.
    std::coroutine_handle<promise_type> handle;
};

Bare BareSpin() {
    for (;;) {
        co_await std::suspend_always{};
    }
}

// Per-frame cost of resuming many routines waiting one frame each. Floor: resuming as many
// bare coroutine handles.
void BM_RoutineResumes(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    auto& host = runner.engine().CreateGameObject("host").AddComponent<engine::GameBehaviour>();
    for (int i = 0; i < count; ++i) {
        host.StartCoroutine(Spin());
    }
    runner.Step();
    std::vector<std::coroutine_handle<Bare::promise_type>> bare;
    for (int i = 0; i < count; ++i) {
        bare.push_back(BareSpin().handle);
    }
    bench::RunAgainstFloor(
        state, count, [&] { runner.Step(); },
        [&] {
            for (auto h : bare) {
                h.resume();
            }
        });
    // BareSpin never returns, so no frame ends by itself. Each is suspended here, which destroy()
    // requires.
    for (auto h : bare) {
        h.destroy();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumes)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
