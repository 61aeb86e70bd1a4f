#pragma once

#include "engine/component.h"

namespace game {

// The lives counter of a scene. It comes with the lives interface; until then it keeps what the
// level asked of it.
class LivesWidget final : public engine::GameBehaviour {
  public:
    void Init() {}
    void SetCounterVisibleForGameplay(bool visible) { counterVisibleForGameplay_ = visible; }
    void ShowReducedLiveAnimation() { ++reducedLiveAnimations_; }

    [[nodiscard]] bool IsCounterVisibleForGameplay() const { return counterVisibleForGameplay_; }
    [[nodiscard]] int ReducedLiveAnimations() const { return reducedLiveAnimations_; }

  private:
    bool counterVisibleForGameplay_ = false;
    int reducedLiveAnimations_ = 0;
};

}  // namespace game
