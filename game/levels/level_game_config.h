#pragma once

#include <string>
#include <vector>

namespace game {

// The settings of the remote game config that the level code reads, under the config's own field
// names and with its defaults, until the full config record takes their place. A record or list
// the remote JSON leaves out is empty here.

struct LevelsConfig {
    std::vector<std::string> levels;  // campaign level resource names, in order
};

struct LevelComplexity {
    float rate = 0;
    bool hardcore = false;
    bool superHard = false;
};

struct InfiniteLevelsConfig {
    std::vector<std::string> levels;
    std::vector<LevelComplexity> complexities;
    std::vector<LevelComplexity> cycledComplexities;
};

struct LevelComplexityConfig {
    int level = 0;  // level number, 1-based
    float rate = 0;
};

struct ToleranceInfo {
    float OnePart = 0;
    float TwoParts = 0;
    float ThreeParts = 0;
    float FourParts = 0;
};

struct DoubleFiguresToleranceInfo {
    float MinStep = 0;
    float Percents = 0;
};

struct LevelToleranceConfig {
    std::vector<ToleranceInfo> tolerances;
    std::vector<DoubleFiguresToleranceInfo> doubleFigureTolerances;
    int doubleFigureSpawnCooldown = 0;
};

// Only the level lists of the challenge section.
struct ChallengeEventConfig {
    int levelsForToken = 10;
    std::vector<std::string> levels;
    std::vector<std::string> levelsInf;

    ChallengeEventConfig();
};

struct LevelGameConfig {
    LevelsConfig levelsConfig;
    InfiniteLevelsConfig infiniteLevelsConfig;
    LevelToleranceConfig levelToleranceConfig;
    std::vector<LevelComplexityConfig> levelComplexityOptionalRates;
    float dynamicComplexityOverallRate = -1;
    std::vector<float> dynamicComplexityToleranceRates = {1, 0.75f, 0.2f, -1};
    int maximumTilesWithoutLastTargetColor = 2;
    int lobbyUnlockedFromLevel = 14;
    std::vector<int> infiniteTargetsIncreaseIntervals;
    int rewardedTilesFromLevel = 0;
    ChallengeEventConfig challengeEventConfig;
    int toleranceConsecutiveLossesMin = 1;
    float rocketOnStartChanceDefault = 0.07f;
    float rocketOnTileChanceDefault = 0.02f;
    float goodTileChance = 0.5f;
    int goodTileMovesCooldown = 10;
    bool logicTilesEnabled = false;
    int logicTilesSpawnFromLevelIndex = 15;
    float logicTileAsIntelligentHelpChance = 0.1f;
    float infiniteCycleTargetIncreaseRate = 0.1f;
    bool enableLevelWinStreakAdaptation = false;
};

// What the game ships, used where the remote config leaves a list empty or unusable.
const LevelsConfig& ShippedLevelsConfig();
const InfiniteLevelsConfig& ShippedInfiniteLevelsConfig();
const LevelToleranceConfig& ShippedLevelToleranceConfig();
const std::vector<float>& DefaultDynamicComplexityToleranceRates();

}  // namespace game
