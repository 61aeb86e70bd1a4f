#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

// The loader scene's object: waits for the service kit's start-up, starts the game-side
// analytics, and loads the first real scene (the level scene for a new player, the lobby from
// the lobby's level on).
class LoaderController final : public engine::GameBehaviour {
  public:
    static constexpr double PublisherKitCheckInterval = 0.2;
    static constexpr float FakeProgressMaxDuration = 3.0f;

    void Awake() override;
    void Start() override;

    [[nodiscard]] float Progress() const { return progress_; }

  private:
    engine::Routine Load();

    float progress_ = 0;
};

}  // namespace game
