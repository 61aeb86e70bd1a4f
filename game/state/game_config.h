/*
 * Gathers the tunable settings into one record, with small level and difficulty records first and
 * then ZarnKitGameConfig, which embeds them beside the feature sections and single switches. A
 * value starts from its initializer or the constructor, may be replaced by the remote JSON, and is
 * then brought into range by CheckRanges, so that call belongs after loading and before the values
 * are used. A BLOMP_JSON_RECORD list follows each record and names the fields the JSON works with,
 * so a record and its list have to change together.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/state/feature_configs.h"
#include "game/state/reward_remote_config.h"
#include "service_kit/core/config/remote_game_config.h"

namespace game {

// --- level settings ---

struct LevelsConfig {
    // Order matters: sorting or removing an entry shifts the position of those after it.
    std::vector<std::string> levels;  // level resource names in campaign order
};
// The names given here double as JSON keys, so renaming a field also changes what a remote
// document has to send.
BLOMP_JSON_RECORD(LevelsConfig, levels);

// Carries its own level number, so a list of these can cover just some levels and needs no filler
// entries.
struct LevelComplexityConfig {
    std::int32_t level = 0;
    float rate = 0;
};
BLOMP_JSON_RECORD(LevelComplexityConfig, level, rate);

// Has no level field, unlike LevelComplexityConfig, so an entry is identified only by its place in
// the list. The two flags are independent, and nothing here stops both from being set.
struct LevelComplexity {
    float rate = 0;
    bool hardcore = false;
    bool superHard = false;
};
BLOMP_JSON_RECORD(LevelComplexity, rate, hardcore, superHard);

// The three lists are separate and nothing in the record ties their lengths together, so an index
// has to be checked against the list it is used on.
struct InfiniteLevelsConfig {
    std::vector<std::string> levels;
    std::vector<LevelComplexity> complexities;
    std::vector<LevelComplexity> cycledComplexities;
};
BLOMP_JSON_RECORD(InfiniteLevelsConfig, levels, complexities, cycledComplexities);

// The capitalised field names are the JSON keys as well. Bringing them in line with the lower-case
// style elsewhere would change the keys.
struct ToleranceInfo {
    float OnePart = 0;
    float TwoParts = 0;
    float ThreeParts = 0;
    float FourParts = 0;
};
BLOMP_JSON_RECORD(ToleranceInfo, OnePart, TwoParts, ThreeParts, FourParts);

struct DoubleFiguresToleranceInfo {
    float MinStep = 0;
    float Percents = 0;
};
BLOMP_JSON_RECORD(DoubleFiguresToleranceInfo, MinStep, Percents);

// Both lists start empty and the cooldown starts at 0, so code that indexes the lists has to cope
// with having no entry.
struct LevelToleranceConfig {
    std::vector<ToleranceInfo> tolerances;
    std::vector<DoubleFiguresToleranceInfo> doubleFigureTolerances;
    std::int32_t doubleFigureSpawnCooldown = 0;
};
BLOMP_JSON_RECORD(LevelToleranceConfig, tolerances, doubleFigureTolerances, doubleFigureSpawnCooldown);

// The game's remotely tunable configuration: the remote "game_config" object laid over these
// defaults. Its JSON keys are the field names. The level lists and difficulty records have no
// shipped contents: they are expected from the remote document and read as empty without it.
struct ZarnKitGameConfig : kit::ZarnKitConfig {
    // A level threshold at this value keeps its feature off: no player gets that far.
    static constexpr std::int32_t VeryBigLevel = 9999999;

    // These ids are static constants and don't appear in the JSON list below, so the remote
    // document can't change them. The prefix tells interstitial ads from rewarded ones.
    static constexpr const char* AD_INTERSTITIAL_WIN_NEXT = "ad_interstitial_win_next";
    static constexpr const char* AD_INTERSTITIAL_CHALLENGE_WIN_NEXT = "ad_interstitial_challenge_win_next";
    static constexpr const char* AD_INTERSTITIAL_HUD_RESTART = "ad_interstitial_hud_restart";
    static constexpr const char* AD_INTERSTITIAL_FAIL_RESTART = "ad_interstitial_fail_restart";
    static constexpr const char* AD_INTERSTITIAL_AD_BREAK = "ad_interstitial_ad_break";
    static constexpr const char* AD_REWARDED_ADD_LIVE = "ad_rewarded_add_live";
    static constexpr const char* AD_REWARDED_WIN_ROULETTE = "ad_rewarded_win_roulette";
    static constexpr const char* AD_REWARDED_BOOSTER = "ad_rewarded_booster";
    static constexpr const char* AD_REWARDED_WHEEL_OF_FORTUNE = "ad_rewarded_wheel_of_fortune";
    static constexpr const char* AD_REWARDED_CHALLENGE_EVENT = "ad_rewarded_challenge_event";
    static constexpr const char* AD_REWARDED_TILE = "ad_rewarded_tile";
    static constexpr const char* AD_REWARDED_FREE_COINS = "ad_rewarded_free_coins";

    // Needed because member initializers alone leave tables such as hardShop.coins and
    // battlePass.seasons empty.
    ZarnKitGameConfig();

    // Every section brought into the ranges the game can use (see config_ranges.h); a section
    // that cannot be used switches its feature off. One error is logged per section it changed.
    void CheckRanges() override;

    LevelsConfig levelsConfig;
    std::vector<kit::CpaEvent> day3Events;
    InfiniteLevelsConfig infiniteLevelsConfig;
    std::int32_t levelCompletionReward = 50;
    LevelToleranceConfig levelToleranceConfig;
    std::vector<LevelComplexityConfig> levelComplexityOptionalRates;
    float dynamicComplexityOverallRate = -1;
    // A default list is a whole value of four entries; their order is significant, since nothing
    // but position tells them apart.
    std::vector<float> dynamicComplexityToleranceRates{1.0f, 0.75f, 0.2f, -1.0f};
    std::int32_t maximumTilesWithoutLastTargetColor = 2;
    std::int32_t winRouletteStartLevel = 8;
    std::int32_t winRouletteLevelInterval = 2;
    float winRouletteTopMultiplier = 4;
    float winRouletteMidMultiplier = 3;
    float winRouletteBotMultiplier = 2;
    std::int32_t lobbyUnlockedFromLevel = 14;
    std::int32_t noAdsButtonStartLevel = 6;
    std::int32_t noAdsButtonLevelInterval = 1;
    // Start and interval are both out of reach. Lowering just the start level still leaves an
    // interval of 9999999 levels, so turning this on takes both values.
    std::int32_t noAdsForceStartLevel = VeryBigLevel;
    std::int32_t noAdsForceLevelInterval = VeryBigLevel;
    // Has no initial contents, so it is empty until the JSON supplies some.
    std::vector<std::int32_t> infiniteTargetsIncreaseIntervals;
    bool cloudSaveEnabled = false;
    std::int32_t skillsFromLevel = VeryBigLevel;
    std::int32_t notificationsFromLevel = 25;
    // 66 hours is two days and 18 hours.
    std::int32_t notificationHoursDelay = 66;
    std::int32_t rewardedTilesFromLevel = 0;
    // The race has two switches: raceEventConfig.isEnabled starts out true, yet this level keeps
    // the race off until it is lowered.
    std::int32_t raceEventUnlockLevel = VeryBigLevel;
    RaceEventConfig raceEventConfig;
    HardShopConfig hardShop;
    std::int32_t leaderboardFromLevel = VeryBigLevel;
    LeaderboardConfig leaderboard;
    std::int32_t chainOfferFromLevel = VeryBigLevel;
    ChainOfferConfig chainOffer;
    std::int32_t failOfferFromLevel = 8;
    std::int32_t failOfferLevelCooldown = 2;
    // No coins, one hammer and one shuffle.
    RewardRemoteConfig failOffer{0, 1, 1};
    std::int32_t battlePassFromLevel = VeryBigLevel;
    BattlePassConfig battlePass;
    std::int32_t lavaEventUnlockLevel = VeryBigLevel;
    // The three sections whose absence (JSON null) switches their feature off.
    std::optional<LavaEventConfig> lavaEvent;
    // The unlock level and the optional section are separate switches: a section can be present
    // while its level keeps the feature off, and a reachable level is no proof that the section
    // holds a value. Test the optional before reading it.
    std::int32_t collectibleEventUnlockLevel = VeryBigLevel;
    std::optional<CollectibleEventConfig> collectibleEvent;
    std::int32_t wheelOfFortuneFromLevel = VeryBigLevel;
    std::optional<WheelOfFortuneConfig> wheelOfFortune;
    std::int32_t challengeEventFromLevel = VeryBigLevel;
    // A plain member, so it holds a record even with no contents from the JSON. Unlike the
    // optional sections it can't be absent, which leaves challengeEventFromLevel as the switch.
    ChallengeEventConfig challengeEventConfig;
    std::int32_t rateUsOnLevel = 9;
    std::int32_t rateUsLevelInterval = 25;
    CustomAdsConfig adsConfig;
    bool winstreakEnabled = true;
    std::int32_t winstreakUnlockLevel = 13;
    std::vector<std::int32_t> winstreakRocketCounts{2, 4, 4};
    std::int32_t holeBoosterFromLevel = VeryBigLevel;
    // adsConfig.interstitialStartLevel starts at 0 and so holds nothing back; with the defaults it
    // is this flag that keeps interstitials off.
    bool enableInterstitials = false;
    std::int32_t enableRocketsFromLevelNumber = 5;
    std::int32_t enableLivesFromLevelIndex = VeryBigLevel;
    std::int32_t maxLives = 5;
    std::int32_t maxLivesBattlePass = 8;
    // Counted in seconds, so 1800 is half an hour. Units vary between sections: the lava and chain
    // offer timers are in minutes and the conversion offer's in hours.
    std::int32_t liveReplenishDurationSeconds = 1800;
    std::int32_t liveFullRestoreSoftPrice = 900;
    std::int32_t toleranceConsecutiveLossesMin = 1;
    std::int32_t reviveCostBase = 900;
    float reviveCostMultiplier = 2;
    // Chances in this record are fractions of one: 0.07 is 7 percent. Wheel sectors differ, with
    // whole-number chances that add up to 14 by default.
    float rocketOnStartChanceDefault = 0.07f;
    float rocketOnTileChanceDefault = 0.02f;
    float goodTileChance = 0.5f;
    std::int32_t goodTileMovesCooldown = 10;
    std::int32_t tutorSteps = 1;
    bool tilePickupRotationAllowed = false;
    // Separate from the level index below: 15 is within reach, so with the defaults this flag is
    // what keeps logic tiles off.
    bool logicTilesEnabled = false;
    std::int32_t logicTilesSpawnFromLevelIndex = 15;
    float logicTileAsIntelligentHelpChance = 0.1f;
    float infiniteCycleTargetIncreaseRate = 0.1f;
    std::int32_t hammerUnlockLevel = VeryBigLevel;
    std::int32_t shuffleUnlockLevel = VeryBigLevel;
    // Amounts and costs pair up by their final digit. For hammers, pair 0 is one at cost 0 and
    // pair 1 is three for 600, or 200 each. For shuffles, three cost 1700, a little less than
    // three singles at 600. Changing an amount without its cost changes the price per piece.
    std::int32_t hammerAddAmount0 = 1;
    std::int32_t hammerAddCost0 = 0;
    std::int32_t hammerAddAmount1 = 3;
    std::int32_t hammerAddCost1 = 600;
    std::int32_t shuffleAddAmount0 = 1;
    std::int32_t shuffleAddCost0 = 600;
    std::int32_t shuffleAddAmount1 = 3;
    std::int32_t shuffleAddCost1 = 1700;
    bool enableLevelWinStreakAdaptation = false;
    std::int32_t showConversionOfferAfterLevel = VeryBigLevel;
    // Offer and cooldown are both in hours: one day, then three days.
    std::int32_t conversionOfferDurationHours = 24;
    std::int32_t conversionOfferCooldownHours = 72;
    // 12000 coins, ten hammers and ten shuffles, in the same order as failOffer.
    RewardRemoteConfig conversionOfferContent{12000, 10, 10};
};
// Repeats the data members above in their declared order. A new field has to be added here too, or
// the remote document can't set it and it stays at its default. The static constants are left out
// on purpose, since they aren't per-object data.
BLOMP_JSON_RECORD(ZarnKitGameConfig, levelsConfig, day3Events, infiniteLevelsConfig, levelCompletionReward,
                  levelToleranceConfig, levelComplexityOptionalRates, dynamicComplexityOverallRate,
                  dynamicComplexityToleranceRates, maximumTilesWithoutLastTargetColor, winRouletteStartLevel,
                  winRouletteLevelInterval, winRouletteTopMultiplier, winRouletteMidMultiplier,
                  winRouletteBotMultiplier, lobbyUnlockedFromLevel, noAdsButtonStartLevel,
                  noAdsButtonLevelInterval, noAdsForceStartLevel, noAdsForceLevelInterval,
                  infiniteTargetsIncreaseIntervals, cloudSaveEnabled, skillsFromLevel, notificationsFromLevel,
                  notificationHoursDelay, rewardedTilesFromLevel, raceEventUnlockLevel, raceEventConfig,
                  hardShop, leaderboardFromLevel, leaderboard, chainOfferFromLevel, chainOffer,
                  failOfferFromLevel, failOfferLevelCooldown, failOffer, battlePassFromLevel, battlePass,
                  lavaEventUnlockLevel, lavaEvent, collectibleEventUnlockLevel, collectibleEvent,
                  wheelOfFortuneFromLevel, wheelOfFortune, challengeEventFromLevel, challengeEventConfig,
                  rateUsOnLevel, rateUsLevelInterval, adsConfig, winstreakEnabled, winstreakUnlockLevel,
                  winstreakRocketCounts, holeBoosterFromLevel, enableInterstitials,
                  enableRocketsFromLevelNumber, enableLivesFromLevelIndex, maxLives, maxLivesBattlePass,
                  liveReplenishDurationSeconds, liveFullRestoreSoftPrice, toleranceConsecutiveLossesMin,
                  reviveCostBase, reviveCostMultiplier, rocketOnStartChanceDefault, rocketOnTileChanceDefault,
                  goodTileChance, goodTileMovesCooldown, tutorSteps, tilePickupRotationAllowed,
                  logicTilesEnabled, logicTilesSpawnFromLevelIndex, logicTileAsIntelligentHelpChance,
                  infiniteCycleTargetIncreaseRate, hammerUnlockLevel, shuffleUnlockLevel, hammerAddAmount0,
                  hammerAddCost0, hammerAddAmount1, hammerAddCost1, shuffleAddAmount0, shuffleAddCost0,
                  shuffleAddAmount1, shuffleAddCost1, enableLevelWinStreakAdaptation,
                  showConversionOfferAfterLevel, conversionOfferDurationHours, conversionOfferCooldownHours,
                  conversionOfferContent);

}  // namespace game
