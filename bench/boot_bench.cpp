#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_floor.h"
#include "bench/bench_support.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/flow/loader_controller.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/game_manager.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/ui/fade_manager.h"
#include "platform/platform.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/core/zarn_kit.h"
#include "tests/support/host_test_support.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kKitSteps = 14;
constexpr double kFadeSeconds = game::FadeManager::SceneFadeDuration;

void ResetProcessState() {
    platform::Shutdown();
    kit::ZarnKit::ResetForTests();
    kit::QuendoState::Instance().Reset();
    game::GameData::ResetForTests();
    game::Neighbours::ResetForTests();
    game::ZarnKitConfigWrapper::ResetForTests();
}

engine::EngineOptions Options(const std::filesystem::path& data) {
    engine::EngineOptions options;
    options.dataDir = data;
    options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
    options.echoLogToConsole = false;
    return options;
}

// The level is interactive once its board takes touches and the opening fade has cleared.
bool Interactive() {
    const game::GameManager* manager = game::GameManager::Instance();
    const game::FadeManager* fade = game::FadeManager::Current();
    return manager != nullptr && manager->IsLevelStarted() && fade != nullptr && fade->Alpha() <= 0 &&
           const_cast<game::GameManager*>(manager)->GetSessionData().State == game::GameState::PlayerInput;
}

struct Boot {
    int frames = 0;     // to the first interactive frame of level 1
    int kitFrames = 0;  // to the kit's published instance
};

// A new player's launch, headless, drawn into nothing, to the first interactive frame of level 1.
Boot BootToLevelOne() {
    // A data folder of its own each time: every boot is a fresh install.
    const host_test::TempDir data;
    Boot boot;
    {
        engine::HeadlessRunner runner(Options(data.Path()), kFramesPerSecond);
        platform::Install({});
        const auto& screen = runner.engine().screen();
        auto renderer = engine::CreateNullRenderer({screen.width, screen.height});
        {
            const engine::RenderSystem render(runner.engine(), *renderer);
            runner.engine().SetBuildTable(game::BuildSceneTable());
            runner.engine().LoadScene(0);
            while (!Interactive()) {
                runner.Step();
                if (++boot.frames > 6000) {
                    throw std::runtime_error("level 1 never became interactive");
                }
                if (boot.kitFrames == 0 && kit::ZarnKit::Initialized()) {
                    boot.kitFrames = boot.frames;
                }
            }
        }
        runner.engine().Shutdown();
    }
    ResetProcessState();
    return boot;
}

constexpr int PollFrames() {
    return static_cast<int>(game::LoaderController::PublisherKitCheckInterval * kFramesPerSecond + 0.5);
}
constexpr int FadeFrames() {
    return static_cast<int>(kFadeSeconds * kFramesPerSecond + 0.5);
}

// The fixed waits alone, for a kit ready after `kitFrames`: the loader, which starts the frame after
// the boot, sees it at its next 0.2 s poll; the level scene replaces the loader at that frame's end
// and starts the next; then the half-second fade.
int FloorFrames(int kitFrames) {
    const int loaderStart = 1;
    const int polls = (std::max(kitFrames - loaderStart, 0) + PollFrames() - 1) / PollFrames();
    return loaderStart + polls * PollFrames() + 1 + FadeFrames();
}

// The bare frame loop it cannot beat: as many frames of an engine that holds nothing.
void BareFrames(int frames) {
    engine::HeadlessRunner runner(Options({}), kFramesPerSecond);
    const auto& screen = runner.engine().screen();
    auto renderer = engine::CreateNullRenderer({screen.width, screen.height});
    const engine::RenderSystem render(runner.engine(), *renderer);
    runner.StepFrames(frames);
}

void BM_BootToFirstInteractiveFrame(benchmark::State& state) {
    const bench::DropLog quiet;
    Boot boot;
    bench::RunAgainstFloor(
        state, 1, [&] { boot = BootToLevelOne(); }, [&] { BareFrames(boot.frames); });
    // The waits as written: a kit of fourteen one-frame steps; and with the kit's own start-up as it
    // ran here (its publisher poll and the ads' answers take frames of their own).
    const int written = FloorFrames(kKitSteps);
    const int asRun = FloorFrames(boot.kitFrames);
    state.counters["frames"] = boot.frames;
    state.counters["kit_frames"] = boot.kitFrames;
    state.counters["floor_frames"] = written;
    state.counters["x_floor_frames"] = static_cast<double>(boot.frames) / written;
    state.counters["floor_frames_kit_as_run"] = asRun;
    state.counters["x_floor_frames_kit_as_run"] = static_cast<double>(boot.frames) / asRun;
    state.counters["virtual_s"] = static_cast<double>(boot.frames) / kFramesPerSecond;
}
BENCHMARK(BM_BootToFirstInteractiveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
