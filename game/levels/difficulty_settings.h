#pragma once

#include <vector>

namespace game {

// A designer-drawn function of one value: keyframes joined by straight lines, flat beyond the
// first and the last.
class DesignerCurve {
  public:
    struct Keyframe {
        float time;
        float value;
    };

    DesignerCurve() = default;
    DesignerCurve(std::initializer_list<Keyframe> keys);

    [[nodiscard]] float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

// Weight changes of tiles of one to four parts, as shares of the whole weight.
struct AdaptationInfo {
    float OnePart = 0;
    float TwoParts = 0;
    float ThreeParts = 0;
    float FourParts = 0;
};

// Curves from a level's complexity rate (0 easy .. 1 hard) to weight changes.
struct LevelComplexityControllerSettingsScriptable {
    DesignerCurve pickupOneWeightCurve;
    DesignerCurve pickupTwoWeightCurve;
    DesignerCurve pickupThreeWeightCurve;
    DesignerCurve pickupFourWeightCurve;
    DesignerCurve boardFillOneWeightCurve;
    DesignerCurve boardFillTwoWeightCurve;
    DesignerCurve boardFillThreeWeightCurve;
    DesignerCurve boardFillFourWeightCurve;

    static LevelComplexityControllerSettingsScriptable Shipped();
};

// One change per win-streak level 1, 2 and 3, for a first try at a level.
struct FirstTryLevelAdaptationSettingsScriptable {
    std::vector<AdaptationInfo> adaptations;

    static FirstTryLevelAdaptationSettingsScriptable Shipped();
};

struct DynamicComplexitySetting {
    int freeCells = 0;
    AdaptationInfo adaptation;
};

struct DynamicComplexitySettingsScriptable {
    float oneTileFreeRate = 0;
    std::vector<DynamicComplexitySetting> settings;  // sorted by freeCells
};

struct DynamicComplexityIntervalSetting {
    int movesFrom = 0;
    DynamicComplexitySettingsScriptable settingsScriptable;
};

struct DynamicComplexitySettingsPackScriptable {
    std::vector<DynamicComplexityIntervalSetting> intervalSettings;  // sorted by movesFrom
};

struct DynamicComplexityLevelIntervalSetting {
    int fromLevel = 0;
    DynamicComplexitySettingsPackScriptable settingsPackScriptable;
};

struct DynamicComplexityControllerSettingsScriptable {
    std::vector<DynamicComplexityLevelIntervalSetting> levelIntervalSettings;  // sorted by fromLevel

    static DynamicComplexityControllerSettingsScriptable Shipped();
};

}  // namespace game
