#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class SkillKind : std::uint8_t { Hammer, LogicTile, Rockets, Shifter };

// A passive aid of one skill level: the board fires it every MovesInterval moves. The assets are
// shared designer data and keep no state; the move count lives in the board.
class Skill {
  public:
    virtual ~Skill() = default;

    int movesInterval = 10;
    // Shown on the win screen when this skill becomes the selected one.
    std::string UpgradeText;
    // The badge's icon: "hammer", "logic", "rockets" or "shifter".
    std::string WidgetIcon;

    [[nodiscard]] int MovesInterval() const { return movesInterval; }
    [[nodiscard]] virtual SkillKind Kind() const = 0;
    virtual void Activate() = 0;
    virtual void OnLevelStart() {}
};

}  // namespace game
