#pragma once

#include <string>
#include <vector>

#include "game/records/game_config.h"

namespace game {

// The level code reads the game's remote configuration record. Lists the remote document leaves
// out are empty there; these are the shipped ones the level code falls back on.
using LevelGameConfig = ZarnKitGameConfig;

const LevelsConfig& ShippedLevelsConfig();
const InfiniteLevelsConfig& ShippedInfiniteLevelsConfig();
const LevelToleranceConfig& ShippedLevelToleranceConfig();
const std::vector<float>& DefaultDynamicComplexityToleranceRates();

}  // namespace game
