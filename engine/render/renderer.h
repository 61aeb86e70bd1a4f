#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class RendererKind {
    None,  // headless: frames are collected and sorted, nothing is drawn
    Sdl,   // SDL_Renderer on a window or an offscreen surface
};

struct OutputSize {
    int width = 0;
    int height = 0;
    bool operator==(const OutputSize&) const = default;
};

// Turns a sorted frame of draw commands into pixels.
class Renderer {
  public:
    virtual ~Renderer() = default;

    [[nodiscard]] virtual RendererKind kind() const = 0;
    // A short description for the log, such as the SDL driver in use.
    [[nodiscard]] virtual std::string name() const = 0;
    [[nodiscard]] virtual OutputSize outputSize() const = 0;
    // Offscreen targets follow the engine's screen size; a window keeps its own.
    virtual void Resize(OutputSize /*size*/) {}

    // Clears to `background` and draws the commands in their order; nothing shows before Present.
    virtual void Draw(const DrawList& frame, Color background) = 0;
    virtual void Present() = 0;
    // Writes the frame last drawn as PNG; false (and a logged error) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    // Metrics of the font this renderer draws text with.
    [[nodiscard]] virtual std::shared_ptr<const TextMeasurer> textMeasurer() const = 0;
};

// Draws nothing; text is still measured with the real font.
std::unique_ptr<Renderer> CreateNullRenderer(OutputSize size = {540, 960});

}  // namespace engine
