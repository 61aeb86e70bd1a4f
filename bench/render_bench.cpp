#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/sdl_host.h"

namespace {

engine::EngineOptions Quiet() {
    engine::EngineOptions options;
    options.echoLogToConsole = false;
    return options;
}

// Screen-space labels as the interface pushes them.
class Hud final : public engine::Drawable {
  public:
    void CollectDraws(engine::DrawList& out) override {
        for (int i = 0; i < 12; ++i) {
            engine::DrawCommand c;
            c.kind = engine::ShapeKind::Text;
            c.layer = 1;
            c.text = i == 0 ? "Level <color=#FF6060>42</color>" : "Moves " + std::to_string(i * 3);
            c.fontSize = 36;
            c.center = {90.0f + 300.0f * static_cast<float>(i % 3),
                        1840.0f - 60.0f * static_cast<float>(i / 3)};
            c.size = {280, 50};
            out.Add(c);
        }
    }
};

// A 9x9 board of rounded cells with soft parts on every other one, numbers along two rows,
// twelve heads-up labels and a dozen particles: what a level frame draws. Returns the cells.
std::vector<engine::Transform*> BuildBoard(engine::Engine& engine) {
    auto& camGo = engine.CreateGameObject("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& camera = camGo.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographicSize = 8;

    const engine::Color colors[] = {{0.95f, 0.36f, 0.42f, 1},
                                    {0.32f, 0.72f, 0.96f, 1},
                                    {0.99f, 0.8f, 0.25f, 1},
                                    {0.45f, 0.85f, 0.45f, 1}};
    std::vector<engine::Transform*> cells;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            auto& cell = engine.CreateGameObject("cell");
            cells.push_back(&cell.transform());
            cell.transform().SetPosition({static_cast<float>(x) - 4, static_cast<float>(y) - 4, 0});
            auto& s = cell.AddComponent<engine::SpriteRenderer>();
            s.size = {0.92f, 0.92f};
            s.SetCornerRadius(0.18f);
            // Every other cell holds a part: a blob with big, uneven corners.
            if ((x + y) % 2 == 0) {
                s.cornerRadii = {0.3f, 0.42f, 0.3f, 0.42f};
                s.color = colors[(x * 3 + y) % 4];
                s.sortingOrder = 1;
            } else {
                s.color = {0.2f, 0.22f, 0.33f, 1};
            }
        }
    }
    for (int i = 0; i < 18; ++i) {
        auto& go = engine.CreateGameObject("count");
        go.transform().SetPosition({static_cast<float>(i % 9) - 4, i < 9 ? -4.0f : 4.0f, -0.1f});
        auto& label = go.AddComponent<engine::TextMesh>();
        label.text = std::to_string(i + 1);
        label.characterSize = 0.4f;
        label.sortingOrder = 2;
    }
    auto& fx = engine.CreateGameObject("fx");
    auto& particles = fx.AddComponent<engine::ParticleEmitter>();
    particles.playOnAwake = false;
    particles.looping = true;
    particles.startLifetime = 100;
    particles.startSpeed = 0.01f;
    particles.randomSeed = 3;
    particles.Play();
    particles.Emit(12);
    return cells;
}

// Parts-like shapes in every form the rows draw: rounded rects with uneven corners, discs and
// highlight ellipses, rings, turned plates, a blended background and a clipped strip.
class ShapeScene final : public engine::Drawable {
  public:
    void CollectDraws(engine::DrawList& out) override {
        using engine::ShapeKind;
        engine::DrawCommand back;
        back.kind = ShapeKind::Rect;
        back.center = {540, 960};
        back.size = {1080, 1920};
        back.color = {0.067f, 0.078f, 0.153f, 1};
        back.topColor = engine::Color{0.106f, 0.122f, 0.231f, 1};
        out.Add(back);
        engine::DrawCommand plate = back;
        plate.topColor.reset();
        plate.center = {540, 1000};
        plate.size = {1000, 1000};
        plate.cornerRadii = {24, 24, 24, 24};
        plate.color = {0.165f, 0.184f, 0.333f, 1};
        out.Add(plate);
        const engine::Color parts[] = {{0.949f, 0.361f, 0.42f, 1},
                                       {0.988f, 0.8f, 0.251f, 1},
                                       {0.247f, 0.714f, 0.949f, 1},
                                       {0.42f, 0.839f, 0.42f, 1}};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const engine::Vector2 at{102.5f + 125.0f * static_cast<float>(x),
                                         572.5f + 125.0f * static_cast<float>(y)};
                engine::DrawCommand part;
                part.kind = ShapeKind::Rect;
                part.center = at;
                part.size = {116, 116};
                const std::size_t k = static_cast<std::size_t>(x + y) % 4;
                part.color = parts[k];
                part.topColor = engine::Color::Lerp(parts[k], engine::Color::White(), 0.25f);
                part.cornerRadii = {37, 37, 37, 37};
                if ((x + y) % 3 == 0) {
                    part.cornerRadii = {37, 8, 37, 8};
                }
                part.rotation = (x * y) % 5 == 0 ? 0.0f : 7.5f * static_cast<float>((x - y) % 4);
                out.Add(part);
                engine::DrawCommand shine = part;
                shine.kind = ShapeKind::Ellipse;
                shine.topColor.reset();
                shine.center = at + engine::Vector2{-22, 26};
                shine.size = {44, 26};
                shine.color = {1, 1, 1, 0.35f};
                out.Add(shine);
            }
        }
        for (int i = 0; i < 6; ++i) {
            engine::DrawCommand ring;
            ring.kind = ShapeKind::Ring;
            ring.center = {120.0f + 168.0f * static_cast<float>(i), 300};
            ring.size = {130, 130};
            ring.thickness = 6.0f + 4.0f * static_cast<float>(i);
            ring.color = {1, 0.788f, 0.2f, 1};
            if (i % 2 == 1) {
                ring.fill = engine::FillMethod::Radial360;
                ring.fillAmount = 0.3f + 0.12f * static_cast<float>(i);
            }
            out.Add(ring);
            engine::DrawCommand coin = ring;
            coin.kind = ShapeKind::Ellipse;
            coin.fill = engine::FillMethod::None;
            coin.size = {40.0f + 8.0f * static_cast<float>(i), 40.0f + 8.0f * static_cast<float>(i)};
            out.Add(coin);
        }
        engine::DrawCommand strip;
        strip.kind = ShapeKind::Rect;
        strip.center = {540, 1650};
        strip.size = {900, 120};
        strip.cornerRadii = {28, 28, 28, 28};
        strip.color = {0.204f, 0.78f, 0.435f, 1};
        strip.clip = engine::Rect{200.5f, 1560, 600, 200};
        out.Add(strip);
    }
};

// What no frame can beat: clearing a frame buffer of the same size and copying it out, as
// presenting it does.
class FrameFloor {
  public:
    FrameFloor(int width, int height)
        : back_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)), front_(back_.size()) {}

    // Milliseconds of `times` runs, as many before the frames as after them, since the load of
    // a shared machine changes while they run.
    void Measure(int times) {
        for (int i = 0; i < times; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::fill(back_.begin(), back_.end(), ++value_);
            std::memcpy(front_.data(), back_.data(), back_.size() * sizeof(std::uint32_t));
            benchmark::DoNotOptimize(front_.data());
            benchmark::ClobberMemory();
            ms_.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    [[nodiscard]] double MedianMs() {
        if (ms_.empty()) {
            return 0;
        }
        std::nth_element(ms_.begin(), ms_.begin() + static_cast<std::ptrdiff_t>(ms_.size() / 2), ms_.end());
        return ms_[ms_.size() / 2];
    }

  private:
    std::vector<std::uint32_t> back_;
    std::vector<std::uint32_t> front_;
    std::uint32_t value_ = 0;
    std::vector<double> ms_;
};

// Runs whole frames at 1080x1920 on the software renderer (events, update, collect, draw,
// present), with the floor measured just before and after them and reported beside the frame
// as floor_ms and as the frame's multiple of it, x_floor. With BLOMP_BENCH_SHOTS set to a
// folder, the last frame is written there as <name>.png.
enum class Scene { Board, MovingBoard, Shapes };

void RunSoftwareFrames(benchmark::State& state, const char* name, engine::Drawable& drawable, Scene scene) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions window;
    window.width = 1080;
    window.height = 1920;
    window.accelerated = false;
    auto host = engine::SdlHost::Open(window);
    if (!host) {
        state.SkipWithError("no SDL video");
        return;
    }
    engine::Engine engine(Quiet());
    engine.renderWorld().Register(drawable);
    {
        const engine::RenderSystem render(engine, host->renderer());
        std::vector<engine::Transform*> cells;
        if (scene != Scene::Shapes) {
            cells = BuildBoard(engine);
        } else {
            auto& camGo = engine.CreateGameObject("Main Camera");
            camGo.AddComponent<engine::Camera>().taggedMain = true;
        }
        engine::RunOptions run;
        run.maxFrames = 1;
        run.pace = false;
        host->Run(engine, run);  // warm the text caches
        FrameFloor floor(window.width, window.height);
        constexpr int kFloorRuns = 25;
        floor.Measure(kFloorRuns);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        int frames = 0;
        for (auto _ : state) {
            if (scene == Scene::MovingBoard) {
                // Every cell at a fraction of a pixel of its own, new every frame: nothing drawn
                // before can be reused.
                ++frames;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const engine::Vector3 at = cells[i]->position();
                    const float drift =
                        0.0001f * static_cast<float>((frames * 97 + static_cast<int>(i) * 13) % 89);
                    cells[i]->SetPosition({std::round(at.x) + drift, std::round(at.y) - drift, at.z});
                }
            }
            host->Run(engine, run);
        }
        const double frameMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        floor.Measure(kFloorRuns);
        const double floorMs = floor.MedianMs();
        state.counters["commands"] = static_cast<double>(render.lastFrame().commands().size());
        state.counters["floor_ms"] = floorMs;
        state.counters["x_floor"] = floorMs > 0 ? frameMs / floorMs : 0;
        if (const char* dir = std::getenv("BLOMP_BENCH_SHOTS")) {
            run.screenshot = std::filesystem::path(dir) / (std::string(name) + ".png");
            host->Run(engine, run);
        }
    }
    engine.renderWorld().Unregister(drawable);
}

void BM_BoardFrameSoftware(benchmark::State& state) {
    Hud hud;
    RunSoftwareFrames(state, "board", hud, Scene::Board);
}
BENCHMARK(BM_BoardFrameSoftware)->Unit(benchmark::kMillisecond);

// The same board with every cell and part moving by its own fraction of a pixel every frame.
void BM_MovingBoardFrameSoftware(benchmark::State& state) {
    Hud hud;
    RunSoftwareFrames(state, "moving_board", hud, Scene::MovingBoard);
}
BENCHMARK(BM_MovingBoardFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_ShapeFrameSoftware(benchmark::State& state) {
    ShapeScene scene;
    RunSoftwareFrames(state, "shapes", scene, Scene::Shapes);
}
BENCHMARK(BM_ShapeFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
