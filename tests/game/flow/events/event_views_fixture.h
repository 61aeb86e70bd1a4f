#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui.h"
#include "game/events/event_view_parts.h"
#include "game/flow/level_scene_fixture.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/records/reward_remote_config.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/ui/look.h"
#include "support/host_test_support.h"

namespace test {

// The live events' lobby views in the running lobby scene, played with the pointer. A reward handed to the
// lobby's reward panel is recorded, and taken when the test says so. Screens are drawn with the software
// renderer into $BLOMP_SCREENSHOT_DIR when set.
class EventViewsTest : public LevelSceneFixture {
  protected:
    EventViewsTest() { ResetProcess(); }
    ~EventViewsTest() override {
        render_.reset();
        ResetProcess();
    }
    static void ResetProcess() {
        game::LavaEventUtil::ResetForTests();
        game::LobbyUiManager::ResetForTests();
    }

    // The lobby scene on `gameConfig`, its first frames run (its opening queue has looked at what
    // is due).
    void OpenLobby(const std::string& gameConfig) {
        SetUpScenes(gameConfig);
        engine().LoadScene(1);
        ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 60));
        runner().StepFrames(2);
    }
    // One of the lobby's registered panels or widgets.
    template <class T>
    T& Lobby() {
        T* found = game::LobbyManager::Instance()->GetUiManager().Find<T>();
        if (found == nullptr) {
            throw std::runtime_error("the lobby has no such view");
        }
        return *found;
    }

    // The reward panel's stand-in: records what it is given.
    game::event_views::PresentReward RecordRewards() {
        return [this](const game::RewardRemoteConfig& reward, std::function<void()> onComplete) {
            presented_.push_back(reward);
            pendingTake_ = std::move(onComplete);
        };
    }
    // The player takes the reward on the panel.
    void TakeReward() {
        ASSERT_TRUE(pendingTake_);
        auto take = std::exchange(pendingTake_, {});
        take();
    }

    void Shoot(const std::string& name) {
        if (!renderer_) {
            const auto& screen = engine().screen();
            renderer_ = engine::CreateSdlSurfaceRenderer({screen.width, screen.height});
            ASSERT_NE(renderer_, nullptr);
            render_ = std::make_unique<engine::RenderSystem>(engine(), *renderer_);
        }
        runner().Step();
        const char* keep = std::getenv("BLOMP_SCREENSHOT_DIR");
        const std::filesystem::path folder =
            keep != nullptr && *keep != '\0' ? std::filesystem::path(keep) : temp_.Path();
        const auto file = folder / name;
        EXPECT_TRUE(renderer_->SaveScreenshot(file));
        EXPECT_GT(std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0, 10000u);
    }

    [[nodiscard]] std::vector<std::string> Named(const std::vector<std::string>& names) const {
        std::vector<std::string> found;
        for (const auto& call : PublisherCalls()) {
            for (const auto& name : names) {
                if (call.value("name", "") == name) {
                    found.push_back(name + " " + call.value("json", ""));
                }
            }
        }
        return found;
    }
    [[nodiscard]] static bool Shown(const engine::Object* object) {
        const auto* component = dynamic_cast<const engine::Component*>(object);
        return component != nullptr && component->gameObject().activeInHierarchy();
    }

    std::vector<game::RewardRemoteConfig> presented_;
    std::function<void()> pendingTake_;

  private:
    host_test::TempDir temp_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace test
