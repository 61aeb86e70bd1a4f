/*
 * Reads the command line and runs the game either headless on a virtual clock or in a window, with
 * an exit status of 0 for success, 1 for a failed run and 2 for bad arguments. Both paths turn the
 * parsed arguments into engine options, create a renderer and attach a render system to the engine
 * before booting the loader scene. On the way out the render system goes first, then the engine is
 * shut down, then the platform. Failures after the loop has run set the status but still pass
 * through that shutdown.
 */
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/http.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/sdl_host.h"
#include "game/flow/scene_table.h"
#include "platform/platform.h"
#include "service_kit/publisher/quendo_app_settings.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: blomp-vevor [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--resources DIR]\n"
    "                   [--config-server URL]\n"
    "       blomp-vevor --help\n"
    "  --headless         run without a window on a virtual clock (1/60 s per frame)\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  after the last of --frames N, write the picture to FILE as PNG; with\n"
    "                     --headless the frames are drawn in software into memory (540x960),\n"
    "                     so no display is needed\n"
    "  --data-dir DIR     keep saved data in DIR (default: the user's data folder)\n"
    "  --resources DIR    read the game's text resources from DIR\n"
    "  --config-server URL\n"
    "                     fetch the remote configuration and the country from the server at\n"
    "                     URL, such as tools/config_server's http://127.0.0.1:8787\n"
    "  --help, -h         print this text and exit\n";

// The defaults carry meaning: zero frames is a run without a frame limit, and an empty path or URL
// means the option was not given, so MakeOptions picks a default or leaves the setting out.
struct Arguments {
    bool help = false;
    bool headless = false;
    std::int64_t frames = 0;
    std::filesystem::path dataDir;
    std::filesystem::path resourcesDir;
    std::filesystem::path screenshot;
    std::string configServer;
};

constexpr std::string_view kLogFileName = "blomp-vevor.log";

bool IsHttpUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Returns nullopt for anything it does not recognise, including a known option that stands last
// without its value. Arguments are taken left to right and help returns at once, so "--help --bad"
// prints the help while "--bad --help" is rejected.
std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            args.help = true;
            return args;
        }
        if (arg == "--headless") {
            args.headless = true;
        } else if (arg == "--frames" && hasValue) {
            // stoll throws both for text that is not a number and for one too large for its type;
            // either ends as a usage error instead of an uncaught exception.
            try {
                args.frames = std::stoll(argv[++i]);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            if (args.frames < 0) {
                return std::nullopt;
            }
        } else if (arg == "--data-dir" && hasValue) {
            args.dataDir = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            args.resourcesDir = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            args.screenshot = argv[++i];
        } else if (arg == "--config-server" && hasValue && IsHttpUrl(argv[i + 1])) {
            // The condition looks at the value before ++i consumes it. A value without an http or
            // https prefix therefore falls through to the final else and the whole command line is
            // refused.
            args.configServer = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    // A picture of a run without end would never be taken.
    if (!args.screenshot.empty() && args.frames == 0) {
        return std::nullopt;
    }
    return args;
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the path would become relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "blomp-vevor";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "blomp-vevor";
    }
    return std::filesystem::current_path() / "blomp-vevor-data";
}

// Shipped resources sit next to the executable or where it is installed with them
// (../share/blomp-vevor/resources), else in the source tree it was built from.
std::filesystem::path DefaultResourcesDir(const char* argv0) {
    // With an error code these filesystem calls report failure instead of throwing. If the
    // executable's link cannot be resolved, the folder part of argv0 serves as the base, and a
    // candidate that cannot be examined is passed over like one that does not exist.
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    for (const auto& candidate :
         {base / "resources", (base / BLOMP_INSTALLED_RESOURCES).lexically_normal()}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return candidate;
        }
    }
    return BLOMP_DEFAULT_RESOURCES_DIR;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') {
            return true;
        }
    }
    // SDL's offscreen driver needs no display server, so naming it lets the windowed path run with
    // both display variables unset.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "offscreen";
}

engine::EngineOptions MakeOptions(const Arguments& args, const char* argv0) {
    engine::EngineOptions options;
    options.dataDir = args.dataDir.empty() ? DefaultDataDir() : args.dataDir;
    options.resourcesDir = args.resourcesDir.empty() ? DefaultResourcesDir(argv0) : args.resourcesDir;
    // Beside the saves, where a player finds it for a bug report.
    options.logFile = options.dataDir / kLogFileName;
    // The key is added only when a URL was given, so its absence, not an empty value, marks a
    // launch without a config server.
    if (!args.configServer.empty()) {
        options.launchSettings[kit::AppSettingsResolver::ConfigServerSetting] = args.configServer;
    }
    return options;
}

// The scene is named by its index, so the table that gives the index its meaning is set first.
// Both callers construct their render system before calling this.
void Boot(engine::Engine& engine) {
    engine.SetBuildTable(game::BuildSceneTable());
    engine.LoadScene(static_cast<int>(game::SceneIndex::Loader));
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    if (args->help) {
        std::cout << kUsage;
        return 0;
    }
    if (args->headless) {
        engine::HeadlessRunner runner(MakeOptions(*args, argv[0]));
        const auto& screen = runner.engine().screen();
        const engine::OutputSize size{screen.width, screen.height};
        // Pixels are needed only for a screenshot; without one the frames go to a null renderer of
        // the same size.
        auto renderer = args->screenshot.empty() ? engine::CreateNullRenderer(size)
                                                 : engine::CreateSdlSurfaceRenderer(size);
        if (!renderer) {
            std::cerr << "Could not make a drawing surface for the screenshot.\n";
            return 1;
        }
        // Declared outside the block so that it outlives the render system, which must be gone
        // before the engine's Shutdown below.
        int status = 0;
        {
            const engine::RenderSystem render(runner.engine(), *renderer);
            Boot(runner.engine());
            std::int64_t frame = 0;
            // A frame waits up to its own length in wall time for a network answer on its way, as a
            // frame in the window does, so that a live answer comes after as many frames as there.
            // Without one in flight the wait ends at once.
            const auto frameLength = std::chrono::milliseconds(static_cast<int>(runner.step() * 1000));
            // With a limit of 0 only a quit request ends the loop. The counter rises after each
            // completed step, so afterwards it holds the number of frames actually run.
            for (; (args->frames == 0 || frame < args->frames) && !runner.engine().quitRequested(); ++frame) {
                runner.engine().http().Wait(frameLength);
                runner.Step();
            }
            // A quit before the last frame counts as a failed screenshot, and no picture is
            // written: with --frames 100 and a quit during the 40th step, frame is 40, the first
            // test holds and SaveScreenshot is not called.
            if (!args->screenshot.empty() &&
                (frame < args->frames || !renderer->SaveScreenshot(args->screenshot))) {
                std::cerr << "Could not write the screenshot " << args->screenshot << ".\n";
                status = 1;
            }
        }
        runner.engine().Shutdown();
        platform::Shutdown();
        return status;
    }
    if (!HasDisplay()) {
        std::cerr << "No display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "Run without a window with: blomp-vevor --headless [--frames N]\n";
        return 1;
    }
    auto host = engine::SdlHost::Open({});
    if (!host) {
        std::cerr << "Could not open a window. Run without one with: blomp-vevor --headless [--frames N]\n";
        return 1;
    }
    // A player is at the window: stand-in ads and the store sheet wait for their clicks.
    platform::SetInteractive(true);
    // Declared after the host so it goes first: the host's SDL shutdown closes the audio device.
    engine::Engine engine(MakeOptions(*args, argv[0]));
    // Only the windowed path opens the mixer; the headless one leaves it alone.
    engine::AudioSystem::Of(engine).OpenMixer();
    int status = 0;
    {
        const engine::RenderSystem render(engine, host->renderer());
        Boot(engine);
        engine::RunOptions run;
        // Passed on unchanged, so 0 still stands for no limit, and Parse has already made sure
        // that a screenshot comes with a positive count.
        run.maxFrames = args->frames;
        run.screenshot = args->screenshot;
        if (!host->Run(engine, run)) {
            std::cerr << "Could not write the screenshot " << args->screenshot << ".\n";
            status = 1;
        }
    }
    engine.Shutdown();
    platform::Shutdown();
    return status;
}
