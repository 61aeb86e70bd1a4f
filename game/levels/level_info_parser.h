#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/levels/level_game_config.h"
#include "game/levels/level_info.h"

namespace game {

// Every way a level text can be refused ends in this error: a message naming the fault, or
// "Level <name> has errors" after the validation faults have been logged.
class LevelParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A named level text: the name appears in messages.
struct LevelDesc {
    std::string name;
    std::string_view text;
};

// What a parse reads outside the file.
struct LevelParseSettings {
    float rocketOnStartChanceDefault = kRocketOnStartChanceDefault;
    float rocketOnTileChanceDefault = kRocketOnTileChanceDefault;
    // Rewarded cells load as no cell while the player's campaign level number is below this.
    int rewardedTilesFromLevel = 0;
    int currentLevelNumber = 1;

    static LevelParseSettings From(const LevelGameConfig& config, int currentLevelIndex);
};

// Turns a level text into a LevelInfo. Values "a;b" are interpolated by the complexity rate, so
// one file serves endless levels of rising difficulty.
class LevelInfoParser {
  public:
    LevelInfoParser() = delete;

    static LevelInfo ParseLevelInfo(const LevelDesc& desc, float complexityRate,
                                    const LevelParseSettings& settings = {});

    // Plain numbers.
    static int ParseIntParam(std::string_view text);
    static float ParseFloatParam(std::string_view text);
    // "a;b" interpolated by rate, or a plain number.
    static int ParseIntParamValue(std::string_view text, float rate);
    static float ParseFloatParamValue(std::string_view text, float rate);
    // Target amounts round the interpolated sum, not the step.
    static int ParseTargetAmountValue(std::string_view text, float rate);
};

}  // namespace game
