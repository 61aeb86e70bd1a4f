#pragma once

#include "engine/math.h"

namespace game {

class MovableTile;

// One of the board's touch handlers (the name is spelled so). Touch points are on the board
// plane, in world units.
class PickupInputContoller {
  public:
    virtual ~PickupInputContoller() = default;
    // True when it takes the gesture.
    virtual bool OnTouchDown(engine::Vector2 touchPos) = 0;
    virtual void OnTouchDrag(engine::Vector2 touchPos) = 0;
    virtual void OnTouchUp() = 0;
    // Abandons the gesture; a held piece goes back to its slot.
    virtual void CancelCurrentInput() = 0;
    [[nodiscard]] virtual MovableTile* GetSelectedTile() const = 0;
};

}  // namespace game
