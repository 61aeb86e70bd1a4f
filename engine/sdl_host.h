#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    const char* title = "Blomp Vevor";
    bool accelerated = true;  // else the software renderer
    bool vsync = true;
};

struct RunOptions {
    std::int64_t maxFrames = 0;        // 0: until the window closes or the engine asks to quit
    std::filesystem::path screenshot;  // when set, the last frame is written there as PNG
    bool pace = true;                  // wait out each frame to the target frame rate
};

// Runs an engine in a resizable desktop window on the real clock: window events become focus,
// pause, quit, screen size and input (mouse or one finger as the pointer, in screen pixels from
// the bottom left; keys; typed text), and every frame is presented through the window's renderer.
// Attach a RenderSystem to the engine with renderer() to draw the scene.
class SdlHost {
  public:
    // Nothing when no window can be opened (no display); the reason is logged.
    static std::optional<SdlHost> Open(const WindowOptions& options);
    SdlHost(SdlHost&& other) noexcept;
    SdlHost& operator=(SdlHost&&) = delete;
    SdlHost(const SdlHost&) = delete;
    ~SdlHost();

    // Until the window closes, the engine asks to quit, or `maxFrames` frames ran (0: no limit).
    void Run(Engine& engine, std::int64_t maxFrames);
    // The same; false when a screenshot was asked for and not written.
    bool Run(Engine& engine, const RunOptions& options);

    // Hands the window's pending events to the engine; Run does this before every frame.
    void PumpEvents(Engine& engine);

    [[nodiscard]] int refreshRate() const;
    [[nodiscard]] Renderer& renderer() const;

  private:
    struct Window;
    explicit SdlHost(std::unique_ptr<Window> window);
    void SyncScreen(Engine& engine) const;
    std::unique_ptr<Window> window_;
};

}  // namespace engine
