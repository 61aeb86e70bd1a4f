/*
 * Brings the remote game configuration into usable ranges in place and switches off the features
 * whose settings cannot be repaired. ZarnKitGameConfig::CheckRanges, at the end, drives it:
 * CheckSection gives the top level and each section a ConfigCheck of its own, and the CheckRanges
 * overload for that type fills it. The overloads hand nested records and lists back to the same
 * ConfigCheck, which finds the overload for the nested type. Plain numbers out of range are
 * clamped, while gaps that leave nothing to play are refused. A refusal does not stop the
 * overload, so the fields after it are still checked.
 */
#include "game/state/config_ranges.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace game {

using kit::ConfigCheck;
using namespace config_ranges;

namespace {

// A count that something is made of: 0 or less leaves nothing to play and refuses the section,
// too many is brought down to `most`.
void CheckPositive(std::int32_t& value, std::int32_t most, std::string_view name, std::string_view whenNone,
                   ConfigCheck& check) {
    // The test for less than 1 comes before the clamp because Clamp(value, 1, most) alone would
    // quietly turn 0 into a playable 1. With most at 1000, a value of 0 is refused, 1500 takes the
    // clamp and becomes 1000, and 7 stays as it is.
    if (value < 1) {
        check.Refuse(whenNone);
        // The refused value is still set to the lowest valid count, so the record holds no zero or
        // negative count even while its section is refused.
        value = 1;
        return;
    }
    check.Clamp(value, 1, most, name);
}

// Texts from outside are quoted in the log only so far.
std::string Quoted(const std::string& text) {
    // A text of 40 characters is quoted whole; one of 41 shows its first 40 followed by three dots
    // inside the quotes.
    constexpr std::size_t kShown = 40;
    return text.size() <= kShown ? "\"" + text + "\"" : "\"" + text.substr(0, kShown) + "...\"";
}

// Gives a time only when the text parses and its year is within bounds. Otherwise the reason is
// already recorded in the check and the result is empty, so callers need only test for a value and
// add no message of their own.
std::optional<engine::DateTime> SeasonTime(const std::string& text, std::string_view name,
                                           ConfigCheck& check) {
    const auto time = ParseSortableDateTime(text);
    if (!time) {
        // Here time is empty already, so the shared return at the end hands back no value. A date
        // without its time part, such as 2024-05-01, is meant to end here.
        check.Refuse(fmt::format("{} {} is not in the form yyyy-MM-ddTHH:mm:ss", name, Quoted(text)));
    } else if (time->Year() < FirstSeasonYear || time->Year() > LastSeasonYear) {
        check.Refuse(fmt::format("{} {} is outside the years {}..{}", name, Quoted(text), FirstSeasonYear,
                                 LastSeasonYear));
        // A parsed time still has to be dropped explicitly, or the caller would go on to calculate
        // with it. 1999-12-31T00:00:00 parses, but 1999 is below 2000, so it is refused and
        // withheld.
        return std::nullopt;
    }
    return time;
}

// Top-level fields of one kind and range.
template <class T>
void ClampFields(ZarnKitGameConfig& config,
                 std::initializer_list<std::pair<T ZarnKitGameConfig::*, const char*>> fields, T low, T high,
                 ConfigCheck& check) {
    // Each entry pairs a member pointer with the name used in reports. The write goes through the
    // pointer into config itself, and the name is a separate string, so renaming a field means
    // changing both halves of its entry.
    for (const auto& [field, name] : fields) {
        check.Clamp(config.*field, low, high, name);
    }
}

// Runs a section's check and reports it; a refused section is switched off by `off`.
template <class T, class Off>
void CheckSection(T& section, std::string name, std::string_view whenRefused, Off&& off) {
    // This has to stay a free function. Inside ZarnKitGameConfig::CheckRanges the member's name
    // hides the free overloads, so a direct call there with a record and a check would not
    // compile.
    ConfigCheck check(std::move(name));
    CheckRanges(section, check);
    check.Report(whenRefused);
    if (check.Refused()) {
        // Must stay the last step: for the optional sections, off resets the object that section
        // refers to, so the reference must not be used after it.
        off();
    }
}

}  // namespace

// The lower bound of 0 in each field means a reward can give nothing but can never take away:
// coins of -50 become 0. Many sections hold rewards, so a changed limit here reaches all of them.
void CheckRanges(RewardRemoteConfig& reward, ConfigCheck& check) {
    check.Clamp(reward.coins, 0, MaxCoins, "coins");
    check.Clamp(reward.hammers, 0, MaxItems, "hammers");
    check.Clamp(reward.shuffles, 0, MaxItems, "shuffles");
    check.Clamp(reward.tokens, 0, MaxItems, "tokens");
    check.Clamp(reward.wheelSpins, 0, MaxItems, "wheelSpins");
    check.Clamp(reward.livesSeconds, 0, MaxLivesSeconds, "livesSeconds");
}

void CheckRanges(WeekTimeData& time, ConfigCheck& check) {
    // A clamp would turn day 9 into day 6 and move the event to a different day, so both parts of
    // the time go through Require. Hour 24 is accepted besides 0 to 23.
    check.Require(time.dayOfWeek, 0, 6, "dayOfWeek");
    check.Require(time.hours, 0, 24, "hours");
}

void CheckRanges(RaceStageConfig& stage, ConfigCheck& check) {
    // A stage needs at least one win, unlike its costs and multiplier below, where 0 is a valid
    // setting.
    CheckPositive(stage.wins, MaxRaceWins, "wins", "it is won by 0 levels", check);
    check.Clamp(stage.restartCost, 0, MaxCoins, "restartCost");
    check.Clamp(stage.difficultyMultiplier, 0, MaxMultiplier, "difficultyMultiplier");
    check.Record(stage.rewards, "rewards");
}

void CheckRanges(RaceEventConfig& race, ConfigCheck& check) {
    check.Record(race.eventStart, "eventStart");
    check.Record(race.eventEnd, "eventEnd");
    check.Each(race.stages, MaxRaceStages, "stages");
    // Tested after Each, so it judges the list as that check leaves it rather than as it arrived.
    if (race.stages.empty()) {
        check.Refuse("it has no stages");
    }
    // The bots record has no overload of its own. Its fields are clamped directly, with the
    // "bots." prefix written by hand so that a report still shows where the value sits.
    check.Clamp(race.bots.levelsPerMinute, 0, MaxRaceLevelsPerMinute, "bots.levelsPerMinute");
    check.Clamp(race.bots.loseChance, 0, 1, "bots.loseChance");
}

void CheckRanges(HardShopCoinsItem& item, ConfigCheck& check) {
    check.Clamp(item.coins, 0, MaxCoins, "coins");
    // The limit of 99 keeps a sale short of the full price: 120 percent becomes 99.
    check.Clamp(item.salePercents, 0, MaxSalePercents, "salePercents");
}

void CheckRanges(HardShopConfig& shop, ConfigCheck& check) {
    check.Clamp(shop.freeCoinsFromLevel, 0, MaxLevel, "freeCoinsFromLevel");
    // CurrencyData::GiveFreeCoins adds this amount to the balance as it stands, so the lower bound
    // of 0 keeps the free claim from ever being a charge.
    check.Clamp(shop.freeCoinsAmount, 0, MaxCoins, "freeCoinsAmount");
    check.Clamp(shop.freeCoinsCooldownMinutes, 0, MaxMinutes, "freeCoinsCooldownMinutes");
    check.Each(shop.coins, MaxShopItems, "coins");
    check.Record(shop.smallOffer, "smallOffer");
    check.Record(shop.mediumOffer, "mediumOffer");
    check.Record(shop.bigOffer, "bigOffer");
}

void CheckRanges(LeaderboardRewardVariantConfig& variant, ConfigCheck& check) {
    check.Record(variant.gold, "gold");
    check.Record(variant.silver, "silver");
    check.Record(variant.bronze, "bronze");
}

void CheckRanges(LeaderboardConfig& leaderboard, ConfigCheck& check) {
    check.Each(leaderboard.rewardsWeekly, MaxVariants, "rewardsWeekly");
}

void CheckRanges(ChainOfferBlockConfig& block, ConfigCheck& check) {
    check.Record(block.reward, "reward");
}

void CheckRanges(ChainOfferVariantConfig& variant, ConfigCheck& check) {
    check.Each(variant.blocks, MaxChainBlocks, "blocks");
}

void CheckRanges(ChainOfferConfig& offer, ConfigCheck& check) {
    check.Clamp(offer.timerMinutes, 0, MaxMinutes, "timerMinutes");
    check.Clamp(offer.cooldownMinutes, 0, MaxMinutes, "cooldownMinutes");
    check.Each(offer.variants, MaxVariants, "variants");
}

void CheckRanges(BattlePassStageConfig& stage, ConfigCheck& check) {
    // A stage of 0 levels is allowed here, in contrast to the wins of a race stage, which go
    // through CheckPositive.
    check.Clamp(stage.levels, 0, MaxSeasonStageLevels, "levels");
    check.Record(stage.freeReward, "freeReward");
    check.Record(stage.paidReward, "paidReward");
}

void CheckRanges(BattlePassSeasonConfig& season, ConfigCheck& check) {
    const auto start = SeasonTime(season.startTime, "startTime", check);
    const auto end = SeasonTime(season.endTime, "endTime", check);
    // Both times must exist before they are read; if either is missing, SeasonTime has already
    // refused the season. The end must be strictly later than the start, and the limit itself is
    // allowed: 2024-01-01 to 2025-01-01 at the same hour is exactly 366 days and passes, one
    // second more does not.
    if (start && end && !(*start < *end && *end - *start <= engine::TimeSpan::FromDays(MaxSeasonDays))) {
        check.Refuse(fmt::format("it does not end within {} days after it starts", MaxSeasonDays));
    }
    check.Each(season.stages, MaxSeasonStages, "stages");
    if (season.stages.empty()) {
        check.Refuse("it has no stages");
    }
}

void CheckRanges(BattlePassConfig& pass, ConfigCheck& check) {
    check.Record(pass.dailyReward, "dailyReward");
    // The battle pass is checked with an empty off action, so a refusal of the whole section would
    // switch nothing off. Its seasons, which can be refused for their times or missing stages,
    // therefore go through EachOrLeaveOut instead of Each.
    check.EachOrLeaveOut(pass.seasons, MaxSeasons, "seasons");
}

void CheckRanges(LavaEventRewardChain& chain, ConfigCheck& check) {
    check.Clamp(chain.minLevel, 0, MaxLevel, "minLevel");
    check.Clamp(chain.maxLevel, 0, MaxLevel, "maxLevel");
    check.EachClamped(chain.rewardLevels, MaxLavaSteps, 1, MaxLavaStep, "rewardLevels");
    check.Each(chain.rewards, MaxLavaSteps, "rewards");
    // Levels and rewards are matched by count: three levels with two rewards are refused, three
    // levels with five rewards pass. Both lists are limited to MaxLavaSteps before this, so the
    // sizes compared are those left by the two checks above.
    if (chain.rewardLevels.empty() || chain.rewards.size() < chain.rewardLevels.size()) {
        check.Refuse("it lacks reward steps or a reward for each of them");
    }
}

void CheckRanges(LavaEventConfig& lava, ConfigCheck& check) {
    check.Clamp(lava.durationMinutes, 0, MaxMinutes, "durationMinutes");
    check.Clamp(lava.cooldownMinutes, 0, MaxMinutes, "cooldownMinutes");
    check.Each(lava.chains5, MaxLavaChains, "chains5");
    check.Each(lava.chains7, MaxLavaChains, "chains7");
    // One filled list is enough. Only when chains5 and chains7 are both empty is the event
    // refused.
    if (lava.chains5.empty() && lava.chains7.empty()) {
        check.Refuse("it has no chains to offer");
    }
}

void CheckRanges(CollectibleEventStageConfig& stage, ConfigCheck& check) {
    CheckPositive(stage.items, MaxCollectibleItems, "items", "it needs no items", check);
    check.Record(stage.reward, "reward");
}

void CheckRanges(CollectibleEventConfig& event, ConfigCheck& check) {
    check.Clamp(event.itemsPerLevel, 0, MaxItemsPerLevel, "itemsPerLevel");
    check.Each(event.stages, MaxCollectibleStages, "stages");
    check.Each(event.infStages, MaxCollectibleStages, "infStages");
    // The ordinary stages may be missing, since only an empty endless list refuses the event.
    if (event.infStages.empty()) {
        check.Refuse("it has no endless stages");
    }
}

void CheckRanges(WheelOfFortuneSector& sector, ConfigCheck& check) {
    check.Clamp(sector.chance, 0, MaxSectorChance, "chance");
    check.Clamp(sector.balls, 0, MaxBallsPerSector, "balls");
    check.Clamp(sector.minSpins, 0, MaxWheelSpins, "minSpins");
    // The bounds are enum values, so a rarity added above Epic would be brought down to Epic until
    // the upper bound here is moved.
    check.Clamp(sector.rarity, Rarity::Common, Rarity::Epic, "rarity");
    check.Record(sector.reward, "reward");
}

void CheckRanges(WheelOfFortuneConfig& wheel, ConfigCheck& check) {
    check.Clamp(wheel.freeSpinsCount, 0, MaxItems, "freeSpinsCount");
    check.Clamp(wheel.refillCooldownMinutes, 0, MaxMinutes, "refillCooldownMinutes");
    check.Each(wheel.sectors, MaxWheelSectors, "sectors");
    if (wheel.sectors.empty()) {
        check.Refuse("it has no sectors");
    }
}

void CheckRanges(ChallengeEventConfig& challenge, ConfigCheck& check) {
    check.Clamp(challenge.levelsForToken, 0, MaxLevelsForToken, "levelsForToken");
    // The level lists only have their length limited, while the reward lists below are checked
    // entry by entry as well.
    check.Cap(challenge.levels, MaxChallengeEntries, "levels");
    check.Cap(challenge.levelsInf, MaxChallengeEntries, "levelsInf");
    check.Each(challenge.rewards, MaxChallengeEntries, "rewards");
    check.Each(challenge.rewardsInf, MaxChallengeEntries, "rewardsInf");
    // Both endless lists are needed, so either one being empty refuses the challenge. The finite
    // levels and rewards may be empty.
    if (challenge.levelsInf.empty() || challenge.rewardsInf.empty()) {
        check.Refuse("it has no endless levels or rewards");
    }
}

void CheckRanges(CustomAdsConfig& ads, ConfigCheck& check) {
    check.Clamp(ads.interstitialStartLevel, 0, MaxLevel, "interstitialStartLevel");
    check.Clamp(ads.adBreakStartLevel, -1, MaxLevel, "adBreakStartLevel");  // below 0: no ad breaks
    check.Clamp(ads.adBreakDelayAfterLevelStart, 0, MaxDelaySeconds, "adBreakDelayAfterLevelStart");
    check.Clamp(ads.adBreakDelayBetween, 0, MaxDelaySeconds, "adBreakDelayBetween");
}

void CheckRanges(LevelComplexityConfig& entry, ConfigCheck& check) {
    check.Clamp(entry.level, 0, MaxLevel, "level");
    check.Clamp(entry.rate, 0, 1, "rate");
}

void CheckRanges(LevelComplexity& entry, ConfigCheck& check) {
    check.Clamp(entry.rate, 0, 1, "rate");
}

void CheckRanges(InfiniteLevelsConfig& levels, ConfigCheck& check) {
    check.Cap(levels.levels, MaxLevelNames, "levels");
    check.Each(levels.complexities, MaxTableRows, "complexities");
    check.Each(levels.cycledComplexities, MaxTableRows, "cycledComplexities");
}

void CheckRanges(ToleranceInfo& row, ConfigCheck& check) {
    // These values are signed, so a negative tolerance survives: -0.2 is kept and -3 becomes -1.
    // The double figure rows below start at 0 instead.
    check.Clamp(row.OnePart, -1, 1, "OnePart");
    check.Clamp(row.TwoParts, -1, 1, "TwoParts");
    check.Clamp(row.ThreeParts, -1, 1, "ThreeParts");
    check.Clamp(row.FourParts, -1, 1, "FourParts");
}

void CheckRanges(DoubleFiguresToleranceInfo& row, ConfigCheck& check) {
    check.Clamp(row.MinStep, 0, 1, "MinStep");
    check.Clamp(row.Percents, 0, 1, "Percents");
}

void CheckRanges(LevelToleranceConfig& tolerance, ConfigCheck& check) {
    check.Each(tolerance.tolerances, MaxTableRows, "tolerances");
    check.Each(tolerance.doubleFigureTolerances, MaxTableRows, "doubleFigureTolerances");
    check.Clamp(tolerance.doubleFigureSpawnCooldown, 0, MaxMoves, "doubleFigureSpawnCooldown");
}

void CheckRanges(ZarnKitGameConfig& config, ConfigCheck& check) {
    using C = ZarnKitGameConfig;
    // The type is spelled out in each ClampFields call because it cannot be deduced from the
    // nested braces. It also makes the tables strict: a field of another type does not compile in
    // the list.
    ClampFields<std::int32_t>(config,
                              {
                                  {&C::lobbyUnlockedFromLevel, "lobbyUnlockedFromLevel"},
                                  {&C::winRouletteStartLevel, "winRouletteStartLevel"},
                                  {&C::noAdsButtonStartLevel, "noAdsButtonStartLevel"},
                                  {&C::noAdsForceStartLevel, "noAdsForceStartLevel"},
                                  {&C::skillsFromLevel, "skillsFromLevel"},
                                  {&C::notificationsFromLevel, "notificationsFromLevel"},
                                  {&C::rewardedTilesFromLevel, "rewardedTilesFromLevel"},
                                  {&C::raceEventUnlockLevel, "raceEventUnlockLevel"},
                                  {&C::leaderboardFromLevel, "leaderboardFromLevel"},
                                  {&C::chainOfferFromLevel, "chainOfferFromLevel"},
                                  {&C::failOfferFromLevel, "failOfferFromLevel"},
                                  {&C::battlePassFromLevel, "battlePassFromLevel"},
                                  {&C::lavaEventUnlockLevel, "lavaEventUnlockLevel"},
                                  {&C::collectibleEventUnlockLevel, "collectibleEventUnlockLevel"},
                                  {&C::wheelOfFortuneFromLevel, "wheelOfFortuneFromLevel"},
                                  {&C::challengeEventFromLevel, "challengeEventFromLevel"},
                                  {&C::rateUsOnLevel, "rateUsOnLevel"},
                                  {&C::winstreakUnlockLevel, "winstreakUnlockLevel"},
                                  {&C::holeBoosterFromLevel, "holeBoosterFromLevel"},
                                  {&C::enableRocketsFromLevelNumber, "enableRocketsFromLevelNumber"},
                                  {&C::enableLivesFromLevelIndex, "enableLivesFromLevelIndex"},
                                  {&C::logicTilesSpawnFromLevelIndex, "logicTilesSpawnFromLevelIndex"},
                                  {&C::hammerUnlockLevel, "hammerUnlockLevel"},
                                  {&C::shuffleUnlockLevel, "shuffleUnlockLevel"},
                                  {&C::showConversionOfferAfterLevel, "showConversionOfferAfterLevel"},
                              },
                              0, MaxLevel, check);
    // Intervals have a table apart from the start levels because they may be -1. In the table
    // above, -1 would become 0, which by the header's rule changes "every level" into "only the
    // first".
    ClampFields<std::int32_t>(config,
                              {
                                  {&C::winRouletteLevelInterval, "winRouletteLevelInterval"},
                                  {&C::noAdsButtonLevelInterval, "noAdsButtonLevelInterval"},
                                  {&C::noAdsForceLevelInterval, "noAdsForceLevelInterval"},
                                  {&C::rateUsLevelInterval, "rateUsLevelInterval"},
                                  {&C::failOfferLevelCooldown, "failOfferLevelCooldown"},
                              },
                              MinLevelInterval, MaxLevel, check);
    ClampFields<std::int32_t>(config,
                              {
                                  {&C::levelCompletionReward, "levelCompletionReward"},
                                  {&C::liveFullRestoreSoftPrice, "liveFullRestoreSoftPrice"},
                                  {&C::reviveCostBase, "reviveCostBase"},
                                  {&C::hammerAddCost0, "hammerAddCost0"},
                                  {&C::hammerAddCost1, "hammerAddCost1"},
                                  {&C::shuffleAddCost0, "shuffleAddCost0"},
                                  {&C::shuffleAddCost1, "shuffleAddCost1"},
                              },
                              0, MaxCoins, check);
    ClampFields<std::int32_t>(config,
                              {
                                  {&C::hammerAddAmount0, "hammerAddAmount0"},
                                  {&C::hammerAddAmount1, "hammerAddAmount1"},
                                  {&C::shuffleAddAmount0, "shuffleAddAmount0"},
                                  {&C::shuffleAddAmount1, "shuffleAddAmount1"},
                              },
                              0, MaxItems, check);
    ClampFields<std::int32_t>(
        config,
        {
            {&C::maximumTilesWithoutLastTargetColor, "maximumTilesWithoutLastTargetColor"},
            {&C::toleranceConsecutiveLossesMin, "toleranceConsecutiveLossesMin"},
            {&C::goodTileMovesCooldown, "goodTileMovesCooldown"},
            {&C::tutorSteps, "tutorSteps"},
        },
        0, MaxMoves, check);
    // The integer bounds 0 and 1 become floats because the type is given explicitly. A chance of
    // 1.5 ends as 1, which is certainty.
    ClampFields<float>(config,
                       {
                           {&C::rocketOnStartChanceDefault, "rocketOnStartChanceDefault"},
                           {&C::rocketOnTileChanceDefault, "rocketOnTileChanceDefault"},
                           {&C::goodTileChance, "goodTileChance"},
                           {&C::logicTileAsIntelligentHelpChance, "logicTileAsIntelligentHelpChance"},
                       },
                       0, 1, check);
    ClampFields<float>(config,
                       {
                           {&C::winRouletteTopMultiplier, "winRouletteTopMultiplier"},
                           {&C::winRouletteMidMultiplier, "winRouletteMidMultiplier"},
                           {&C::winRouletteBotMultiplier, "winRouletteBotMultiplier"},
                           {&C::reviveCostMultiplier, "reviveCostMultiplier"},
                           {&C::infiniteCycleTargetIncreaseRate, "infiniteCycleTargetIncreaseRate"},
                       },
                       0, MaxMultiplier, check);
    check.Clamp(config.dynamicComplexityOverallRate, -1, 1, "dynamicComplexityOverallRate");
    check.EachClamped(config.dynamicComplexityToleranceRates, MaxTableRows, -1.0f, 1.0f,
                      "dynamicComplexityToleranceRates");
    check.EachClamped(config.infiniteTargetsIncreaseIntervals, MaxTableRows, 0, MaxLevel,
                      "infiniteTargetsIncreaseIntervals");
    // Two limits apply: the list's length is held to MaxStreakLevels and each count in it to 0
    // through MaxStreakRockets. Both happen to be 10, but they are independent.
    check.EachClamped(config.winstreakRocketCounts, MaxStreakLevels, 0, MaxStreakRockets,
                      "winstreakRocketCounts");
    check.Clamp(config.notificationHoursDelay, 0, MaxHours, "notificationHoursDelay");
    check.Clamp(config.conversionOfferDurationHours, 0, MaxHours, "conversionOfferDurationHours");
    check.Clamp(config.conversionOfferCooldownHours, 0, MaxHours, "conversionOfferCooldownHours");
    // The replenish time and both life limits start at 1, not 0, so a remote 0 becomes one second
    // or one life.
    check.Clamp(config.liveReplenishDurationSeconds, 1, MaxDelaySeconds, "liveReplenishDurationSeconds");
    check.Clamp(config.maxLives, 1, MaxLives, "maxLives");
    check.Clamp(config.maxLivesBattlePass, 1, MaxLives, "maxLivesBattlePass");

    check.Cap(config.levelsConfig.levels, MaxLevelNames, "levelsConfig.levels");
    check.Record(config.infiniteLevelsConfig, "infiniteLevelsConfig");
    check.Record(config.levelToleranceConfig, "levelToleranceConfig");
    check.Each(config.levelComplexityOptionalRates, MaxTableRows, "levelComplexityOptionalRates");
    check.Cap(config.day3Events, MaxCpaEvents, "day3Events");
    // The entries are clamped by hand with their index in the name, so a bad fourth entry is
    // reported as day3Events[3].value. The loop follows Cap and so visits just the entries that
    // remain.
    for (std::size_t i = 0; i < config.day3Events.size(); ++i) {
        check.Clamp(config.day3Events[i].value, 0, MaxLevel, fmt::format("day3Events[{}].value", i));
    }
    check.Record(config.failOffer, "failOffer");
    check.Record(config.conversionOfferContent, "conversionOfferContent");
    check.Record(config.adsConfig, "adsConfig");
}

void ZarnKitGameConfig::CheckRanges() {
    // The top level and the four sections after it get an empty off action. A refusal added to one
    // of their checks would leave that feature running unless an action is supplied here too.
    CheckSection(*this, "game_config", "", [] {});
    CheckSection(hardShop, "hardShop", "", [] {});
    CheckSection(leaderboard, "leaderboard", "", [] {});
    CheckSection(chainOffer, "chainOffer", "", [] {});
    CheckSection(battlePass, "battlePass", "", [] {});
    CheckSection(raceEventConfig, "raceEventConfig", "the race stays locked",
                 [this] { raceEventConfig.isEnabled = false; });
    // This section is switched off through its unlock level, a field of the top level.
    // VeryBigLevel is also MaxLevel, so the value lies within the range the top-level check
    // allows.
    CheckSection(challengeEventConfig, "challengeEventConfig", "the challenge ladder stays off",
                 [this] { challengeEventFromLevel = VeryBigLevel; });
    // An absent section is the switch of these three.
    if (lavaEvent) {
        // The null test has to come first, because the section is dereferenced for the call. The
        // reset makes a refused event look the same as one that was never configured.
        CheckSection(*lavaEvent, "lavaEvent", "the lava event stays off", [this] { lavaEvent.reset(); });
    }
    if (collectibleEvent) {
        CheckSection(*collectibleEvent, "collectibleEvent", "the collectible event stays off",
                     [this] { collectibleEvent.reset(); });
    }
    if (wheelOfFortune) {
        CheckSection(*wheelOfFortune, "wheelOfFortune", "the wheel of fortune stays off",
                     [this] { wheelOfFortune.reset(); });
    }
}

}  // namespace game
