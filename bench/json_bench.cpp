#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_floor.h"
#include "engine/json.h"

namespace {

// A config-sized document of many small objects, just under the size limit: the shape whose
// parse went quadratic when the depth was watched by the parser's callback.
std::string ManySmallObjects() {
    std::string text = "[";
    for (int i = 0; text.size() < engine::kMaxJsonBytes - 64; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"sector","weights":[1,2,3],"on":true,"x":{}})";
    }
    text += ']';
    return text;
}

// Floor: a plain parse of the same bytes, with no limits watched.
void BM_ParseDocumentManySmallObjects(benchmark::State& state) {
    const std::string text = ManySmallObjects();
    bench::RunAgainstFloor(
        state, 1,
        [&] {
            engine::ParsedJson parsed = engine::ParseDocument(text);
            benchmark::DoNotOptimize(parsed);
        },
        [&] {
            engine::Json plain = engine::Json::parse(text);
            benchmark::DoNotOptimize(plain);
        });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseDocumentManySmallObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
