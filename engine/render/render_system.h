#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws an engine's frames: in its Render phase the registered drawables are collected, sorted
// and handed to the renderer. From its start the render world measures text with the
// renderer's font. Both the engine and the renderer must outlive it.
class RenderSystem {
  public:
    RenderSystem(Engine& engine, Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Collects and draws now; the Render phase calls it once a frame.
    void Render();

    [[nodiscard]] Renderer& renderer() const { return renderer_; }
    // The commands of the last frame, sorted as they were drawn.
    [[nodiscard]] const DrawList& lastFrame() const { return frame_; }

    // Behind everything when no camera says otherwise.
    static constexpr Color kDefaultBackground{24.0f / 255, 26.0f / 255, 38.0f / 255, 1};

  private:
    Engine& engine_;
    Renderer& renderer_;
    DrawList frame_;
    Engine::SystemId system_ = 0;
};

}  // namespace engine
