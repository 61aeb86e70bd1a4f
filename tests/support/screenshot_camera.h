#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "support/host_test_support.h"

namespace test {

// Draws an engine's frames with the software renderer and writes them as PNG, into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of its own.
class ScreenshotCamera {
  public:
    // Draws every frame, or (`everyFrame` false) only the frames it shoots, which keeps long runs
    // fast; the layout measures text with the real font either way.
    explicit ScreenshotCamera(engine::Engine& engine, bool everyFrame = true) : engine_(engine) {
        const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
        folder_ = keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : temp_.Path();
        const auto& screen = engine.screen();
        renderer_ = engine::CreateSdlSurfaceRenderer({screen.width, screen.height});
        if (renderer_ && everyFrame) {
            render_ = std::make_unique<engine::RenderSystem>(engine, *renderer_);
        } else if (renderer_) {
            if (auto measurer = renderer_->textMeasurer()) {
                engine.renderWorld().SetTextMeasurer(std::move(measurer));
            }
        }
    }
    ~ScreenshotCamera() { render_.reset(); }
    ScreenshotCamera(const ScreenshotCamera&) = delete;
    ScreenshotCamera& operator=(const ScreenshotCamera&) = delete;

    [[nodiscard]] bool Ready() const { return renderer_ != nullptr; }

    // Draws the next frame and writes it; answers the file's size.
    std::uintmax_t Shoot(engine::HeadlessRunner& runner, const std::string& name) {
        std::unique_ptr<engine::RenderSystem> once;
        if (!render_) {
            once = std::make_unique<engine::RenderSystem>(engine_, *renderer_);
        }
        runner.Step();
        const auto file = folder_ / name;
        EXPECT_TRUE(renderer_->SaveScreenshot(file));
        return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    }

  private:
    engine::Engine& engine_;
    host_test::TempDir temp_;
    std::filesystem::path folder_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace test
