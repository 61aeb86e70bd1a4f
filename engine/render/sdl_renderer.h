#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

// Past a few threads a frame gains little: its shapes are queued on one.
inline constexpr int kMaxDrawThreads = 4;

struct SdlRendererOptions {
    bool accelerated = true;  // else the software renderer, which always works
    bool vsync = true;        // accelerated only
    // Soft shape edges, one pixel wide and centred on the outline (the default); hard edges
    // cover the pixels whose centres are inside.
    bool antialias = true;
    // Threads that draw shapes into a software target, the calling one included; 0 for as many
    // as the cores this process may run on, up to kMaxDrawThreads. The pixels are the same for
    // any number.
    int drawThreads = 0;
    // A frame drawn in software into a surface leaves the pixels that its commands would draw
    // as the last frame's did as they are; else every pixel is drawn, every frame.
    bool keepUnchanged = true;
    std::filesystem::path font = kDefaultFontPath;
};

// Draws into a window that outlives the renderer. When no accelerated renderer starts, the
// software one is used; null (and a logged error) when neither does.
std::unique_ptr<Renderer> CreateSdlWindowRenderer(SDL_Window& window, const SdlRendererOptions& options = {});

// Draws with the software renderer into a surface in memory; needs no video device, so it
// serves headless screenshots. Null (and a logged error) when the surface cannot be made.
std::unique_ptr<Renderer> CreateSdlSurfaceRenderer(OutputSize size, const SdlRendererOptions& options = {});

}  // namespace engine
