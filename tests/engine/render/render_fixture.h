#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace render_test {

// Puts whatever the test says on the list, as an interface canvas would.
class ListDrawable final : public engine::Drawable {
  public:
    std::function<void(engine::DrawList&)> draw;
    void CollectDraws(engine::DrawList& out) override {
        if (draw) {
            draw(out);
        }
    }
};

// A headless engine that collects and sorts frames, with an orthographic main camera 10 units
// in front of z = 0 showing 10 units of height on the 540x960 screen (96 px per unit).
class RenderTest : public test::EngineTest {
  protected:
    RenderTest() : renderer_(engine::CreateNullRenderer()), system_(engine(), *renderer_) {
        auto& go = engine().CreateGameObject("Main Camera");
        go.transform().SetPosition({0, 0, -10});
        camera_ = &go.AddComponent<engine::Camera>();
        camera_->taggedMain = true;
    }

    engine::Camera& camera() { return *camera_; }
    const std::vector<engine::DrawCommand>& Frame() {
        runner().Step();
        return system_.lastFrame().commands();
    }

    std::unique_ptr<engine::Renderer> renderer_;
    engine::RenderSystem system_;
    engine::Camera* camera_ = nullptr;
};

}  // namespace render_test
