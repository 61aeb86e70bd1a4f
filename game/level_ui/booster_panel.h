#pragma once

#include <functional>

#include "engine/component.h"
#include "game/level_ui/level_start_queue_element.h"

namespace game {

// The level's booster bar. The bar's buttons come with the boosters; until then it takes its turn
// in the level-start queue and ends it at once, and keeps whether the board has hidden it.
class BoosterPanel final : public engine::GameBehaviour, public ILevelStartQueueElement {
  public:
    bool PanelHidden = false;

    void Init() {}
    void Process(std::function<void()> onComplete) override { onComplete(); }
};

}  // namespace game
