#pragma once

#include <cstddef>
#include <cstdint>

#include "game/state/feature_configs.h"
#include "game/state/game_config.h"
#include "game/state/reward_remote_config.h"
#include "service_kit/core/config/config_check.h"

// The ranges the game can use for the values of its remote configuration, and the checks that
// bring each record into them where the record is read (ZarnKitGameConfig::CheckRanges).
namespace game::config_ranges {

// Level numbers and indices: 0 up to the value that keeps a feature off.
inline constexpr std::int32_t MaxLevel = ZarnKitGameConfig::VeryBigLevel;
// Every N levels; -1 is every level and 0 only the first.
inline constexpr std::int32_t MinLevelInterval = -1;

// Timers and cooldowns, whatever their unit: at most a year.
inline constexpr std::int32_t MaxMinutes = 365 * 24 * 60;
inline constexpr std::int32_t MaxHours = 365 * 24;
// In-level delays and the replenish time of one life: at most a day.
inline constexpr std::int32_t MaxDelaySeconds = 24 * 60 * 60;

// One reward, price or coin pack.
inline constexpr std::int32_t MaxCoins = 1'000'000;
// Boosters, challenge tokens and wheel spins in one reward or purchase.
inline constexpr std::int32_t MaxItems = 1'000;
// Unlimited lives in one reward: thirty days.
inline constexpr std::int32_t MaxLivesSeconds = 30 * 24 * 60 * 60;
inline constexpr std::int32_t MaxLives = 100;
// A multiplier of coins or of a price.
inline constexpr float MaxMultiplier = 10;

// Lists.
inline constexpr std::size_t MaxLevelNames = 10'000;
inline constexpr std::size_t MaxTableRows = 1'000;  // complexities, tolerances, rates, intervals
inline constexpr std::size_t MaxStreakLevels = 10;
inline constexpr std::size_t MaxCpaEvents = 100;
inline constexpr std::size_t MaxShopItems = 20;
inline constexpr std::size_t MaxVariants = 20;  // chain offer and weekly leaderboard variants
inline constexpr std::size_t MaxChainBlocks = 20;
inline constexpr std::size_t MaxRaceStages = 100;
inline constexpr std::size_t MaxSeasons = 50;
inline constexpr std::size_t MaxSeasonStages = 200;
inline constexpr std::size_t MaxLavaChains = 50;
inline constexpr std::size_t MaxLavaSteps = 20;
inline constexpr std::size_t MaxCollectibleStages = 500;
inline constexpr std::size_t MaxChallengeEntries = 1'000;
inline constexpr std::size_t MaxWheelSectors = 12;

// Counts.
inline constexpr std::int32_t MaxStreakRockets = 10;
inline constexpr std::int32_t MaxMoves = 1'000;  // tile and move counts, loss counts
inline constexpr std::int32_t MaxRaceWins = 1'000;
inline constexpr float MaxRaceLevelsPerMinute = 10;
inline constexpr std::int32_t MaxSeasonStageLevels = 10'000;
inline constexpr std::int32_t MaxLavaStep = 100;
inline constexpr std::int32_t MaxCollectibleItems = 100'000;
inline constexpr std::int32_t MaxItemsPerLevel = 100;
inline constexpr std::int32_t MaxBallsPerSector = 10;
inline constexpr std::int32_t MaxSectorChance = 10'000;
inline constexpr std::int32_t MaxWheelSpins = 10'000;  // minSpins
inline constexpr std::int32_t MaxLevelsForToken = 1'000;
inline constexpr std::int32_t MaxSalePercents = 99;

// Battle pass seasons: inside these years, and no longer than this.
inline constexpr int FirstSeasonYear = 2000;
inline constexpr int LastSeasonYear = 2199;
inline constexpr int MaxSeasonDays = 366;

}  // namespace game::config_ranges

namespace game {

// One per record; found by kit::ConfigCheck for the records below a section.
void CheckRanges(RewardRemoteConfig& reward, kit::ConfigCheck& check);
void CheckRanges(WeekTimeData& time, kit::ConfigCheck& check);
void CheckRanges(RaceStageConfig& stage, kit::ConfigCheck& check);
void CheckRanges(RaceEventConfig& race, kit::ConfigCheck& check);
void CheckRanges(HardShopCoinsItem& item, kit::ConfigCheck& check);
void CheckRanges(HardShopConfig& shop, kit::ConfigCheck& check);
void CheckRanges(LeaderboardRewardVariantConfig& variant, kit::ConfigCheck& check);
void CheckRanges(LeaderboardConfig& leaderboard, kit::ConfigCheck& check);
void CheckRanges(ChainOfferBlockConfig& block, kit::ConfigCheck& check);
void CheckRanges(ChainOfferVariantConfig& variant, kit::ConfigCheck& check);
void CheckRanges(ChainOfferConfig& offer, kit::ConfigCheck& check);
void CheckRanges(BattlePassStageConfig& stage, kit::ConfigCheck& check);
void CheckRanges(BattlePassSeasonConfig& season, kit::ConfigCheck& check);
void CheckRanges(BattlePassConfig& pass, kit::ConfigCheck& check);
void CheckRanges(LavaEventRewardChain& chain, kit::ConfigCheck& check);
void CheckRanges(LavaEventConfig& lava, kit::ConfigCheck& check);
void CheckRanges(CollectibleEventStageConfig& stage, kit::ConfigCheck& check);
void CheckRanges(CollectibleEventConfig& event, kit::ConfigCheck& check);
void CheckRanges(WheelOfFortuneSector& sector, kit::ConfigCheck& check);
void CheckRanges(WheelOfFortuneConfig& wheel, kit::ConfigCheck& check);
void CheckRanges(ChallengeEventConfig& challenge, kit::ConfigCheck& check);
void CheckRanges(CustomAdsConfig& ads, kit::ConfigCheck& check);
void CheckRanges(LevelComplexityConfig& entry, kit::ConfigCheck& check);
void CheckRanges(LevelComplexity& entry, kit::ConfigCheck& check);
void CheckRanges(InfiniteLevelsConfig& levels, kit::ConfigCheck& check);
void CheckRanges(ToleranceInfo& row, kit::ConfigCheck& check);
void CheckRanges(DoubleFiguresToleranceInfo& row, kit::ConfigCheck& check);
void CheckRanges(LevelToleranceConfig& tolerance, kit::ConfigCheck& check);
// The values of the top level, not those of the sections.
void CheckRanges(ZarnKitGameConfig& config, kit::ConfigCheck& check);

}  // namespace game
