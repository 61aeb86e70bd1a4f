#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/board/grid_position.h"

namespace engine {
class Transform;
}

namespace game {

class CellEntity;

// Where a board point shows on screen through the level's camera; the screen's middle without one.
engine::Vector2 BoardPointOnScreen(engine::Vector3 world);
// Where the boosters' props first show: below the middle of the board.
engine::Vector3 BoosterPropStart();

// The hammer that the hammer booster and the hammer skill throw at a cell. It is drawn over the
// board by the interface; the clearing itself is the board's.
class HammerBoosterEntity final : public engine::GameBehaviour {
  public:
    static constexpr float AppearDuration = 0.2f;
    static constexpr float FlightDuration = 0.45f;
    static constexpr float SwingDuration = 0.15f;
    static constexpr float DisappearDuration = 0.2f;

    // A new hammer under `parent` at the props' start, not yet shown.
    static HammerBoosterEntity& Create(engine::Transform& parent);

    void Appear();
    // Flies to the cell and strikes: `targetReached` gets the cell at the impact, when the level's
    // board still has it; then the hammer shrinks away and is destroyed.
    void Animate(GridPos targetCell, std::function<void(CellEntity&)> targetReached);
    void Disappear();

    [[nodiscard]] bool IsStriking() const { return striking_; }

  private:
    bool striking_ = false;
};

// The shuffle booster's prop: it spins over the board while the board redeals its tiles.
class ShuffleBoosterEntity final : public engine::GameBehaviour {
  public:
    static constexpr float ProcessDelay = 0.5f;
    static constexpr float FinishDelay = 1.25f;
    static constexpr float DisappearDuration = 0.2f;

    static ShuffleBoosterEntity& Create(engine::Transform& parent);

    void Appear();
    // `processBooster` 0.5 s after the start, when the tiles are to be redealt; 1.25 s later the
    // prop goes and `animationFinished` runs.
    void Animate(std::function<void()> processBooster, std::function<void()> animationFinished);
    void Disappear(std::function<void()> onComplete = {});
};

}  // namespace game
