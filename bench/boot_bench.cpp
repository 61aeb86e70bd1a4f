#include <benchmark/benchmark.h>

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
#include "game/flow/fade_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/loader_controller.h"
#include "game/flow/scene_table.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo_state.h"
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

// A new player's launch, headless, drawn into nothing, to the first interactive frame of level 1;
// answers the frames it took.
int BootToLevelOne() {
    // A data folder of its own each time: every boot is a fresh install.
    const host_test::TempDir data;
    int frames = 0;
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
                if (++frames > 6000) {
                    throw std::runtime_error("level 1 never became interactive");
                }
            }
        }
        runner.engine().Shutdown();
    }
    ResetProcessState();
    return frames;
}

// The fixed waits alone: the kit's fourteen steps of one frame each, seen at the loader's next
// 0.2 s poll, the frame in which the level scene replaces the loader, and the half-second fade.
int FloorFrames() {
    const int pollFrames =
        static_cast<int>(std::lround(game::LoaderController::PublisherKitCheckInterval * kFramesPerSecond));
    const int kitSeen = (kKitSteps + pollFrames - 1) / pollFrames * pollFrames;
    return kitSeen + 1 + static_cast<int>(std::lround(kFadeSeconds * kFramesPerSecond));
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
    int frames = 0;
    bench::RunAgainstFloor(
        state, 1, [&] { frames = BootToLevelOne(); },
        [&] { BareFrames(frames > 0 ? frames : FloorFrames()); });
    const int floor = FloorFrames();
    state.counters["frames"] = frames;
    state.counters["floor_frames"] = floor;
    state.counters["x_floor_frames"] = static_cast<double>(frames) / floor;
    state.counters["virtual_s"] = static_cast<double>(frames) / kFramesPerSecond;
}
BENCHMARK(BM_BootToFirstInteractiveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
