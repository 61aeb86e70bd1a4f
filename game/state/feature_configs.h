#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date_time.h"
#include "engine/json.h"
#include "game/state/reward_remote_config.h"

// The remote configuration's section records. The member defaults are what each record starts
// from when the JSON builds one as an array element; the contents the game ships with are put in
// by ZarnKitGameConfig's constructor (see the Default... builders below).
namespace game {

// --- race ---

// dayOfWeek 0 is Monday, 6 Sunday; hours (at most 24) are added to that day's local midnight.
struct WeekTimeData {
    std::int32_t dayOfWeek = 0;
    std::int32_t hours = 0;
};
BLOMP_JSON_RECORD(WeekTimeData, dayOfWeek, hours);

struct RaceBotsConfig {
    float levelsPerMinute = 0;
    float loseChance = 0;
};
BLOMP_JSON_RECORD(RaceBotsConfig, levelsPerMinute, loseChance);

struct RaceStageConfig {
    std::int32_t wins = 0;
    std::int32_t restartCost = 0;
    float difficultyMultiplier = 0;
    RewardRemoteConfig rewards;
};
BLOMP_JSON_RECORD(RaceStageConfig, wins, restartCost, difficultyMultiplier, rewards);

std::vector<RaceStageConfig> DefaultRaceStages();

// One week's race window, local time.
struct RaceWindow {
    engine::DateTime weekStart;  // Monday 00:00
    engine::DateTime start;
    engine::DateTime end;
};

struct RaceEventConfig {
    bool isEnabled = true;
    WeekTimeData eventStart{4, 12};
    WeekTimeData eventEnd{6, 24};
    std::vector<RaceStageConfig> stages = DefaultRaceStages();
    RaceBotsConfig bots{0.9f, 0.2f};

    // The stage clamped into the list, so the last one repeats; a default stage for an empty list.
    [[nodiscard]] RaceStageConfig GetRaceConfig(int raceNumber) const;
    // The window of the week of `now` (local time).
    [[nodiscard]] RaceWindow WindowOf(engine::DateTime now) const;
};
BLOMP_JSON_RECORD(RaceEventConfig, isEnabled, eventStart, eventEnd, stages, bots);

// --- shop ---

struct HardShopCoinsItem {
    std::int32_t coins = 0;
    std::int32_t salePercents = 0;
    std::string productId;
};
BLOMP_JSON_RECORD(HardShopCoinsItem, coins, salePercents, productId);

struct HardShopConfig {
    std::int32_t freeCoinsFromLevel = 9;
    std::int32_t freeCoinsAmount = 100;
    std::int32_t freeCoinsCooldownMinutes = 1440;
    std::vector<HardShopCoinsItem> coins;
    RewardRemoteConfig smallOffer;
    RewardRemoteConfig mediumOffer;
    RewardRemoteConfig bigOffer;
};
BLOMP_JSON_RECORD(HardShopConfig, freeCoinsFromLevel, freeCoinsAmount, freeCoinsCooldownMinutes, coins,
                  smallOffer, mediumOffer, bigOffer);

HardShopConfig DefaultHardShop();

// --- leaderboard ---

struct LeaderboardRewardVariantConfig {
    RewardRemoteConfig gold;
    RewardRemoteConfig silver;
    RewardRemoteConfig bronze;
};
BLOMP_JSON_RECORD(LeaderboardRewardVariantConfig, gold, silver, bronze);

struct LeaderboardConfig {
    std::vector<LeaderboardRewardVariantConfig> rewardsWeekly;
};
BLOMP_JSON_RECORD(LeaderboardConfig, rewardsWeekly);

LeaderboardConfig DefaultLeaderboard();

// --- chain offer ---

struct ChainOfferBlockConfig {
    RewardRemoteConfig reward;
    std::string inAppId;  // the product that buys a paid block; empty for a free one

    ChainOfferBlockConfig() = default;
    explicit ChainOfferBlockConfig(RewardRemoteConfig blockReward) : reward(blockReward) {}
    ChainOfferBlockConfig(RewardRemoteConfig blockReward, std::string productId)
        : reward(blockReward), inAppId(std::move(productId)) {}
};
BLOMP_JSON_RECORD(ChainOfferBlockConfig, reward, inAppId);

struct ChainOfferVariantConfig {
    std::vector<ChainOfferBlockConfig> blocks;

    // The first block sold as productId, or -1.
    [[nodiscard]] int GetInAppIndex(std::string_view productId) const;
};
BLOMP_JSON_RECORD(ChainOfferVariantConfig, blocks);

struct ChainOfferConfig {
    std::int32_t timerMinutes = 0;
    std::int32_t cooldownMinutes = 0;
    std::vector<ChainOfferVariantConfig> variants;
};
BLOMP_JSON_RECORD(ChainOfferConfig, timerMinutes, cooldownMinutes, variants);

ChainOfferConfig DefaultChainOffer();

// --- battle pass ---

struct BattlePassStageConfig {
    std::int32_t levels = 0;
    RewardRemoteConfig freeReward;
    RewardRemoteConfig paidReward;

    BattlePassStageConfig() = default;
    BattlePassStageConfig(std::int32_t stageLevels, RewardRemoteConfig free, RewardRemoteConfig paid)
        : levels(stageLevels), freeReward(free), paidReward(paid) {}
};
BLOMP_JSON_RECORD(BattlePassStageConfig, levels, freeReward, paidReward);

struct BattlePassSeasonConfig {
    // A season runs once unless it repeats: then every `repeatDays` days after its start it runs
    // again as a new season with the next id (id + 1, id + 2, ...), with its own progress.
    static constexpr std::int32_t MaxRepeatDays = 3650;

    std::int32_t id = 0;
    std::string productId;
    std::string startTime;  // "2024-05-01T12:00:00"
    std::string endTime;
    std::int32_t repeatDays = 0;
    std::vector<BattlePassStageConfig> stages;

    // The texts parsed exactly in that form (kind unspecified, read as local wall-clock time);
    // nullopt, with an error logged, for any other text.
    [[nodiscard]] std::optional<engine::DateTime> StartTime() const;
    [[nodiscard]] std::optional<engine::DateTime> EndTime() const;
    // The first stage whose levels the count of won levels has not covered yet; the stage count
    // when all are.
    [[nodiscard]] int StageFromLevels(int levels) const;
};
BLOMP_JSON_RECORD(BattlePassSeasonConfig, id, productId, startTime, endTime, repeatDays, stages);

// The sortable "yyyy-MM-ddTHH:mm:ss" form and nothing else.
std::optional<engine::DateTime> ParseSortableDateTime(std::string_view text);

struct BattlePassConfig {
    RewardRemoteConfig dailyReward;
    std::vector<BattlePassSeasonConfig> seasons;
};
BLOMP_JSON_RECORD(BattlePassConfig, dailyReward, seasons);

BattlePassConfig DefaultBattlePass();

// --- lava ---

struct LavaEventRewardChain {
    std::int32_t minLevel = 0;  // level numbers; 0 or less is no bound
    std::int32_t maxLevel = 0;
    std::vector<std::int32_t> rewardLevels;
    std::vector<RewardRemoteConfig> rewards;
};
BLOMP_JSON_RECORD(LavaEventRewardChain, minLevel, maxLevel, rewardLevels, rewards);

struct LavaEventConfig {
    std::int32_t durationMinutes = 0;
    std::int32_t cooldownMinutes = 0;
    std::vector<LavaEventRewardChain> chains5;
    std::vector<LavaEventRewardChain> chains7;
};
BLOMP_JSON_RECORD(LavaEventConfig, durationMinutes, cooldownMinutes, chains5, chains7);

LavaEventConfig DefaultLavaEvent();

// --- collectible ---

struct CollectibleEventStageConfig {
    std::int32_t items = 0;
    RewardRemoteConfig reward;

    CollectibleEventStageConfig() = default;
    CollectibleEventStageConfig(std::int32_t stageItems, RewardRemoteConfig stageReward)
        : items(stageItems), reward(stageReward) {}
};
BLOMP_JSON_RECORD(CollectibleEventStageConfig, items, reward);

struct CollectibleEventConfig {
    std::int32_t itemsPerLevel = 0;
    std::vector<CollectibleEventStageConfig> stages;
    std::vector<CollectibleEventStageConfig> infStages;
};
BLOMP_JSON_RECORD(CollectibleEventConfig, itemsPerLevel, stages, infStages);

CollectibleEventConfig DefaultCollectibleEvent();

// --- wheel of fortune ---

enum class Rarity : std::int32_t { Common = 0, Rare = 1, Epic = 2 };

struct WheelOfFortuneSector {
    std::int32_t chance = 0;
    std::int32_t balls = 0;
    std::int32_t minSpins = 0;
    Rarity rarity = Rarity::Common;
    RewardRemoteConfig reward;

    WheelOfFortuneSector() = default;
    WheelOfFortuneSector(std::int32_t sectorChance, std::int32_t sectorBalls, std::int32_t sectorMinSpins,
                         Rarity sectorRarity, RewardRemoteConfig sectorReward)
        : chance(sectorChance),
          balls(sectorBalls),
          minSpins(sectorMinSpins),
          rarity(sectorRarity),
          reward(sectorReward) {}

    // The balls not used yet in this period, from none to all of them whatever `used` says.
    [[nodiscard]] std::int32_t BallsLeft(std::int32_t used) const;
};
BLOMP_JSON_RECORD(WheelOfFortuneSector, chance, balls, minSpins, rarity, reward);

struct WheelOfFortuneConfig {
    std::int32_t freeSpinsCount = 0;
    std::int32_t refillCooldownMinutes = 0;
    std::vector<WheelOfFortuneSector> sectors;
};
BLOMP_JSON_RECORD(WheelOfFortuneConfig, freeSpinsCount, refillCooldownMinutes, sectors);

WheelOfFortuneConfig DefaultWheelOfFortune();

// --- challenge ---

struct ChallengeEventConfig {
    std::int32_t levelsForToken = 0;
    std::vector<std::string> levels;
    std::vector<std::string> levelsInf;
    std::vector<RewardRemoteConfig> rewards;
    std::vector<RewardRemoteConfig> rewardsInf;
};
BLOMP_JSON_RECORD(ChallengeEventConfig, levelsForToken, levels, levelsInf, rewards, rewardsInf);

ChallengeEventConfig DefaultChallengeEvent();

// --- ads ---

struct CustomAdsConfig {
    std::int32_t interstitialStartLevel = 0;
    std::int32_t adBreakStartLevel = 9999999;
    std::int32_t adBreakDelayAfterLevelStart = 30;  // seconds
    std::int32_t adBreakDelayBetween = 10;
};
BLOMP_JSON_RECORD(CustomAdsConfig, interstitialStartLevel, adBreakStartLevel, adBreakDelayAfterLevelStart,
                  adBreakDelayBetween);

}  // namespace game
