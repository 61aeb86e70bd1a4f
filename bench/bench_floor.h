#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace bench {

// Runs the benchmark's work and the bare work it cannot beat (its floor) in turn, iteration by
// iteration, so that both meet the same load on a busy machine, and reports the floor's cost per
// item and the ratio of the two beside the benchmark's own time. Register the benchmark with
// ->UseManualTime(): its time is that of `work` alone.
template <class Work, class Floor>
void RunAgainstFloor(benchmark::State& state, std::int64_t itemsPerIteration, Work&& work, Floor&& floor);

// The same for work that needs fresh state each time: `prepareWork` runs untimed before `work`,
// and `prepareFloor` before `floor`, in every iteration. Each replaces the state its run left,
// so teardowns are untimed too.
template <class PrepareWork, class Work, class PrepareFloor, class Floor>
void RunAgainstFloorPrepared(benchmark::State& state, std::int64_t itemsPerIteration,
                             PrepareWork&& prepareWork, Work&& work, PrepareFloor&& prepareFloor,
                             Floor&& floor) {
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        prepareWork();
        const auto workStart = Clock::now();
        work();
        const auto workEnd = Clock::now();
        prepareFloor();
        const auto floorStart = Clock::now();
        floor();
        const auto floorEnd = Clock::now();
        const double seconds = std::chrono::duration<double>(workEnd - workStart).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(floorEnd - floorStart).count();
    }
    const double items = static_cast<double>(state.iterations() * itemsPerIteration);
    state.counters["floor_ns"] = items > 0 ? floorSeconds * 1e9 / items : 0;
    state.counters["x_floor"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}

template <class Work, class Floor>
void RunAgainstFloor(benchmark::State& state, std::int64_t itemsPerIteration, Work&& work, Floor&& floor) {
    RunAgainstFloorPrepared(
        state, itemsPerIteration, [] {}, work, [] {}, floor);
}

}  // namespace bench
