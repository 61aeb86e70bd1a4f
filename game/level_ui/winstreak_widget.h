#pragma once

#include <functional>

#include "engine/component.h"
#include "game/level_ui/level_start_queue_element.h"
#include "game/level_ui/win_panel.h"

namespace game {

// The heads-up display's win-streak widget. Its display and rockets come with the streak
// interface; until then its level-start and win-screen steps end at once.
class WinstreakWidget final : public engine::GameBehaviour,
                              public ILevelStartQueueElement,
                              public IWinScreenQueueElement {
  public:
    void Process(std::function<void()> onComplete) override { onComplete(); }
    void Animate(std::function<void()> onComplete) override { onComplete(); }
};

}  // namespace game
