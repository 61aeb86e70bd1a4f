#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine::ui {
class Image;
}

namespace game {

// The loader scene's object: waits for the service kit's start-up (and, when the remote config
// asks, for the silent cloud sign-in), starts the game's own services, and loads the first real
// scene: the level scene for a new player, the lobby from the lobby's level on. Each wait ends
// after a bounded time of the world's clock, with an error logged, and the game goes on offline;
// a kit whose start-up has failed is not waited for at all.
class LoaderController final : public engine::GameBehaviour {
  public:
    static constexpr double PublisherKitCheckInterval = 0.2;
    static constexpr float FakeProgressMaxDuration = 3.0f;
    static constexpr double KitWaitLimitSeconds = 30;
    static constexpr double CloudWaitLimitSeconds = 30;

    // Set by the scene's builder.
    engine::Handle<engine::ui::Image> imgProgress;

    void Awake() override;
    void Start() override;

    void UpdateProgress(float progress);
    [[nodiscard]] float Progress() const { return progress_; }
    [[nodiscard]] bool IsDone() const { return done_; }

  private:
    engine::Routine Load();
    // Polls `over` every 0.2 s until it holds, or until limitSeconds of the world's clock have
    // passed, which is logged as an error naming `what`.
    engine::Routine WaitAtMost(std::function<bool()> over, double limitSeconds, std::string what,
                               std::function<void()> onPoll);
    void StartGameServices();

    float progress_ = 0;
    bool done_ = false;
};

}  // namespace game
