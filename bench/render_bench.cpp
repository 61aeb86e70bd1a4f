#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <optional>
#include <string>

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
// twelve heads-up labels and a dozen particles: what a level frame draws.
void BuildBoard(engine::Engine& engine) {
    auto& camGo = engine.CreateGameObject("Main Camera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& camera = camGo.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographicSize = 8;

    const engine::Color colors[] = {{0.95f, 0.36f, 0.42f, 1},
                                    {0.32f, 0.72f, 0.96f, 1},
                                    {0.99f, 0.8f, 0.25f, 1},
                                    {0.45f, 0.85f, 0.45f, 1}};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            auto& cell = engine.CreateGameObject("cell");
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
}

// One whole frame at 1080x1920 on the software renderer: events, update, collect, draw, present.
void BM_BoardFrameSoftware(benchmark::State& state) {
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
    Hud hud;
    engine.renderWorld().Register(hud);
    {
        const engine::RenderSystem render(engine, host->renderer());
        BuildBoard(engine);
        engine::RunOptions run;
        run.maxFrames = 1;
        run.pace = false;
        host->Run(engine, run);  // warm the text caches
        for (auto _ : state) {
            host->Run(engine, run);
        }
        state.counters["commands"] = static_cast<double>(render.lastFrame().commands().size());
    }
    engine.renderWorld().Unregister(hud);
}
BENCHMARK(BM_BoardFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
