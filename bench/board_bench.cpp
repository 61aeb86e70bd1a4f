#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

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

struct TurnResult {
    int steps = 0;
    long allocations = 0;
};

// Drops the trigger on (0, 0) and runs the turn to its end on the model's clock.
TurnResult RunTurn(test::BoardSession& s, int trigger, bool count) {
    game::TileEntity& tile = s.board().CreateTile(s.Cell(0, 0));
    tile.Init({{trigger}});
    s.State(0, 0).SetQueued(tile);
    game::Placement placement;
    placement.Add({&tile, &s.Cell(0, 0)});
    int steps = 0;
    s.session().MergePhaseStarted.Add([&steps](int) { ++steps; });
    TurnResult result;
    if (count) {
        const Counting counting;
        s.controller().OnFigurePlaced(placement);
        s.RunUntilIdle();
        result.allocations = counting.Count();
    } else {
        s.controller().OnFigurePlaced(placement);
        s.RunUntilIdle();
    }
    result.steps = steps;
    return result;
}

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
            test::BoardSession s(test::BoardSession::Parse(level->text));
            const int steps = RunTurn(s, level->trigger, false).steps;
            if (steps > bestSteps) {
                bestSteps = steps;
                chosen = *level;
            }
        }
        return chosen;
    }();
    return best;
}

// One turn of the cascade on the model alone: no scene, the clock jumping from one due moment to
// the next. Allocations are counted over the turn.
void BM_CascadeTurnModel(benchmark::State& state) {
    const DropLog quiet;
    const CascadeLevel& level = BestCascade();
    const game::LevelInfo info = test::BoardSession::Parse(level.text);
    TurnResult last;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<test::BoardSession>(info);
        {
            // Warm the records once so the timed turn meets them sized.
            test::BoardSession warm(info);
            RunTurn(warm, level.trigger, false);
        }
        state.ResumeTiming();
        last = RunTurn(*session, level.trigger, true);
        state.PauseTiming();
        allocations += last.allocations;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = last.steps;
    state.counters["allocs_per_turn"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(allocations) / std::max(last.steps, 1), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CascadeTurnModel)->Unit(benchmark::kMicrosecond);

// The floor of the above: the same paused set-up and an empty timed part.
void BM_CascadeTurnModelFloor(benchmark::State& state) {
    const DropLog quiet;
    const CascadeLevel& level = BestCascade();
    const game::LevelInfo info = test::BoardSession::Parse(level.text);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<test::BoardSession>(info);
        state.ResumeTiming();
        benchmark::DoNotOptimize(session.get());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CascadeTurnModelFloor)->Unit(benchmark::kMicrosecond);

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
        holder_->Init(flow_, {});
        flow_.session = session_.get();
        flow_.mode = &mode_;
        game::TrayContext tray;
        tray.random = &noGoodTiles_;
        holder_->GetBoard().PrepareForLevel(level_, tray);
        holder_->GetBoardController().PrepareForLevel(session_, level_);
    }

    engine::HeadlessRunner& runner() { return runner_; }
    game::BoardHolder& holder() { return *holder_; }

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
};

int g_viewFrames = 0;

// The same turn in a headless scene at 60 frames a second, drawn every frame.
void BM_CascadeTurnWithViews(benchmark::State& state) {
    const DropLog quiet;
    const CascadeLevel& level = BestCascade();
    const game::LevelInfo info = test::BoardSession::Parse(level.text);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ViewScene>(info, true);
        game::BoardController& controller = scene->holder().GetBoardController();
        game::BoardEntity& board = scene->holder().GetBoard();
        game::TileEntity& tile = board.CreateTile(*board.TryGetCell(0, 0));
        tile.Init({{level.trigger}});
        board.TryGetCell(0, 0)->GetState().SetQueued(tile);
        game::Placement placement;
        placement.Add({&tile, board.TryGetCell(0, 0)});
        state.ResumeTiming();
        controller.OnFigurePlaced(placement);
        frames = 0;
        while (controller.NextDueTime().has_value() && frames < 6000) {
            scene->runner().Step();
            ++frames;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    g_viewFrames = frames;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CascadeTurnWithViews)->Unit(benchmark::kMicrosecond);

// Its floor: as many frames of a scene with only the camera.
void BM_CascadeTurnWithViewsFloor(benchmark::State& state) {
    const DropLog quiet;
    const game::LevelInfo info = test::BoardSession::Parse(BestCascade().text);
    const int frames = g_viewFrames > 0 ? g_viewFrames : 100;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ViewScene>(info, false);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) {
            scene->runner().Step();
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CascadeTurnWithViewsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
