#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "game/levels/grid_position.h"
#include "game/levels/tile_layout.h"

namespace game {

// Codes of the level model; the text format uses codes of its own.
enum class CellType : std::int32_t { Free = 0, Empty = 1, Frozen = 2, Locked = 3, Rewarded = 4, Chained = 5 };

// Frozen: the ice takes CellParam + 1 merges. Locked: parts to collect before it opens.
// Chained: CellParam the chain's colour id, CellParam2 the parts of that colour that open it.
struct CellInfo {
    CellInfo() = default;
    CellInfo(int x, int y) : Position{x, y} {}

    GridPos Position;
    CellType Type = CellType::Free;
    std::int32_t CellParam = 0;
    std::int32_t CellParam2 = 0;
    friend bool operator==(const CellInfo&, const CellInfo&) = default;
};

enum class LevelFlag : std::int32_t { None = 0, Hard = 1, SuperHard = 2 };

struct LevelTargetInfo {
    LevelTargetInfo(std::int32_t colorId, std::int32_t amount) : ColorId(colorId), Amount(amount) {}

    std::int32_t ColorId;  // -1: parts of any colour count
    std::int32_t Amount;
    friend bool operator==(const LevelTargetInfo&, const LevelTargetInfo&) = default;
};

class LevelTargetsInfo {
  public:
    // Appends; rows are never merged.
    void AddTarget(std::int32_t colorId, std::int32_t amount) { targets_.emplace_back(colorId, amount); }
    [[nodiscard]] std::vector<LevelTargetInfo>& GetTargets() { return targets_; }
    [[nodiscard]] const std::vector<LevelTargetInfo>& GetTargets() const { return targets_; }

    std::int32_t FrozenAmount = 0;  // frozen blocks to clear; 0: none
    friend bool operator==(const LevelTargetsInfo&, const LevelTargetsInfo&) = default;

  private:
    std::vector<LevelTargetInfo> targets_;
};

// Relative weights of tiles of one to four parts.
struct TileDivisionWeights {
    float OnePart = 1;
    float TwoParts = 1;
    float ThreeParts = 1;
    float FourParts = 1;

    void Set(const TileDivisionWeights& values) { *this = values; }
    [[nodiscard]] TileDivisionWeights Copy() const { return *this; }
    friend bool operator==(const TileDivisionWeights&, const TileDivisionWeights&) = default;
};

struct RocketBoosterTypeWeights {
    std::int32_t Single = 100;
    std::int32_t Double = 10;
    std::int32_t Triple = 1;
    friend bool operator==(const RocketBoosterTypeWeights&, const RocketBoosterTypeWeights&) = default;
};

// What switches in once TargetMove figures have been dropped.
struct LevelChangeInfo {
    std::int32_t TargetMove = 0;
    std::optional<game::TileDivisionWeights> TileDivisionWeights;
    std::optional<game::TileDivisionWeights> DoubleFigureTileDivisionWeights;
    float DoubleFigureSpawnRate = -1;  // negative: no change
    std::int32_t MaxColors = -1;       // 0 or less: no change

    [[nodiscard]] bool HasMaxColorsChange() const { return MaxColors > 0; }
    [[nodiscard]] bool HasTileDivisionWeightsChange() const { return TileDivisionWeights.has_value(); }
    [[nodiscard]] bool HasDoubleFigureTileDivisionWeightsChange() const {
        return DoubleFigureTileDivisionWeights.has_value();
    }
    [[nodiscard]] bool HasDoubleFigureSpawnRateChange() const { return DoubleFigureSpawnRate >= 0; }

    // Created with all four weights 1 on first use: a block naming one weight replaces all four.
    game::TileDivisionWeights& ObtainTileDivisionWeights();
    game::TileDivisionWeights& ObtainDoubleFigureTileDivisionWeights();
    friend bool operator==(const LevelChangeInfo&, const LevelChangeInfo&) = default;
};

enum class LogicTileType : std::int32_t {
    ShiftLeft = 0,
    ShiftUp = 1,
    ShiftRight = 2,
    ShiftDown = 3,
    RotateClockwise = 4,
    RotateCounterClockwise = 5,
};

struct LogicTileTutorInfo {
    LogicTileType TileType = LogicTileType::ShiftLeft;
    std::int32_t TargetX = 0;
    std::int32_t TargetY = 0;

    // The n-th type in declaration order; none outside 0..5.
    static std::optional<LogicTileType> TryParseTypeFromInt(int n);
    friend bool operator==(const LogicTileTutorInfo&, const LogicTileTutorInfo&) = default;
};

// Bounds the game can show: colours of a scheme and slots of the tray.
inline constexpr int kMaxLevelColors = 16;
inline constexpr int kMaxPickupSlots = 5;

// Defaults of the rocket chances when neither the level nor the remote config gives one.
inline constexpr float kRocketOnStartChanceDefault = 0.07f;
inline constexpr float kRocketOnTileChanceDefault = 0.02f;

// One level as the parser builds it; only the level producer, the difficulty adaptation and the
// turn engine adjust it afterwards, each the fields it owns. The division weight records are
// members, so references to them stay valid for the level's life.
struct LevelInfo {
    std::int32_t FieldWidth = 0;
    std::int32_t FieldHeight = 0;
    std::vector<std::vector<CellInfo>> Vevor;  // [y][x]
    std::map<std::int32_t, GridPos> CellIds;
    std::vector<GridPos> ForcedFreeCells;
    std::vector<TileLayout> ForcedTiles;
    std::map<GridPos, TileLayout> BoardTiles;
    LevelTargetsInfo TargetsInfo;
    std::int32_t DefaultColorWeight = 1;
    std::map<std::int32_t, std::int32_t> ColorWeights;
    std::int32_t BoardFillSeed = 0;
    float BoardFillRate = 0;
    game::TileDivisionWeights BoardFillTileDivisionWeights;
    game::TileDivisionWeights TileDivisionWeights;
    game::TileDivisionWeights DoubleFigureTileDivisionWeights;
    std::int32_t Seed = 0;
    std::int32_t RewardedTilesMaxCount = 0;
    LevelFlag Flag = LevelFlag::None;
    std::int32_t MaxColors = 5;
    std::int32_t PickupSlots = 2;
    float InfiniteCycleTargetRate = 1;
    float DoubleFigureSpawnRate = 0;
    float RocketOnStartChance = kRocketOnStartChanceDefault;
    std::int32_t RocketAdditionalSeed = 0;
    float RocketOnTileChance = kRocketOnTileChanceDefault;
    float BoardFilledValueForLogicTilesChance = 0.7f;
    float LogicTileChance = 0.02f;
    std::optional<game::LogicTileTutorInfo> LogicTileTutorInfo;
    RocketBoosterTypeWeights RocketOnStartTypeWeights;
    RocketBoosterTypeWeights RocketOnTileTypeWeights;
    RocketBoosterTypeWeights RocketOnComboTypeWeights;
    std::optional<std::map<std::int32_t, LevelChangeInfo>> ChangesIndex;

    // The weight of a colour in the tile colour draw.
    [[nodiscard]] std::int32_t ColorWeight(std::int32_t colorId) const;
    [[nodiscard]] bool IsForcedFree(GridPos position) const;
    friend bool operator==(const LevelInfo&, const LevelInfo&) = default;
};

}  // namespace game
