/*
 * Ties a renderer to the engine's Render phase for as long as the object lives: a frame matches
 * the output size to the screen, refills the command list and draws it over the main camera's
 * background.
 */
#include "engine/render/render_system.h"

#include "engine/render/camera.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    if (auto measurer = renderer_.textMeasurer()) {
        engine_.renderWorld().SetTextMeasurer(std::move(measurer));
    }
    system_ = engine_.AddSystem(FramePhase::Render, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
    engine_.RemoveSystem(system_);
}

void RenderSystem::Render() {
    const auto& screen = engine_.screen();
    const OutputSize wanted{screen.width, screen.height};
    // A renderer that keeps its own size, as a window's does, is simply asked again next frame.
    if (renderer_.outputSize() != wanted) {
        renderer_.Resize(wanted);
    }
    frame_.Clear();
    engine_.renderWorld().Collect(frame_);
    const Camera* camera = engine_.renderWorld().mainCamera();
    renderer_.Draw(frame_, camera != nullptr ? camera->backgroundColor : kDefaultBackground);
}

}  // namespace engine
