#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "game/levels/level_info.h"

namespace game {

class TutorArm;

// On a level whose file carries a logic-tile tutorial, the hand leads one logic tile from the
// tray's second slot to the level's target cell.
class LogicTileTutor final : public engine::GameBehaviour {
  public:
    static constexpr int TutorSlot = 1;

    // Set by the scene's builder.
    engine::Handle<TutorArm> tutorArm;

    void TryShow(const LevelInfo& levelInfo);

    [[nodiscard]] bool IsActive() const { return active_; }

  private:
    void OnLogicTileApplied();

    bool active_ = false;
    std::uint64_t subscription_ = 0;
};

}  // namespace game
