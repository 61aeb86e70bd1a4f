#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text_resources.h"
#include "game/levels/level_game_config.h"
#include "game/levels/level_info.h"
#include "game/levels/level_info_parser.h"

namespace game {

// What the producer reads: the shipped level files and the remote level lists.
struct LevelProducerSources {
    const engine::TextResources* resources = nullptr;
    std::vector<std::string> campaignLevels;  // the player state's copy of levelsConfig
    InfiniteLevelsConfig infiniteLevelsConfig;
    std::vector<int> infiniteTargetsIncreaseIntervals;
    float infiniteCycleTargetIncreaseRate = 0.1f;
    LevelParseSettings parseSettings;

    static LevelProducerSources From(const engine::TextResources& resources, const LevelGameConfig& config,
                                     int currentLevelIndex);
};

// Decides which level a level index stands for: a campaign file while the list lasts, then an
// endless sequence cycling the endless files with recoloured, growing targets and shifted seeds.
// A missing or broken file is logged and replaced by a small built-in level, so play goes on.
class LevelProducer {
  public:
    static constexpr std::string_view kCampaignFolder = "Levels/";
    static constexpr std::string_view kInfiniteFolder = "InfiniteLevels/";
    static constexpr std::string_view kFallbackLevelName = "Fallback";

    explicit LevelProducer(LevelProducerSources sources);

    LevelInfo GetLevelInfo(int levelIndex, std::string& levelName) const;
    LevelInfo CreateInfiniteLevelAndSetupLevelName(int infiniteLevelIndex, std::string& levelName) const;
    LevelInfo CreateInfiniteLevelAndSetupLevelName(
        int infiniteLevelIndex, std::string& levelName, const std::string& levelRes,
        const std::vector<LevelComplexity>& complexities,
        const std::vector<LevelComplexity>& cycledComplexities) const;
    LevelInfo CreateInfiniteLevelAndSetupLevelName(float levelComplexity, LevelFlag levelFlag,
                                                   int infiniteLevelIndex, int cycleIndex,
                                                   const std::string& levelRes) const;
    // The same for a level given as its text (a designer's debug level). Throws LevelParseError
    // for a text that does not parse.
    LevelInfo CreateInfiniteLevelAndSetupLevelName(float levelComplexity, LevelFlag levelFlag,
                                                   int infiniteLevelIndex, int cycleIndex,
                                                   const LevelDesc& level) const;

    // The endless cycle index of relative index r: each interval adds one, and past the last the
    // last interval repeats.
    static int EvalInfiniteCycleIndex(int relativeComplexityIndex,
                                      const std::vector<int>& targetsIncreaseIntervals);

    // The name the game shows for a resource: its file name without folders.
    static std::string ResourceName(std::string_view resourcePath);
    // The built-in level used when a file cannot be had.
    static std::string_view FallbackLevelText();

    // One file by its resource path (as "Levels/Level 3"), with the built-in level in place of a
    // missing or broken one. The challenge mode loads its levels through this at rate 1.
    LevelInfo LoadLevelInfo(const std::string& resourcePath, float complexityRate,
                            std::string& levelName) const;

    [[nodiscard]] const LevelProducerSources& Sources() const { return sources_; }

  private:
    LevelInfo BuildInfiniteLevel(float levelComplexity, LevelFlag levelFlag, int infiniteLevelIndex,
                                 int cycleIndex, const std::string& levelRes, std::string& levelName) const;
    // The endless changes to a loaded level: flag, recoloured and grown targets, shifted seeds.
    LevelInfo MakeInfinite(LevelInfo info, float levelComplexity, LevelFlag levelFlag, int infiniteLevelIndex,
                           int cycleIndex, const std::string& levelRes) const;

    LevelProducerSources sources_;
};

}  // namespace game
