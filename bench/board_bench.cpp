#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/bench_floor.h"
#include "bench/bench_support.h"
#include "engine/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"
#include "tests/support/board_session.h"
#include "tests/support/board_view_scene.h"
#include "tests/support/cascade_level.h"

// Every allocation of this binary is counted while counting is on.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using bench::DropLog;

class Counting {
  public:
    Counting() {
        g_allocations = 0;
        g_counting = true;
    }
    ~Counting() { g_counting = false; }
    long Count() const { return g_allocations.load(); }
};

constexpr int kSize = test::kCascadeSize;
using test::BestCascade;
using test::CascadeLevel;
using test::ModelTurn;
using test::QueueTrigger;

constexpr std::size_t kCells = static_cast<std::size_t>(kSize) * kSize;
using FlatGrid = std::array<int, kCells>;

// The colour of each cell's first part before the drop, row by row.
FlatGrid FirstColours(const game::LevelInfo& info) {
    test::BoardSession session(info);
    FlatGrid colours{};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const game::TileEntity* tile = session.board().TryGetCell(x, y)->GetState().GetTile();
            colours[static_cast<std::size_t>(y * kSize + x)] =
                tile != nullptr && tile->HasBlomps() ? tile->GetUniqueBlomps().begin()->first : -1;
        }
    }
    return colours;
}

// The least any cascade of `steps` steps costs: each step looks once at every cell of a flat grid
// and at its right and upper neighbours.
void ScanFlatGrid(FlatGrid& colours, int steps) {
    int touching = 0;
    for (int step = 0; step < steps; ++step) {
        benchmark::ClobberMemory();
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int c = colours[static_cast<std::size_t>(y * kSize + x)];
                touching += x + 1 < kSize && colours[static_cast<std::size_t>(y * kSize + x + 1)] == c;
                touching += y + 1 < kSize && colours[static_cast<std::size_t>((y + 1) * kSize + x)] == c;
            }
        }
        benchmark::DoNotOptimize(touching);
    }
}

void ReportAllocations(benchmark::State& state, long allocations, int steps) {
    state.counters["steps"] = steps;
    state.counters["allocs_per_turn"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(allocations) / std::max(steps, 1), benchmark::Counter::kAvgIterations);
}

// One turn of the cascade on the model alone: no scene, the clock jumping from one due moment to
// the next. The board is built and the trigger queued untimed; allocations are counted over the
// turn.
void BM_CascadeTurnModel(benchmark::State& state) {
    const DropLog quiet;
    const CascadeLevel& level = BestCascade();
    const game::LevelInfo info = test::BoardSession::Parse(level.text);
    FlatGrid colours = FirstColours(info);
    std::unique_ptr<ModelTurn> turn;
    long allocations = 0;
    bench::RunAgainstFloorPrepared(
        state, 1, [&] { turn = std::make_unique<ModelTurn>(info, level.trigger); },
        [&] {
            const Counting counting;
            turn->Run();
            allocations += counting.Count();
        },
        [] {}, [&] { ScanFlatGrid(colours, turn->steps); });
    ReportAllocations(state, allocations, turn != nullptr ? turn->steps : 0);
}
BENCHMARK(BM_CascadeTurnModel)->UseManualTime()->Unit(benchmark::kMicrosecond);

using ViewScene = test::BoardViewScene;

// The same turn in a headless scene at 60 frames a second, drawn every frame. Floor: as many
// frames of a scene with only the camera.
void BM_CascadeTurnWithViews(benchmark::State& state) {
    const DropLog quiet;
    const CascadeLevel& level = BestCascade();
    const game::LevelInfo info = test::BoardSession::Parse(level.text);
    std::unique_ptr<ViewScene> scene;
    std::unique_ptr<ViewScene> bare;
    game::Placement placement;
    int frames = 0;
    int steps = 0;
    long allocations = 0;
    bench::RunAgainstFloorPrepared(
        state, 1,
        [&] {
            // One engine runs at a time.
            bare.reset();
            scene = std::make_unique<ViewScene>(info, true);
            placement = QueueTrigger(scene->holder().GetBoard(), level.trigger);
        },
        [&] {
            const Counting counting;
            game::BoardController& controller = scene->holder().GetBoardController();
            controller.OnFigurePlaced(placement);
            frames = 0;
            while (controller.NextDueTime().has_value() && frames < 6000) {
                scene->runner().Step();
                ++frames;
            }
            allocations += counting.Count();
            steps = scene->steps();
        },
        [&] {
            scene.reset();
            bare = std::make_unique<ViewScene>(info, false);
        },
        [&] { bare->runner().StepFrames(frames); });
    state.counters["frames"] = frames;
    ReportAllocations(state, allocations, steps);
}
BENCHMARK(BM_CascadeTurnWithViews)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
