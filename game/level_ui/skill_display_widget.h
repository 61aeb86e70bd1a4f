#pragma once

#include <functional>

#include "engine/component.h"
#include "game/level_ui/win_panel.h"

namespace game {

// The heads-up display's skill widget. Skills come with their own interface; until then its
// win-screen step ends at once.
class SkillDisplayWidget final : public engine::GameBehaviour, public IWinScreenQueueElement {
  public:
    void Init() {}
    void Animate(std::function<void()> onComplete) override { onComplete(); }
};

}  // namespace game
