#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/bench_support.h"
#include "engine/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "game/board/board_holder.h"
#include "game/board/board_presenter.h"
#include "game/board/camera_controller.h"
#include "game/board/rocket_group.h"
#include "tests/support/board_session.h"

// The board's busiest frame: a 9 x 9 board full of tiles, some carrying rocket groups, with
// chains, locks and ice, cleared nine cells at a time by the continue; the rockets launch and
// hit, the chains count flying pieces, and the cascade runs on. The frame with the most pieces in
// flight is timed alone on the model (update only), and the frames around it drawn at 1080 x 1920
// on the software renderer (update, collection and drawing): over the frame before, as the
// renderer leaves what stays as it is, and with every pixel drawn again, as if all had changed.
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSize = 9;

std::string BusyLevel() {
    std::mt19937 rng(1234);
    const auto pick = [&](int n) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng));
    };
    const char* layouts[] = {"{0}",          "{0},{1}",      "{0}\n{1}",
                             "{0},{1}\n{2}", "{0}\n{1},{2}", "{0},{1}\n{2},{3}"};
    std::string board = "#Board\n";
    std::string tiles = "#BoardTiles\n";
    int id = 1;
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            board += x > 0 ? "," : "";
            const int kind = (x * 7 + y * 3) % 23;
            if (kind == 0) {
                board += fmt::format("4_{}_6_{}", pick(6), id);
            } else if (kind == 5) {
                board += fmt::format("1_1_{}", id);
            } else {
                board += fmt::format("0_{}", id);
            }
            int colours[4] = {pick(6), 0, 0, 0};
            for (int i = 1; i < 4; ++i) {
                do {
                    colours[i] = pick(6);
                } while (std::find(colours, colours + i, colours[i]) != colours + i);
            }
            tiles +=
                fmt::format("{}\n", id) +
                fmt::format(fmt::runtime(layouts[pick(6)]), colours[0], colours[1], colours[2], colours[3]) +
                "\n\n";
            ++id;
        }
        board += "\n";
    }
    return board + tiles + "#Targets\n0=900\n#Settings\nMaxColors=6\nSeed=5\n";
}

// Rocket groups on a few parts, then the continue on the nine cells the bomb likes best.
void StartBusyTurn(game::BoardController& controller) {
    game::BoardEntity& board = controller.GetBoard();
    int placed = 0;
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled() && (cell->GetX() * 5 + cell->GetY()) % 7 == 0 && placed < 10) {
                game::BlompEntity* part = cell->GetState().GetTile()->GetBlomps().front().front();
                part->ActivateRocketBooster(game::RocketBoosterType::Triple, controller, nullptr, false);
                ++placed;
            }
        }
    }
    const std::vector<game::CellEntity*> cells = controller.GetBombBusterController().GetPotentialCells();
    controller.ProcessContinueBooster(cells);
}

// How busy the board is: pieces vanishing, rockets and stars off their parts, chain pieces.
std::size_t InFlight(const game::BoardController& controller) {
    std::size_t rockets = 0;
    for (const auto& attachment : controller.Effects().Attachments()) {
        if (const auto* group = dynamic_cast<const game::RocketGroup*>(attachment.get())) {
            rockets += group->Count();
        }
    }
    return controller.GetBoard().DetachedBlomps().size() + rockets + controller.ChainFlights().size();
}

const game::LevelInfo& Level() {
    static const game::LevelInfo level = test::BoardSession::Parse(BusyLevel());
    return level;
}

// The frame, from the turn's start, with the most in flight; and how long the turn takes.
struct Scout {
    int busiest = 0;
    int frames = 0;
    std::size_t peak = 0;
};

const Scout& ScoutTurn() {
    static const Scout scout = [] {
        const bench::DropLog quiet;
        test::BoardSession s(Level());
        StartBusyTurn(s.controller());
        Scout found;
        for (int frame = 1; frame < 60 * 30 && s.controller().NextDueTime().has_value(); ++frame) {
            s.Step();
            const std::size_t busy = InFlight(s.controller());
            if (busy > found.peak) {
                found.peak = busy;
                found.busiest = frame;
            }
            found.frames = frame;
        }
        return found;
    }();
    return scout;
}

// One model frame at the busiest moment, against the floor of a frame of an idle board of the
// same size.
void BM_BusiestBoardFrameUpdate(benchmark::State& state) {
    const bench::DropLog quiet;
    const Scout& scout = ScoutTurn();
    double workSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto busy = std::make_unique<test::BoardSession>(Level());
        StartBusyTurn(busy->controller());
        for (int frame = 1; frame < scout.busiest; ++frame) {
            busy->Step();
        }
        auto idle = std::make_unique<test::BoardSession>(Level());
        const auto start = Clock::now();
        busy->Step();
        const auto between = Clock::now();
        idle->Step();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(between - start).count();
        state.SetIterationTime(seconds);
        workSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(end - between).count();
    }
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["in_flight"] = static_cast<double>(scout.peak);
    state.counters["floor_us"] = floorSeconds * 1e6 / n;
    state.counters["x_floor"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}
BENCHMARK(BM_BusiestBoardFrameUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The level scene's board at 1080 x 1920, drawn in software into memory.
class DrawnBoard {
  public:
    explicit DrawnBoard(const engine::SdlRendererOptions& drawing) {
        engine::EngineOptions options;
        options.echoLogToConsole = false;
        runner_ = std::make_unique<engine::HeadlessRunner>(options);
        engine::Engine& engine = runner_->engine();
        engine.SetScreenSize(1080, 1920);
        renderer_ = engine::CreateSdlSurfaceRenderer({1080, 1920}, drawing);
        if (!renderer_) {
            return;
        }
        render_ = std::make_unique<engine::RenderSystem>(engine, *renderer_);
        auto& cameraObject = engine.CreateGameObject("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.taggedMain = true;
        auto& fit = cameraObject.AddComponent<game::CameraController>();
        auto& object = engine.CreateGameObject("Board");
        holder_ = &object.AddComponent<game::BoardHolder>();
        object.AddComponent<game::BoardPresenter>().Init(*holder_);
        holder_->Init(&flow_, {});
        flow_.session = session_.get();
        flow_.mode = &mode_;
        game::TrayContext tray;
        tray.random = &noGoodTiles_;
        holder_->GetBoard().PrepareForLevel(level_, tray, 0.5625f);
        holder_->GetBoardController().PrepareForLevel(session_, level_);
        fit.PrepareForLevel(level_);
        const game::BoardEntity& board = holder_->GetBoard();
        fit.SetFocus(
            {0, (board.GetOffset().y + kSize - 0.25f + board.GetTilesPickupArea().GetPositionY() - 1.25f) *
                    0.5f},
            0.41f);
        runner_->Step();
        StartBusyTurn(holder_->GetBoardController());
    }
    [[nodiscard]] bool Ready() const { return render_ != nullptr; }
    engine::HeadlessRunner& Runner() { return *runner_; }
    [[nodiscard]] std::size_t Commands() const { return render_->lastFrame().commands().size(); }

  private:
    game::LevelInfo level_ = Level();
    test::StubLevelFlow flow_;
    game::GameModeControllerChallenge mode_{0};
    std::shared_ptr<game::SessionData> session_ = std::make_shared<game::SessionData>();
    test::FixedRandom noGoodTiles_{1};
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
    game::BoardHolder* holder_ = nullptr;
};

// What no frame of that size can beat: clearing its pixels and copying them out.
double FrameFloorSeconds(std::vector<std::uint32_t>& back, std::vector<std::uint32_t>& front,
                         std::uint32_t value) {
    const auto start = Clock::now();
    std::fill(back.begin(), back.end(), value);
    std::memcpy(front.data(), back.data(), back.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(front.data());
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BusiestBoardFrameDrawn(benchmark::State& state) {
    const bench::DropLog quiet;
    const Scout& scout = ScoutTurn();
    constexpr int kAround = 4;
    std::vector<std::uint32_t> back(1080 * 1920);
    std::vector<std::uint32_t> front(back.size());
    double workSeconds = 0;
    double floorSeconds = 0;
    std::size_t commands = 0;
    std::int64_t frames = 0;
    engine::SdlRendererOptions drawing;
    drawing.keepUnchanged = state.range(0) == 0;
    for (auto _ : state) {
        DrawnBoard scene(drawing);
        if (!scene.Ready()) {
            state.SkipWithError("no software renderer");
            return;
        }
        for (int frame = 1; frame < scout.busiest - kAround; ++frame) {
            scene.Runner().Step();
        }
        double seconds = 0;
        for (int k = 0; k < 2 * kAround + 1; ++k) {
            const auto start = Clock::now();
            scene.Runner().Step();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            floorSeconds += FrameFloorSeconds(back, front, static_cast<std::uint32_t>(frames));
            commands = std::max(commands, scene.Commands());
            ++frames;
        }
        state.SetIterationTime(seconds / (2 * kAround + 1));
        workSeconds += seconds;
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["floor_ms"] = frames > 0 ? floorSeconds * 1e3 / static_cast<double>(frames) : 0;
    state.counters["x_floor"] = floorSeconds > 0 ? workSeconds / floorSeconds : 0;
}
BENCHMARK(BM_BusiestBoardFrameDrawn)
    ->ArgName("all_drawn")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
