#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/engine.h"

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    const char* title = "Blomp Vevor";
};

// Runs an engine in a desktop window on the real clock: window events become focus, pause
// and quit, and frames are paced to the target frame rate.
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
    [[nodiscard]] int refreshRate() const;

private:
    struct Window;
    explicit SdlHost(std::unique_ptr<Window> window);
    std::unique_ptr<Window> window_;
};

}  // namespace engine
