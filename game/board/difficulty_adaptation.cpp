/*
 * Shifts a level's tile weights and its double-figure rate to tune difficulty. Three routes share
 * the AdaptWeights arithmetic: a per-level rate read through curves, a table row chosen by losses
 * or win streak, and a setting chosen by free space as tiles are placed. The first two edit
 * LevelInfo in place, so repeated calls add up. DynamicComplexityController instead copies the
 * weights in Init and restores that copy before each adjustment, so Init must follow the other
 * weight changes or they are lost.
 */
#include "game/board/difficulty_adaptation.h"

#include <algorithm>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "engine/log.h"

namespace game {

LevelComplexityController::LevelComplexityController(LevelComplexityControllerSettingsScriptable settings)
    : settings_(std::move(settings)) {}

void LevelComplexityController::Init(const std::vector<LevelComplexityConfig>& levelComplexityOptionalRates) {
    // Earlier rates are dropped first, so an empty list leaves rates_ unset and TryAdaptLevelInfo
    // does nothing.
    rates_.reset();
    if (levelComplexityOptionalRates.empty()) {
        return;
    }
    rates_.emplace();
    for (const auto& entry : levelComplexityOptionalRates) {
        // emplace keeps the existing entry, so the first rate for a level wins and a duplicate is
        // only logged.
        if (!rates_->emplace(entry.level, entry.rate).second) {
            engine::Debug::LogError(fmt::format("Duplicate complexity rate for level: {}", entry.level));
        }
    }
}

void LevelComplexityController::TryAdaptLevelInfo(int levelIndex, LevelInfo& levelInfo) const {
    if (!rates_) {
        return;
    }
    // Rates are keyed by level number from 1 while levelIndex counts from 0: index 4 looks up
    // level 5.
    const auto found = rates_->find(levelIndex + 1);
    if (found == rates_->end()) {
        return;
    }
    // The rate is the curves' input. Each curve's result is a share of the total weight to add,
    // not a new weight.
    const float q = found->second;
    engine::Debug::Log("Original board fill weights");
    LevelInfoToleranceUtil::LogWeights(levelInfo.BoardFillTileDivisionWeights);
    LevelInfoToleranceUtil::AdaptWeights(levelInfo.BoardFillTileDivisionWeights,
                                         settings_.GetBoardFillOneWeightCurve().Evaluate(q),
                                         settings_.GetBoardFillTwoWeightCurve().Evaluate(q),
                                         settings_.GetBoardFillThreeWeightCurve().Evaluate(q),
                                         settings_.GetBoardFillFourWeightCurve().Evaluate(q));
    engine::Debug::Log(fmt::format("Adapted board fill weights. Complexity controller, rate: {}", q));
    LevelInfoToleranceUtil::LogWeights(levelInfo.BoardFillTileDivisionWeights);
    engine::Debug::Log("Original tile weights");
    LevelInfoToleranceUtil::LogWeights(levelInfo.TileDivisionWeights);
    LevelInfoToleranceUtil::AdaptWeights(
        levelInfo.TileDivisionWeights, settings_.GetPickupOneWeightCurve().Evaluate(q),
        settings_.GetPickupTwoWeightCurve().Evaluate(q), settings_.GetPickupThreeWeightCurve().Evaluate(q),
        settings_.GetPickupFourWeightCurve().Evaluate(q));
    engine::Debug::Log(fmt::format("Adapted tile weights. Complexity controller, rate: {}", q));
    LevelInfoToleranceUtil::LogWeights(levelInfo.TileDivisionWeights);
}

void LevelInfoToleranceUtil::AdaptLevelInfoIfNeeded(LevelInfo& levelInfo,
                                                    const LevelToleranceConfig& levelToleranceSettings,
                                                    int consecutiveLosses,
                                                    int toleranceConsecutiveLossesMin) {
    const auto& rows = levelToleranceSettings.doubleFigureTolerances;
    if (consecutiveLosses < toleranceConsecutiveLossesMin || rows.empty() ||
        levelInfo.DoubleFigureSpawnRate <= 0) {
        return;
    }
    // The minimum loss count uses the first row and long streaks stay on the last: with a minimum
    // of 3 and 4 rows, 3 losses use row 0 and 9 losses use row 3.
    const int i =
        std::min(consecutiveLosses - toleranceConsecutiveLossesMin, static_cast<int>(rows.size()) - 1);
    const auto& row = rows[static_cast<std::size_t>(i)];
    const float rate = levelInfo.DoubleFigureSpawnRate;
    // The larger of the relative and absolute steps applies. With Percents 0.1 and MinStep 0.08, a
    // rate of 0.5 drops by 0.08 to 0.42, while 0.05 would fall below zero and is stored as 0.
    const float lowered = rate - std::max(rate * row.Percents, row.MinStep);
    levelInfo.DoubleFigureSpawnRate = lowered <= 0 ? 0 : lowered;
}

// Zero losses lead to the win-streak rows and other counts to the loss tolerances, so one call
// applies at most one row.
void LevelInfoToleranceUtil::AdaptTileDivisionsIfNeeded(LevelInfo& levelInfo, const ToleranceInputs& inputs) {
    const int losses = inputs.consecutiveLosses;
    if (losses == 0) {
        if (!inputs.enableLevelWinStreakAdaptation) {
            return;
        }
        const int w = inputs.winStreakLevel;
        if (w <= 0) {
            engine::Debug::Log("Level is not adapted, cause playing without win streak");
            return;
        }
        std::optional<AdaptationInfo> adaptation;
        // Streak level w reads row w - 1. A streak past the last row is not clamped, unlike the
        // loss tables: it tries the shipped rows, and if those are too short as well, the weights
        // stay as they are.
        if (const auto& given = inputs.firstTry.GetAdaptations(); w <= static_cast<int>(given.size())) {
            adaptation = given[static_cast<std::size_t>(w - 1)];
        } else {
            engine::Debug::LogError(
                fmt::format("No first-try adaptation for win-streak level {}; using the shipped one", w));
            const auto shipped = LoadDesignerSettings<FirstTryLevelAdaptationSettingsScriptable>(
                FirstTryLevelAdaptationSettingsScriptable::Resource);
            if (const auto& rows = shipped.GetAdaptations(); w <= static_cast<int>(rows.size())) {
                adaptation = rows[static_cast<std::size_t>(w - 1)];
            }
        }
        if (!adaptation) {
            return;
        }
        engine::Debug::Log("Original weights");
        LogWeights(levelInfo.TileDivisionWeights);
        AdaptWeights(levelInfo.TileDivisionWeights, *adaptation);
        engine::Debug::Log(fmt::format("Adapted weights. First try. Adaptation index: {}", w - 1));
        LogWeights(levelInfo.TileDivisionWeights);
        return;
    }
    const int lossesMin = inputs.toleranceConsecutiveLossesMin;
    if (losses < lossesMin) {
        engine::Debug::Log("Level is not adapted");
        return;
    }
    const std::vector<ToleranceInfo>* rows = &inputs.tolerances;
    if (rows->empty()) {
        engine::Debug::LogError("The level tolerances are empty; using the shipped ones");
        rows = &ShippedLevelToleranceConfig().tolerances;
    }
    // Clamped as in AdaptLevelInfoIfNeeded; the list cannot be empty here unless the shipped one
    // is.
    const int i = std::min(losses - lossesMin, static_cast<int>(rows->size()) - 1);
    const auto& row = (*rows)[static_cast<std::size_t>(i)];
    engine::Debug::Log("Original weights");
    LogWeights(levelInfo.TileDivisionWeights);
    AdaptWeights(levelInfo.TileDivisionWeights, row.OnePart, row.TwoParts, row.ThreeParts, row.FourParts);
    engine::Debug::Log(fmt::format("Adapted weights. Adaptation index {}", i));
    LogWeights(levelInfo.TileDivisionWeights);
}

void LevelInfoToleranceUtil::AdaptWeights(TileDivisionWeights& weights, float onePart, float twoParts,
                                          float threeParts, float fourParts) {
    // Taken before any weight changes, so all four shifts share one base. Weights 10, 20, 30 and
    // 40 with rates 0.1, 0, 0 and -0.2 become 20, 20, 30 and 20.
    const float total = ((weights.OnePart + weights.TwoParts) + weights.ThreeParts) + weights.FourParts;
    weights.OnePart = AdaptWeight(weights.OnePart, total, onePart);
    weights.TwoParts = AdaptWeight(weights.TwoParts, total, twoParts);
    weights.ThreeParts = AdaptWeight(weights.ThreeParts, total, threeParts);
    weights.FourParts = AdaptWeight(weights.FourParts, total, fourParts);
}

void LevelInfoToleranceUtil::AdaptWeights(TileDivisionWeights& weights, const AdaptationInfo& adaptation) {
    AdaptWeights(weights, adaptation.OnePart, adaptation.TwoParts, adaptation.ThreeParts,
                 adaptation.FourParts);
}

float LevelInfoToleranceUtil::AdaptWeight(float weight, float totalWeight, float weightRate) {
    const float shift = totalWeight * weightRate;
    // A strongly negative rate stops at zero: weight 10 of a total of 100 at rate -0.3 gives 0,
    // not -20.
    return std::max(0.0f, weight + shift);
}

std::string LevelInfoToleranceUtil::WeightsText(const TileDivisionWeights& weights) {
    return fmt::format("One: {} Two: {} Three: {} Four: {}", weights.OnePart, weights.TwoParts,
                       weights.ThreeParts, weights.FourParts);
}

void LevelInfoToleranceUtil::LogWeights(const TileDivisionWeights& weights) {
    engine::Debug::Log(WeightsText(weights));
}

DynamicComplexityController::DynamicComplexityController(
    DynamicComplexityControllerSettingsScriptable settings, bool active)
    : settings_(std::move(settings)), active_(active) {}

float DynamicComplexityController::EvalImpactRate(const DynamicComplexityRemote& remote,
                                                  int consecutiveLosses) {
    float p = remote.dynamicComplexityOverallRate;
    if (p <= 0) {
        return 0;
    }
    // Without losses the overall rate stands unscaled. The first loss takes entry 0 and long
    // streaks the last entry: an overall 0.8 with rates 1 and 0.5 gives 0.8 after one loss and 0.4
    // from the second on.
    if (consecutiveLosses > 0) {
        const std::vector<float>* rates = &remote.dynamicComplexityToleranceRates;
        if (rates->empty()) {
            engine::Debug::LogError("The dynamic complexity tolerance rates are empty; using the defaults");
            rates = &DefaultDynamicComplexityToleranceRates();
        }
        p *= (*rates)[static_cast<std::size_t>(
            std::min(consecutiveLosses - 1, static_cast<int>(rates->size()) - 1))];
    }
    return p > 0 ? p : 0;
}

void DynamicComplexityController::Init(int levelIndex, LevelInfo& levelInfo, const BoardEntity& board,
                                       const DynamicComplexityRemote& remote, int consecutiveLosses) {
    // Only addresses are kept, so the level info and the board must outlive later
    // TryAdaptTilesWeight calls.
    levelInfo_ = &levelInfo;
    board_ = &board;
    levelIndex_ = levelIndex;
    startWeights_ = levelInfo.TileDivisionWeights.Copy();
    impactRate_ = EvalImpactRate(remote, consecutiveLosses);
    pack_ = nullptr;
    if (impactRate_ > 0) {
        const int levelNumber = levelIndex + 1;
        // Entries must ascend by fromLevel, since the loop stops at the first one above the level
        // and keeps the last one passed. With starts at 1, 10 and 20, level 12 takes the second. A
        // level below the first start leaves pack_ null, which turns adaptation off.
        for (const auto& entry : settings_.GetLevelIntervalSettings()) {
            if (entry.fromLevel > levelNumber) {
                break;
            }
            pack_ = &entry.settingsPackScriptable;
        }
    }
}

// Adds 1 for each Free cell and oneTileFreeRate for each distinct neighbouring single-part tile.
// Three Free cells, two of them touching the same such tile, give 3.5 at a rate of 0.5.
float DynamicComplexityController::CountFreeSpace(float oneTileFreeRate) const {
    float free = 0;
    std::set<const CellEntity*> accounted;
    for (const auto& row : board_->GetCells()) {
        for (const auto& cell : row) {
            if (!cell->GetState().IsFree()) {
                continue;
            }
            free += 1;
            for (const GridPos direction : AllDirections) {
                const CellEntity* neighbour = board_->TryGetCell(cell->GetPosition() + direction);
                if (neighbour == nullptr || !neighbour->GetState().IsFilled()) {
                    continue;
                }
                const TileEntity* tile = neighbour->GetState().GetTile();
                if (tile == nullptr || !tile->IsSingleBlomp()) {
                    continue;
                }
                // A tile bordering several Free cells is met once from each; the set lets it add
                // its share one time.
                if (accounted.insert(neighbour).second) {
                    free += oneTileFreeRate;
                    engine::Debug::Log("Single cell accounted");
                } else {
                    engine::Debug::Log("Cell already contained");
                }
            }
        }
    }
    return free;
}

void DynamicComplexityController::TryAdaptTilesWeight(int tilesPlaced) {
    if (!active_ || impactRate_ <= 0 || pack_ == nullptr || levelInfo_ == nullptr) {
        return;
    }
    // Restoring first keeps adjustments from piling up between calls, and means the early returns
    // below leave the starting weights in force.
    levelInfo_->TileDivisionWeights.Set(startWeights_);
    const DynamicComplexitySettingsScriptable* settings = nullptr;
    for (const auto& interval : pack_->GetIntervalSettings()) {
        // After 4 placed tiles the next is the fifth, so an interval with movesFrom 5 already
        // applies. Intervals must ascend for the break to be right.
        if (interval.movesFrom > tilesPlaced + 1) {
            break;
        }
        settings = &interval.settingsScriptable;
    }
    if (settings == nullptr) {
        return;
    }
    const float free = CountFreeSpace(settings->GetOneTileFreeRate());
    const ComplexitySetting* chosen = nullptr;
    for (const auto& setting : settings->GetSettings()) {
        // Thresholds must ascend here too, and the last one reached wins: 3.5 free with thresholds
        // 0, 3 and 6 takes the entry for 3.
        if (!(free >= static_cast<float>(setting.freeCells))) {
            break;
        }
        chosen = &setting;
    }
    if (chosen == nullptr) {
        return;
    }
    auto& weights = levelInfo_->TileDivisionWeights;
    engine::Debug::Log(fmt::format("Dynamic weights adaptation. Free cells: {} {}", free,
                                   LevelInfoToleranceUtil::WeightsText(weights)));
    const AdaptationInfo& a = chosen->adaptation;
    // The impact rate scales the shifts, not the weights: at 0.5, a share of 0.2 adds 0.1 of the
    // total.
    LevelInfoToleranceUtil::AdaptWeights(weights, a.OnePart * impactRate_, a.TwoParts * impactRate_,
                                         a.ThreeParts * impactRate_, a.FourParts * impactRate_);
    LevelInfoToleranceUtil::LogWeights(weights);
}

}  // namespace game
