#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "game/board/skill_model.h"
#include "game/levels/level_info.h"

namespace game {

class BoardController;

// A hammer strikes a random filled cell.
class SkillHammer final : public Skill {
  public:
    [[nodiscard]] SkillKind Kind() const override { return SkillKind::Hammer; }
    void Activate() override;
};

// A logic tile of one of the listed kinds enters the tray.
class SkillLogicTile final : public Skill {
  public:
    std::vector<LogicTileType> availableTypes;

    [[nodiscard]] SkillKind Kind() const override { return SkillKind::LogicTile; }
    void Activate() override;
};

// Rockets fly from the badge at once, and StartingRocketCount of them at the level's start.
class SkillRockets final : public Skill {
  public:
    int RocketCount = 2;
    int StartingRocketCount = 0;

    [[nodiscard]] SkillKind Kind() const override { return SkillKind::Rockets; }
    void Activate() override;
    void OnLevelStart() override;

  private:
    static void ActivateRockets(int count, float delay);
};

// The board row at index 5 moves one cell to the left, its first tile coming round to the end.
class SkillShifter final : public Skill {
  public:
    static constexpr int Row = 5;
    static constexpr float MoveDuration = 0.5f;

    [[nodiscard]] SkillKind Kind() const override { return SkillKind::Shifter; }
    void Activate() override;
    // The shift itself, on any board; answers the row's cells that take part, none when the
    // board has no such row.
    static std::vector<class CellEntity*> ShiftRow(BoardController& board);
};

// One skill asset as the designers write it.
struct SkillAssetRecord {
    std::string kind;  // "Hammer", "LogicTile", "Rockets" or "Shifter"
    std::int32_t MovesInterval = 10;
    std::string UpgradeText;
    std::string WidgetIcon;
    std::vector<std::int32_t> availableTypes;
    std::int32_t RocketCount = 2;
    std::int32_t StartingRocketCount = 0;
};
BLOMP_JSON_RECORD(SkillAssetRecord, kind, MovesInterval, UpgradeText, WidgetIcon, availableTypes, RocketCount,
                  StartingRocketCount);

// The designers' list of skills, one per skill level, lowest first.
struct SkillLevelsScriptable {
    static constexpr const char* Resource = "Settings/SkillLevels";

    std::vector<SkillAssetRecord> skills;

    // The assets in order; an entry of an unknown kind is logged and left out, so the levels
    // after it move down one.
    [[nodiscard]] std::vector<std::unique_ptr<Skill>> Build() const;
};
BLOMP_JSON_RECORD(SkillLevelsScriptable, skills);

}  // namespace game
