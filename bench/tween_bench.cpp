#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_floor.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/tween/tweens.h"

namespace {

namespace tw = engine::tween;

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    return options;
}

void Report(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of many float tweens through a getter and a setter; reported per tween.
void BM_FloatTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values) {
        tw::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, tw::LoopType::Yoyo);
    }
    runner.StepFrames(2);  // admitted and started
    for (auto _ : state) {
        runner.Step();
    }
    benchmark::DoNotOptimize(values.data());
    Report(state, count);
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of many local-position tweens, each on its own scene object. Floor: easing the same
// progress and writing the position of each of the same transforms in a bare loop.
void BM_PositionTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i) {
        auto& t = runner.engine().CreateGameObject("o").transform();
        tw::DOLocalMove(t, {1, 2, 3}, 1.0f).SetEase(tw::Ease::OutBack).SetLoops(-1, tw::LoopType::Yoyo);
        transforms.push_back(&t);
    }
    runner.StepFrames(2);
    const engine::Vector3 end{1, 2, 3};
    float progress = 0;
    bench::RunAgainstFloor(
        state, count, [&] { runner.Step(); },
        [&] {
            progress = progress >= 1.0f ? 0.0f : progress + 1.0f / 60.0f;
            const float eased = tw::EvaluateEase(tw::Ease::OutBack, progress);
            for (engine::Transform* t : transforms) {
                t->SetLocalPosition(end * eased);
            }
        });
    Report(state, count);
}
BENCHMARK(BM_PositionTweens)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Tweens started and finished every frame, for the cost of making them.
void BM_ShortLivedTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessRunner runner(Quiet());
    std::vector<float> values(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (float& v : values) {
            tw::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        }
        runner.Step();
        runner.Step();
    }
    Report(state, count);
}
BENCHMARK(BM_ShortLivedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
