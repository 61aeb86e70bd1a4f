#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui.h"
#include "game/meta/meta_fixture.h"
#include "game/shop/scene_widgets.h"
#include "game/ui/look.h"
#include "support/host_test_support.h"

namespace test {

// The lobby's event panels and widgets built as the lobby places them, on a canvas of their own,
// played with the pointer; screens are drawn with the software renderer into
// $BLOMP_SCREENSHOT_DIR when set (to look at), else a folder of the test's own.
class LobbyPanelsTest : public MetaTest {
  protected:
    LobbyPanelsTest() {
        const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
        folder_ = keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : shots_.Path();
    }
    ~LobbyPanelsTest() override { render_.reset(); }

    // Boots with `gameConfig` and places what every lobby has, with a backdrop, a canvas for the
    // widgets and one for the popups.
    void SetUpLobby(const std::string& gameConfig) {
        BootWith(gameConfig);
        game::MakeSceneBasics(engine());
        hud_ = &game::look::MakeSceneCanvas(engine(), "Hud", game::look::kHudOrder);
        popups_ = &game::look::MakeSceneCanvas(engine(), "Popups", game::look::kPopupOrder);
    }

    [[nodiscard]] engine::Transform& Hud() const { return hud_->transform(); }
    [[nodiscard]] engine::Transform& Popups() const { return popups_->transform(); }

    void Pointer(engine::PointerPhase phase, engine::Vector2 at) {
        engine().input().QueuePointer({phase, at});
        runner().Step();
    }
    // A click on an interface button, as a finger gives it.
    void Click(const engine::Component& button) {
        const engine::Rect rect = engine::ui::RectOf(button)->screenRect();
        Pointer(engine::PointerPhase::Down, rect.center());
        Pointer(engine::PointerPhase::Up, rect.center());
    }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }

    // Draws a frame and writes it; answers the file's size. Only that frame is drawn.
    std::uintmax_t Shoot(const std::string& name) {
        if (!renderer_) {
            const auto& screen = engine().screen();
            renderer_ = engine::CreateSdlSurfaceRenderer({screen.width, screen.height});
            if (!renderer_) {
                return 0;
            }
        }
        render_ = std::make_unique<engine::RenderSystem>(engine(), *renderer_);
        runner().Step();
        const auto file = folder_ / name;
        EXPECT_TRUE(renderer_->SaveScreenshot(file));
        render_.reset();
        return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    }

    engine::ui::Canvas* hud_ = nullptr;
    engine::ui::Canvas* popups_ = nullptr;
    host_test::TempDir shots_;
    std::filesystem::path folder_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace test
