/*
 * Opens an SDL window with a renderer and drives an engine from it. Open sets up SDL, the window
 * and the renderer in that order, and a single Window object owns them and takes them down in
 * reverse. Each turn of Run drains SDL's event queue into the engine, steps it by the measured
 * time, presents the picture and may sleep until the frame's time is up. Pointer positions pass
 * through Window, which turns SDL's top-left coordinates into output pixels counted from the
 * bottom left.
 */
#include "engine/sdl_host.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

namespace {

// Keys without an entry give nullopt, and PumpEvents then drops the event. Typed characters don't
// come through here but as text events.
std::optional<Key> MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// Code points of UTF-8 text; a broken sequence yields U+FFFD and moves on by one byte.
void QueueUtf8(InputState& input, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 0x6, so two bytes.
        // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Also catches a sequence cut off by the end of the text, so the loop over the
        // continuation bytes can't read past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            input.QueueText(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For C3 A9, the lead leaves 3 and the next byte adds 0x29, so (3 << 6) | 0x29 =
        // 0xE9.
        std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (cont & 0xC0) == 0x80;
            cp = (cp << 6) | (cont & 0x3Fu);
        }
        // Only the lead is skipped, so a good character right behind it is kept: C3 41 yields
        // U+FFFD and then 'A'.
        if (!valid) {
            input.QueueText(0xFFFD);
            ++i;
            continue;
        }
        input.QueueText(cp);
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

// Exists only after SDL_Init has succeeded, since its destructor calls SDL_Quit. Also holds the
// pointer and minimise state that PumpEvents carries from one event to the next.
struct SdlHost::Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool mouseHeld = false;
    std::optional<SDL_FingerID> finger;  // the one touch that acts as the pointer
    bool minimised = false;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        // Members are destroyed after this body, so without the reset the renderer would outlive
        // the window it draws to and SDL itself.
        renderer.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    // Window coordinates (points, y down) to screen pixels (y up).
    [[nodiscard]] Vector2 FromWindow(int x, int y) const {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const OutputSize out = renderer->outputSize();
        // On a high-DPI display the output has more pixels than the window has points. With a
        // 540x960 window and 1080x1920 output both scales are 2, so point (100, 60) becomes (200,
        // 1800). A window size of zero falls back to a scale of 1 instead of dividing by it.
        const float sx = ww > 0 ? static_cast<float>(out.width) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(out.height) / static_cast<float>(wh) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(out.height) - static_cast<float>(y) * sy};
    }
    // Touch coordinates run 0..1 over the window.
    [[nodiscard]] Vector2 FromTouch(float x, float y) const {
        const OutputSize out = renderer->outputSize();
        return {x * static_cast<float>(out.width), (1 - y) * static_cast<float>(out.height)};
    }
};

std::optional<SdlHost> SdlHost::Open(const WindowOptions& options) {
    if (!options.accelerated) {
        // Else SDL may put the software renderer's window surface on a GL texture, which on a
        // machine without a GPU is emulated at a high cost.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(fmt::format("Cannot open a window: {}", SDL_GetError()));
        return std::nullopt;
    }
    // From here on, an early return destroys this object, which closes whatever was opened and
    // shuts SDL down.
    auto window = std::make_unique<Window>();
    window->window =
        SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->window == nullptr) {
        Debug::LogError(fmt::format("Cannot open a window: {}", SDL_GetError()));
        return std::nullopt;
    }
    SdlRendererOptions renderOptions;
    renderOptions.accelerated = options.accelerated;
    renderOptions.vsync = options.vsync;
    window->renderer = CreateSdlWindowRenderer(*window->window, renderOptions);
    if (!window->renderer) {
        return std::nullopt;
    }
    // Turns on the SDL_TEXTINPUT events that PumpEvents decodes.
    SDL_StartTextInput();
    const OutputSize size = window->renderer->outputSize();
    Debug::Log(
        fmt::format("Window of {}x{} px, drawn by {}", size.width, size.height, window->renderer->name()));
    return SdlHost(std::move(window));
}

SdlHost::SdlHost(std::unique_ptr<Window> window) : window_(std::move(window)) {}
// Defined here, like the destructor, because the header only declares Window and unique_ptr needs
// the full type to delete it. A host that was moved from has no window left and may only be
// destroyed.
SdlHost::SdlHost(SdlHost&& other) noexcept = default;
SdlHost::~SdlHost() = default;

Renderer& SdlHost::renderer() const {
    return *window_->renderer;
}

int SdlHost::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_->window);
    // SDL reports a rate of 0 when it doesn't know it; that case and a failed query both end in
    // the 60 below.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

void SdlHost::SyncScreen(Engine& engine) const {
    const OutputSize size = window_->renderer->outputSize();
    // An empty output leaves the engine with its last real size.
    if (size.width > 0 && size.height > 0) {
        engine.SetScreenSize(size.width, size.height);
    }
    engine.SetRefreshRate(refreshRate());
}

void SdlHost::PumpEvents(Engine& engine) {
    Window& w = *window_;
    InputState& input = engine.input();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        w.minimised = true;
                        engine.SetApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximised window goes back to normal
                        // size, so only one that follows a minimise ends the pause.
                        if (w.minimised) {
                            w.minimised = false;
                            engine.SetApplicationPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        SyncScreen(engine);
                        break;
                    default:
                        break;
                }
                break;
            // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; the finger events
            // stand for them.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    w.mouseHeld = true;
                    input.QueuePointer({PointerPhase::Down, w.FromWindow(event.button.x, event.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement without the button held is dropped: the engine sees moves only between
                // a Down and its Up.
                if (w.mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.QueuePointer({PointerPhase::Move, w.FromWindow(event.motion.x, event.motion.y)});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                    w.mouseHeld) {
                    w.mouseHeld = false;
                    input.QueuePointer({PointerPhase::Up, w.FromWindow(event.button.x, event.button.y)});
                }
                break;
            case SDL_FINGERDOWN:
                // Further fingers are ignored until the first one lifts, so two touches can't mix
                // into one pointer path.
                if (!w.finger) {
                    w.finger = event.tfinger.fingerId;
                    input.QueuePointer({PointerPhase::Down, w.FromTouch(event.tfinger.x, event.tfinger.y)});
                }
                break;
            case SDL_FINGERMOTION:
                // An empty optional equals no id, so this is also false when no finger is tracked.
                if (w.finger == event.tfinger.fingerId) {
                    input.QueuePointer({PointerPhase::Move, w.FromTouch(event.tfinger.x, event.tfinger.y)});
                }
                break;
            case SDL_FINGERUP:
                if (w.finger == event.tfinger.fingerId) {
                    w.finger.reset();
                    input.QueuePointer({PointerPhase::Up, w.FromTouch(event.tfinger.x, event.tfinger.y)});
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Drops the system's key repeat: a held key gives one press and one release.
                if (event.key.repeat == 0) {
                    if (const auto key = MapKey(event.key.keysym.sym)) {
                        input.QueueKey(*key, event.type == SDL_KEYDOWN);
                    }
                }
                break;
            case SDL_TEXTINPUT:
                QueueUtf8(input, event.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlHost::Run(Engine& engine, std::int64_t maxFrames) {
    RunOptions options;
    options.maxFrames = maxFrames;
    Run(engine, options);
}

// A quit request ends the loop before Step, so the frame in which it arrives is neither stepped
// nor presented.
bool SdlHost::Run(Engine& engine, const RunOptions& options) {
    using clock = std::chrono::steady_clock;
    Renderer& renderer = *window_->renderer;
    SyncScreen(engine);
    bool shot = false;
    bool attempted = false;
    auto last = clock::now();
    for (std::int64_t frame = 0; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
        PumpEvents(engine);
        if (engine.quitRequested()) {
            break;
        }
        const auto now = clock::now();
        // Measured from one step to the next, so the time covers the previous frame's Present and
        // sleep as well.
        engine.Step(std::chrono::duration<double>(now - last).count());
        last = now;

        // Read back before Present: afterwards the back buffer's content is undefined.
        if (!options.screenshot.empty() && frame + 1 == options.maxFrames) {
            // With maxFrames 0 no frame counts as the last, so this is never reached and the error
            // after the loop is logged.
            attempted = true;
            shot = renderer.SaveScreenshot(options.screenshot);
        }
        renderer.Present();

        if (options.pace) {
            // The deadline counts from the start of the step, so work uses up part of the wait: at
            // 60 fps a frame has about 16.7 ms, and 5 ms of work leaves about 11.7 ms of sleep. A
            // late frame doesn't sleep. A target rate of zero or less means 60.
            const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
            const auto frameEnd =
                now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (clock::now() < frameEnd) {
                std::this_thread::sleep_until(frameEnd);
            }
        }
    }
    if (!options.screenshot.empty() && !attempted) {
        Debug::LogError("No screenshot was written: the run ended before its last frame");
    }
    // True when no screenshot was asked for; otherwise the result of the save.
    return options.screenshot.empty() || shot;
}

}  // namespace engine
