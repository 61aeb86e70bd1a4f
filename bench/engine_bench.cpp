#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/headless_runner.h"

namespace {

class Counter : public engine::GameBehaviour {
  public:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    return options;
}

// Per-frame cost of Update on many components; reported per Update call.
void BM_UpdateCalls(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    for (int i = 0; i < count; ++i) {
        runner.engine().CreateGameObject("c").AddComponent<Counter>();
    }
    runner.Step();
    for (auto _ : state) {
        runner.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Spin() {
    for (;;) {
        co_await engine::NextFrame{};
    }
}

// Per-frame cost of resuming many routines waiting one frame each.
void BM_RoutineResumes(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    auto& host = runner.engine().CreateGameObject("host").AddComponent<engine::GameBehaviour>();
    for (int i = 0; i < count; ++i) {
        host.StartCoroutine(Spin());
    }
    runner.Step();
    for (auto _ : state) {
        runner.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
