#pragma once

namespace game {

// A skill of the player's skill level: fires every MovesInterval moves.
class Skill {
  public:
    virtual ~Skill() = default;
    [[nodiscard]] virtual int MovesInterval() const = 0;
    // The rockets skill opens a rocket turn on the board.
    virtual void Activate() = 0;
};

}  // namespace game
