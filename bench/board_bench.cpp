#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <random>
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

using game::GridPos;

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

constexpr int kSize = 9;
constexpr int kColors = 12;

// A full 9 x 9 board built to cascade: the bottom row's tiles are split top and bottom, each
// column above them left and right. A 0 dropped at (0, 0) takes the top half off (1, 0); its
// bottom half grows and meets both the next tile along the row and the tile above it, and so on
// up every column, step after step. Nothing touches its colour before the drop.
struct CascadeLevel {
    std::string text;
    int trigger = 0;
};

// Whether two layouts meet along a real length of a shared edge in one colour (the tile of `b`
// lying in `direction` from `a`).
bool Touch(const game::TileLayout& a, const game::TileLayout& b, GridPos direction) {
    const auto edge = [](const game::TileLayout& t, GridPos d,
                         std::vector<std::pair<int, std::pair<float, float>>>& out) {
        if (d.x != 0) {
            for (std::size_t y = 0; y < t.size(); ++y) {
                const float n = static_cast<float>(t.size());
                out.push_back({d.x < 0 ? t[y].front() : t[y].back(),
                               {static_cast<float>(y) / n, static_cast<float>(y + 1) / n}});
            }
            return;
        }
        const auto& row = d.y < 0 ? t.front() : t.back();
        for (std::size_t x = 0; x < row.size(); ++x) {
            const float n = static_cast<float>(row.size());
            out.push_back({row[x], {static_cast<float>(x) / n, static_cast<float>(x + 1) / n}});
        }
    };
    std::vector<std::pair<int, std::pair<float, float>>> ea;
    std::vector<std::pair<int, std::pair<float, float>>> eb;
    edge(a, direction, ea);
    edge(b, {-direction.x, -direction.y}, eb);
    for (const auto& [ca, sa] : ea) {
        for (const auto& [cb, sb] : eb) {
            if (ca == cb && std::min(sa.second, sb.second) - std::max(sa.first, sb.first) > 1e-3f) {
                return true;
            }
        }
    }
    return false;
}

std::optional<CascadeLevel> TryCascadeLevel(std::mt19937& rng) {
    // A colour none of the given ones, drawn from those left.
    const auto pick = [&](std::initializer_list<int> forbidden) {
        std::vector<int> allowed;
        for (int c = 0; c < kColors; ++c) {
            if (std::find(forbidden.begin(), forbidden.end(), c) == forbidden.end()) {
                allowed.push_back(c);
            }
        }
        return allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(rng)];
    };
    std::vector<std::vector<game::TileLayout>> tiles(kSize, std::vector<game::TileLayout>(kSize));
    // Bottom row: [[B], [T]], each top the bottom of the one before it.
    std::vector<int> bottom(kSize, -1);
    std::vector<int> top(kSize, -1);
    for (int x = 1; x < kSize; ++x) {
        top[x] = x == 1 ? pick({}) : bottom[x - 1];
        bottom[x] = pick({top[x], x > 1 ? bottom[x - 1] : -1});
        tiles[0][x] = {{bottom[x]}, {top[x]}};
    }
    const int trigger = top[1];
    // Above them [[L, R]], each right half the colour that grows below it.
    std::vector<int> leftBelow(kSize, -1);
    std::vector<int> rightBelow(kSize, -1);
    for (int y = 1; y < kSize; ++y) {
        int rightOfLeftNeighbour = -1;
        for (int x = 0; x < kSize; ++x) {
            int right = 0;
            int left = 0;
            if (x == 0) {
                right = pick({rightBelow[0], y == 1 ? trigger : -1});
                left = pick({right, leftBelow[0], y == 1 ? trigger : -1});
            } else {
                right = y == 1 ? bottom[x] : leftBelow[x];
                left = pick({right, leftBelow[x], rightOfLeftNeighbour, y == 1 ? top[x] : -1});
            }
            tiles[y][x] = {{left, right}};
            leftBelow[x] = left;
            rightBelow[x] = right;
            rightOfLeftNeighbour = right;
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (tiles[y][x].empty()) {
                continue;
            }
            for (const GridPos d : {GridPos{1, 0}, GridPos{0, 1}}) {
                const int nx = x + d.x;
                const int ny = y + d.y;
                if (nx < kSize && ny < kSize && !tiles[ny][nx].empty() &&
                    Touch(tiles[y][x], tiles[ny][nx], d)) {
                    return std::nullopt;
                }
            }
        }
    }
    if (Touch({{trigger}}, tiles[1][0], {0, 1})) {
        return std::nullopt;
    }
    CascadeLevel level;
    level.trigger = trigger;
    std::string board = "#Board\n";
    std::string boardTiles = "#BoardTiles\n";
    int id = 1;
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            board += x > 0 ? "," : "";
            if (tiles[y][x].empty()) {
                board += "0";
                continue;
            }
            board += fmt::format("0_{}", id);
            boardTiles += fmt::format("{}\n", id);
            for (auto row = tiles[y][x].rbegin(); row != tiles[y][x].rend(); ++row) {
                boardTiles += fmt::format("{}\n", fmt::join(*row, ","));
            }
            boardTiles += "\n";
            ++id;
        }
        board += "\n";
    }
    level.text =
        board + boardTiles + fmt::format("#Targets\n0=900\n#Settings\nMaxColors={}\nSeed=1\n", kColors);
    return level;
}

// The trigger set on its way to (0, 0), ready to land: the turn starts with OnFigurePlaced.
game::Placement QueueTrigger(game::BoardEntity& board, int trigger) {
    game::CellEntity& cell = *board.TryGetCell(0, 0);
    game::TileEntity& tile = board.CreateTile(cell);
    tile.Init({{trigger}});
    cell.GetState().SetQueued(tile);
    game::Placement placement;
    placement.Add({&tile, &cell});
    return placement;
}

// A model session with the trigger queued and its merge steps counted.
struct ModelTurn {
    ModelTurn(const game::LevelInfo& info, int trigger)
        : session(info), placement(QueueTrigger(session.board(), trigger)) {
        session.session().MergePhaseStarted.Add([this](int) { ++steps; });
    }
    // Drops the trigger and runs the turn to its end on the model's clock.
    void Run() {
        session.controller().OnFigurePlaced(placement);
        session.RunUntilIdle();
    }

    test::BoardSession session;
    game::Placement placement;
    int steps = 0;
};

// The cascade with the most steps among a few seeded tries.
const CascadeLevel& BestCascade() {
    static const CascadeLevel best = [] {
        const DropLog quiet;
        std::mt19937 rng(20240607);
        CascadeLevel chosen;
        int bestSteps = -1;
        for (int attempt = 0; attempt < 300; ++attempt) {
            const auto level = TryCascadeLevel(rng);
            if (!level) {
                continue;
            }
            ModelTurn turn(test::BoardSession::Parse(level->text), level->trigger);
            turn.Run();
            if (turn.steps > bestSteps) {
                bestSteps = turn.steps;
                chosen = *level;
            }
        }
        return chosen;
    }();
    return best;
}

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

// The board of a level scene: its holder, its drawing, a camera and a headless renderer.
class ViewScene {
  public:
    explicit ViewScene(const game::LevelInfo& info, bool withBoard) : level_(info) {
        engine::Engine& engine = runner_.engine();
        auto& camera = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
        camera.taggedMain = true;
        camera.orthographicSize = 9;
        camera.transform().SetPosition({0, 3, -10});
        if (!withBoard) {
            return;
        }
        auto& object = engine.CreateGameObject("Board");
        holder_ = &object.AddComponent<game::BoardHolder>();
        object.AddComponent<game::BoardPresenter>().Init(*holder_);
        holder_->Init(&flow_, {});
        flow_.session = session_.get();
        flow_.mode = &mode_;
        game::TrayContext tray;
        tray.random = &noGoodTiles_;
        holder_->GetBoard().PrepareForLevel(level_, tray);
        holder_->GetBoardController().PrepareForLevel(session_, level_);
        session_->MergePhaseStarted.Add([this](int) { ++steps_; });
    }

    engine::HeadlessRunner& runner() { return runner_; }
    game::BoardHolder& holder() { return *holder_; }
    [[nodiscard]] int steps() const { return steps_; }

  private:
    engine::HeadlessRunner runner_;
    std::unique_ptr<engine::Renderer> renderer_ = engine::CreateNullRenderer();
    engine::RenderSystem render_{runner_.engine(), *renderer_};
    game::LevelInfo level_;
    test::StubLevelFlow flow_;
    game::GameModeControllerChallenge mode_{0};
    std::shared_ptr<game::SessionData> session_ = std::make_shared<game::SessionData>();
    test::FixedRandom noGoodTiles_{1};
    game::BoardHolder* holder_ = nullptr;
    int steps_ = 0;
};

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
