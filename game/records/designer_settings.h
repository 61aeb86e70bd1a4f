#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "game/records/game_config.h"

// The designers' settings assets. Each class holds the fields and the values a new asset starts
// with; the shipped values live in JSON resources under "Settings/" and are read with
// LoadDesignerSettings.
namespace game {

// A designer-drawn function of one float: keys by rising time, straight lines between them, and
// the end values held beyond the first and last key. No keys give 0.
struct CurveKey {
    float time = 0;
    float value = 0;
};
BLOMP_JSON_RECORD(CurveKey, time, value);

struct DesignerCurve {
    std::vector<CurveKey> keys;

    [[nodiscard]] float Evaluate(float time) const;
};
BLOMP_JSON_RECORD(DesignerCurve, keys);

// Weight changes for figures whose tiles hold one, two, three or four parts.
struct AdaptationInfo {
    float OnePart = 0;
    float TwoParts = 0;
    float ThreeParts = 0;
    float FourParts = 0;
};
BLOMP_JSON_RECORD(AdaptationInfo, OnePart, TwoParts, ThreeParts, FourParts);

struct ComplexitySetting {
    std::int32_t freeCells = 0;  // threshold of the weighted free-cell count
    AdaptationInfo adaptation;
};
BLOMP_JSON_RECORD(ComplexitySetting, freeCells, adaptation);

class DynamicComplexitySettingsScriptable {
  public:
    [[nodiscard]] const std::vector<ComplexitySetting>& GetSettings() const { return settings; }
    [[nodiscard]] float GetOneTileFreeRate() const { return oneTileFreeRate; }

    float oneTileFreeRate = 0;
    std::vector<ComplexitySetting> settings;  // by rising freeCells
};
BLOMP_JSON_RECORD(DynamicComplexitySettingsScriptable, oneTileFreeRate, settings);

struct IntervalSetting {
    std::int32_t movesFrom = 0;  // figures placed in the level so far
    DynamicComplexitySettingsScriptable settingsScriptable;
};
BLOMP_JSON_RECORD(IntervalSetting, movesFrom, settingsScriptable);

class DynamicComplexitySettingsPackScriptable {
  public:
    [[nodiscard]] const std::vector<IntervalSetting>& GetIntervalSettings() const { return intervalSettings; }

    std::vector<IntervalSetting> intervalSettings;  // by rising movesFrom
};
BLOMP_JSON_RECORD(DynamicComplexitySettingsPackScriptable, intervalSettings);

struct LevelIntervalSettings {
    std::int32_t fromLevel = 0;  // first level number of the interval
    DynamicComplexitySettingsPackScriptable settingsPackScriptable;
};
BLOMP_JSON_RECORD(LevelIntervalSettings, fromLevel, settingsPackScriptable);

class DynamicComplexityControllerSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/DynamicComplexityControllerSettings";

    [[nodiscard]] const std::vector<LevelIntervalSettings>& GetLevelIntervalSettings() const {
        return levelIntervalSettings;
    }

    std::vector<LevelIntervalSettings> levelIntervalSettings;  // by rising fromLevel
};
BLOMP_JSON_RECORD(DynamicComplexityControllerSettingsScriptable, levelIntervalSettings);

// One entry per win-streak level: index = level - 1.
class FirstTryLevelAdaptationSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/FirstTryLevelAdaptationSettings";

    [[nodiscard]] const std::vector<AdaptationInfo>& GetAdaptations() const { return adaptations; }

    std::vector<AdaptationInfo> adaptations;
};
BLOMP_JSON_RECORD(FirstTryLevelAdaptationSettingsScriptable, adaptations);

class GameSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/GameSettings";

    // By the board's merge-animation index; an index past the end uses the last entry.
    std::vector<float> mergeDurations;
    std::vector<float> refillDurations;
    std::string matchColors;          // the colour-matching hint
    float cellsInitInterval = 0.05f;  // seconds between cells of the board's opening animation
};
BLOMP_JSON_RECORD(GameSettingsScriptable, mergeDurations, refillDurations, matchColors, cellsInitInterval);

// Curves from a complexity rate to a weight change, for tray figures and for the board fill.
class LevelComplexityControllerSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/LevelComplexityControllerSettings";

    [[nodiscard]] const DesignerCurve& GetPickupOneWeightCurve() const { return pickupOneWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetPickupTwoWeightCurve() const { return pickupTwoWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetPickupThreeWeightCurve() const { return pickupThreeWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetPickupFourWeightCurve() const { return pickupFourWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetBoardFillOneWeightCurve() const { return boardFillOneWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetBoardFillTwoWeightCurve() const { return boardFillTwoWeightCurve; }
    [[nodiscard]] const DesignerCurve& GetBoardFillThreeWeightCurve() const {
        return boardFillThreeWeightCurve;
    }
    [[nodiscard]] const DesignerCurve& GetBoardFillFourWeightCurve() const {
        return boardFillFourWeightCurve;
    }

    DesignerCurve pickupOneWeightCurve;
    DesignerCurve pickupTwoWeightCurve;
    DesignerCurve pickupThreeWeightCurve;
    DesignerCurve pickupFourWeightCurve;
    DesignerCurve boardFillOneWeightCurve;
    DesignerCurve boardFillTwoWeightCurve;
    DesignerCurve boardFillThreeWeightCurve;
    DesignerCurve boardFillFourWeightCurve;
};
BLOMP_JSON_RECORD(LevelComplexityControllerSettingsScriptable, pickupOneWeightCurve, pickupTwoWeightCurve,
                  pickupThreeWeightCurve, pickupFourWeightCurve, boardFillOneWeightCurve,
                  boardFillTwoWeightCurve, boardFillThreeWeightCurve, boardFillFourWeightCurve);

struct InfiniteLevelsAsset {
    std::vector<std::string> levels;
    std::vector<LevelComplexity> complexities;
    std::vector<LevelComplexity> cycledComplexities;
};
BLOMP_JSON_RECORD(InfiniteLevelsAsset, levels, complexities, cycledComplexities);

// A local level list for debugging: when the level scene holds one it stands in for the remote
// list. None is shipped.
class LevelsConfigScriptable {
  public:
    float rocketOnStartChanceDefault = 0.07f;
    float rocketOnTileChanceDefault = 0.02f;
    std::int32_t tutorSteps = 1;
    std::vector<std::string> levels;  // level text resources, campaign order
    InfiniteLevelsAsset infiniteLevels;
};
BLOMP_JSON_RECORD(LevelsConfigScriptable, rocketOnStartChanceDefault, rocketOnTileChanceDefault, tutorSteps,
                  levels, infiniteLevels);

class LevelToleranceSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/LevelToleranceSettings";

    LevelToleranceConfig config;
};
BLOMP_JSON_RECORD(LevelToleranceSettingsScriptable, config);

class MergeSettingsScriptable {
  public:
    static constexpr const char* Resource = "Settings/MergeSettings";

    // Before each further part of one merged group; index = part number - 1, clamped to the last.
    std::vector<float> mergeGroupDelays{0.1f, 0.07f};
    // Before each further group; index = group number - 1, clamped to the last.
    std::vector<float> mergeBetweenGroupDelays{0.3f};
    float mergeReadyToMergeDelay = 0;
    float mergeScaleRateZ = 1.4f;
    float mergeUpScaleDurationRatio = 0.5f;
    // Easing names of the tween library (the standard Penner names: "Linear", "OutSine", ...).
    std::string mergeUpScaleEase = "OutSine";
    std::string mergeDownScaleEase = "OutSine";
    bool enableHighlight = true;
    float highlightDelayRate = 1;
    bool enableShift = true;
    float shiftDelayDurationRate = 0.2f;
    float shiftDurationRate = 0.5f;
};
BLOMP_JSON_RECORD(MergeSettingsScriptable, mergeGroupDelays, mergeBetweenGroupDelays, mergeReadyToMergeDelay,
                  mergeScaleRateZ, mergeUpScaleDurationRatio, mergeUpScaleEase, mergeDownScaleEase,
                  enableHighlight, highlightDelayRate, enableShift, shiftDelayDurationRate,
                  shiftDurationRate);

// A settings asset read from its JSON resource over a new asset's values. A missing or faulty
// resource gives the new asset's values, with the problem logged.
template <class T>
T LoadDesignerSettings(std::string_view resource) {
    const std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Debug::LogError("Designer settings " + std::string(resource) +
                                " not found; using new-asset values");
        return T{};
    }
    std::optional<T> parsed = engine::ParseJson<T>(*text, resource);
    return parsed ? std::move(*parsed) : T{};
}

}  // namespace game
