#pragma once

#include "engine/component.h"

namespace game {

// The reward popup of a scene. It comes with the reward presentation; until then nothing shows
// on it, so whoever waits for it to close goes on at once.
class ContentRewardPanel final : public engine::GameBehaviour {
  public:
    void Init() {}
    [[nodiscard]] bool IsShown() const { return false; }
};

}  // namespace game
