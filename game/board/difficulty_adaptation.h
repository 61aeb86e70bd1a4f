#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/board_entity.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info.h"
#include "game/records/designer_settings.h"

namespace game {

// A per-level complexity rate from the remote config, turned into weight changes by the designer
// curves; acts once, before the board is built, on the board-fill and single-figure weights.
class LevelComplexityController {
  public:
    // The default reads the shipped curves, so it needs a running engine.
    explicit LevelComplexityController(LevelComplexityControllerSettingsScriptable settings =
                                           LoadDesignerSettings<LevelComplexityControllerSettingsScriptable>(
                                               LevelComplexityControllerSettingsScriptable::Resource));

    void Init(const std::vector<LevelComplexityConfig>& levelComplexityOptionalRates);
    void TryAdaptLevelInfo(int levelIndex, LevelInfo& levelInfo) const;

  private:
    LevelComplexityControllerSettingsScriptable settings_;
    std::optional<std::map<int, float>> rates_;  // by level number
};

// What the weight tolerance reads of the player and the config.
struct ToleranceInputs {
    int consecutiveLosses = 0;
    int toleranceConsecutiveLossesMin = 1;
    std::vector<ToleranceInfo> tolerances;
    bool enableLevelWinStreakAdaptation = false;
    int winStreakLevel = 0;  // 0 to 3
    // The game passes the shipped asset; a missing entry falls back on it.
    FirstTryLevelAdaptationSettingsScriptable firstTry;
};

// Softens a level after lost tries; on a first try during a win streak it applies a designer-set
// change instead.
class LevelInfoToleranceUtil {
  public:
    LevelInfoToleranceUtil() = delete;

    static void AdaptLevelInfoIfNeeded(LevelInfo& levelInfo,
                                       const LevelToleranceConfig& levelToleranceSettings,
                                       int consecutiveLosses, int toleranceConsecutiveLossesMin);
    static void AdaptTileDivisionsIfNeeded(LevelInfo& levelInfo, const ToleranceInputs& inputs);

    // Each weight w_k becomes max(0, w_k + total × r_k), the total taken before any change.
    static void AdaptWeights(TileDivisionWeights& weights, float onePart, float twoParts, float threeParts,
                             float fourParts);
    static void AdaptWeights(TileDivisionWeights& weights, const AdaptationInfo& adaptation);
    static float AdaptWeight(float weight, float totalWeight, float weightRate);
    static void LogWeights(const TileDivisionWeights& weights);
    static std::string WeightsText(const TileDivisionWeights& weights);
};

// What the in-level adaptation reads of the config.
struct DynamicComplexityRemote {
    float dynamicComplexityOverallRate = -1;
    std::vector<float> dynamicComplexityToleranceRates = {1, 0.75f, 0.2f, -1};

    static DynamicComplexityRemote From(const LevelGameConfig& config) {
        return {config.dynamicComplexityOverallRate, config.dynamicComplexityToleranceRates};
    }
};

// Before every generated tray figure, shifts the single-figure weights by how much free space the
// board has, scaled by an impact rate that grows with consecutive losses.
class DynamicComplexityController {
  public:
    // The default reads the shipped settings, so it needs a running engine.
    explicit DynamicComplexityController(
        DynamicComplexityControllerSettingsScriptable settings =
            LoadDesignerSettings<DynamicComplexityControllerSettingsScriptable>(
                DynamicComplexityControllerSettingsScriptable::Resource),
        bool active = true);

    // The level and board must outlive the controller's use for this level.
    void Init(int levelIndex, LevelInfo& levelInfo, const BoardEntity& board,
              const DynamicComplexityRemote& remote, int consecutiveLosses);
    // tilesPlaced: figures the player has dropped so far in the level.
    void TryAdaptTilesWeight(int tilesPlaced);

    [[nodiscard]] float ImpactRate() const { return impactRate_; }
    [[nodiscard]] bool HasSettingsPack() const { return pack_ != nullptr; }

    static float EvalImpactRate(const DynamicComplexityRemote& remote, int consecutiveLosses);

  private:
    [[nodiscard]] float CountFreeSpace(float oneTileFreeRate) const;

    DynamicComplexityControllerSettingsScriptable settings_;
    bool active_;
    LevelInfo* levelInfo_ = nullptr;
    TileDivisionWeights startWeights_;
    const BoardEntity* board_ = nullptr;
    int levelIndex_ = 0;
    const DynamicComplexitySettingsPackScriptable* pack_ = nullptr;
    float impactRate_ = 0;
};

}  // namespace game
