#include "engine/sdl_host.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "engine/log.h"

namespace engine {

struct SdlHost::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

std::optional<SdlHost> SdlHost::Open(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(fmt::format("Cannot open a window: {}", SDL_GetError()));
        return std::nullopt;
    }
    auto window = std::make_unique<Window>();
    window->window = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->window == nullptr) {
        Debug::LogError(fmt::format("Cannot open a window: {}", SDL_GetError()));
        return std::nullopt;
    }
    window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (window->renderer == nullptr) {
        window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    }
    return SdlHost(std::move(window));
}

SdlHost::SdlHost(std::unique_ptr<Window> window) : window_(std::move(window)) {}
SdlHost::SdlHost(SdlHost&& other) noexcept = default;
SdlHost::~SdlHost() = default;

int SdlHost::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

void SdlHost::Run(Engine& engine, std::int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool minimised = false;
    for (std::int64_t frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                engine.RequestQuit();
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        engine.SetApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised) {
                            minimised = false;
                            engine.SetApplicationPause(false);
                        }
                        break;
                    default:
                        break;
                }
            }
        }
        if (engine.quitRequested()) {
            break;
        }
        const auto now = clock::now();
        engine.Step(std::chrono::duration<double>(now - last).count());
        last = now;

        SDL_SetRenderDrawColor(window_->renderer, 24, 26, 38, 255);
        SDL_RenderClear(window_->renderer);
        SDL_RenderPresent(window_->renderer);

        const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
        const auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < frameEnd) {
            std::this_thread::sleep_until(frameEnd);
        }
    }
}

}  // namespace engine
