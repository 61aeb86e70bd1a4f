#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace bench {

// Runs the benchmark's loop and answers its wall time in seconds.
template <class Body>
double RunTimed(benchmark::State& state, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the bare work the benchmark cannot beat, as many times as the benchmark ran, and reports
// it beside the benchmark's own time: its cost per item and the ratio of the two. Measured in the
// same run, since absolute times on a busy machine vary far more than that ratio.
template <class Floor>
void ReportFloor(benchmark::State& state, double measuredSeconds, std::int64_t itemsPerIteration,
                 Floor&& floor) {
    const std::int64_t iterations = state.iterations();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        floor();
    }
    const double floorSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double items = static_cast<double>(iterations * itemsPerIteration);
    state.counters["floor_ns"] = items > 0 ? floorSeconds * 1e9 / items : 0;
    state.counters["x_floor"] = floorSeconds > 0 ? measuredSeconds / floorSeconds : 0;
}

}  // namespace bench
