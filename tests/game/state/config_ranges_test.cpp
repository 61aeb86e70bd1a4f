/*
 * Feeds the remote game config with extreme values and checks that each one is either clamped or
 * switches its feature off, with a single logged error for the whole section. Each case relaunches
 * the game with its JSON, reads the config so that the range check runs, counts the errors and
 * then asks the game state whether it behaves. Two more tests fix the length of such a report and
 * show that the shipped config and the built-in defaults pass through the check unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/files.h"
#include "game/events/lava_event_util.h"
#include "game/meta/meta_fixture.h"
#include "game/state/config_ranges.h"
#include "game/state/game_data.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/core/data_service.h"

namespace {

using game::GameData;
using game::ZarnKitGameConfig;
namespace limits = game::config_ranges;

// Reading the config is also what makes its errors appear in the log, so tests call this before
// they count them, even when they ignore the result.
std::shared_ptr<const ZarnKitGameConfig> Config() {
    return game::ZarnKitConfigWrapper::GameConfig();
}

// `count` copies of `entry`, as a JSON array.
std::string Repeated(const std::string& entry, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        list += (i > 0 ? "," : "") + entry;
    }
    return list + "]";
}

// Locked although open to every level at this hour of its window.
bool RaceLocked() {
    return GameData::Inst().RaceData().GetState() == game::RaceEventState::Locked;
}

class ConfigRangesTest : public test::MetaTest {
  protected:
    // A Saturday at noon, inside the race's default window and inside the seasons of the battle
    // pass cases below.
    ConfigRangesTest() { clock_->Set(engine::DateTime(2024, 6, 8, 12, 0, 0, engine::DateTimeKind::Local)); }
};

TEST_F(ConfigRangesTest, HostileValuesClampOrSwitchTheirFeatureOffWithOneErrorForTheSection) {
    struct Case {
        std::string gameObject;
        const char* section;
        const char* error;  // a part of the section's one error
        // Run after the relaunch, against the game state built from the case's config.
        std::function<bool()> holds;
    };
    const Case cases[] = {
        {R"({"raceEventUnlockLevel": 0, "raceEventConfig": {"eventStart": {"dayOfWeek": 2147483647}}})",
         "raceEventConfig", "eventStart.dayOfWeek 2147483647 is outside 0..6; the race stays locked",
         [] { return RaceLocked(); }},
        {R"({"raceEventUnlockLevel": 0, "raceEventConfig": {"eventEnd": {"dayOfWeek": 6, "hours": -2147483648}}})",
         "raceEventConfig", "eventEnd.hours -2147483648 is outside 0..24", [] { return RaceLocked(); }},
        {R"({"raceEventUnlockLevel": 0, "raceEventConfig": {"stages": [{"wins": 2147483647, "difficultyMultiplier": 1e30}],
             "bots": {"levelsPerMinute": 3e38, "loseChance": -1}}})",
         "raceEventConfig", "stages[0].wins 2147483647 is outside 1..1000, 1000 is used",
         [] {
             // Out-of-range numbers in the stages and bots are clamped and the race stays
             // playable, unlike the bad window times above, which lock it. The stage is started
             // and updated first, so the clamped speed is really used; 1e30 ends at MaxMultiplier
             // and a lose chance of -1 at 0.
             auto& race = GameData::Inst().RaceData();
             race.StartRaceStage();
             race.UpdateRaceState();  // the rivals' levels are a bounded loop
             return race.GetState() == game::RaceEventState::InProgress &&
                    race.RaceConfig().difficultyMultiplier == limits::MaxMultiplier &&
                    race.Config().bots.levelsPerMinute == limits::MaxRaceLevelsPerMinute &&
                    race.Config().bots.loseChance == 0;
         }},
        {R"({"lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 2147483647, "cooldownMinutes": -1,
             "chains5": [{"rewardLevels": [2147483647], "rewards": [{"coins": 2147483647}]}], "chains7": []}})",
         "lavaEvent", "durationMinutes 2147483647 is outside 0..525600, 525600 is used",
         [] {
             // The section is copied out, so it does not depend on the temporary pointer that
             // Config returns. The longest duration, 525600 minutes, is 365 days; the cooldown of
             // -1 becomes 0, and the event is still available.
             const auto lava = *Config()->lavaEvent;
             return game::LavaEventUtil::GetState() == game::LavaEventState::Available &&
                    lava.cooldownMinutes == 0 && lava.chains5[0].rewardLevels[0] == limits::MaxLavaStep &&
                    lava.chains5[0].rewards[0].coins == limits::MaxCoins;
         }},
        {R"({"collectibleEventUnlockLevel": 1, "collectibleEvent": {"itemsPerLevel": 2147483647,
             "stages": [], "infStages": [{"items": 2147483647, "reward": {"coins": -5}}]}})",
         "collectibleEvent", "itemsPerLevel 2147483647 is outside 0..100, 100 is used",
         [] {
             // Clamping keeps the event open, with the huge item count lowered and the reward of
             // -5 coins raised to 0. The case after this one differs: an endless stage that needs
             // no items is not repaired, and the event stays locked.
             const auto event = *Config()->collectibleEvent;
             return GameData::Inst().GetCollectibleEventData().IsUnlocked() &&
                    event.infStages[0].items == limits::MaxCollectibleItems &&
                    event.infStages[0].reward.coins == 0;
         }},
        {R"({"collectibleEventUnlockLevel": 1, "collectibleEvent": {"infStages": [{"items": -2147483648}]}})",
         "collectibleEvent", "infStages[0]: it needs no items; the collectible event stays off",
         [] { return !GameData::Inst().GetCollectibleEventData().IsUnlocked(); }},
        {R"({"wheelOfFortuneFromLevel": 1, "wheelOfFortune": {"freeSpinsCount": -3, "refillCooldownMinutes": 2147483647,
             "sectors": [{"chance": 2147483647, "balls": 2147483647, "minSpins": -1, "rarity": 99}]}})",
         "wheelOfFortune", "sectors[0].balls 2147483647 is outside 0..10, 10 is used",
         [] {
             // There is one sector, so the total equals its own clamped balls, 10. The unknown
             // rarity 99 ends as Epic, and -3 free spins leave no tokens.
             const auto& wheel = GameData::Inst().GetWheelOfFortuneData();
             const auto& sector = *wheel.Sector(0);
             return wheel.IsUnlocked() && wheel.GetTotalBallsCount() == limits::MaxBallsPerSector &&
                    sector.rarity == game::Rarity::Epic && sector.chance == limits::MaxSectorChance &&
                    wheel.SpinTokensCount() == 0 &&
                    Config()->wheelOfFortune->refillCooldownMinutes == limits::MaxMinutes;
         }},
        {R"({"challengeEventFromLevel": 1, "challengeEventConfig": {"levelsForToken": 2147483647,
             "rewardsInf": [{"tokens": 2147483647}]}})",
         "challengeEventConfig", "levelsForToken 2147483647 is outside 0..1000, 1000 is used",
         [] {
             // Only endless rewards are given, so a level as high as 100 is answered from them and
             // shows their clamped token count.
             auto& challenge = GameData::Inst().GetChallengeEventData();
             return challenge.IsUnlocked() && challenge.GetLevelReward(100).tokens == limits::MaxItems;
         }},
        {R"({"challengeEventFromLevel": 1, "challengeEventConfig": {"levelsInf": []}})",
         "challengeEventConfig", "it has no endless levels or rewards; the challenge ladder stays off",
         [] { return !GameData::Inst().GetChallengeEventData().IsUnlocked(); }},
        {R"({"battlePassFromLevel": 1, "battlePass": {"seasons": [
             {"id": 3, "startTime": "0001-01-01T00:00:00", "endTime": "9999-12-31T23:59:59", "stages": [{"levels": 1}]},
             {"id": 4, "startTime": "2024-06-01T00:00:00", "endTime": "2031-06-01T00:00:00", "stages": [{"levels": 1}]}]}})",
         "battlePass", "seasons[0]: startTime \"0001-01-01T00:00:00\" is outside the years 2000..2199",
         [] {
             // Both seasons are dropped, not clamped. The second one spans the test's date of 8
             // June 2024, so it would be the current season had it been kept.
             return Config()->battlePass.seasons.empty() &&
                    !GameData::Inst().GetBattlePassData().CurrentSeason();
         }},
        {R"({"battlePass": {"dailyReward": {"livesSeconds": 2147483647}, "seasons": [
             {"id": 5, "startTime": "2024-06-01T00:00:00", "endTime": "2024-06-30T00:00:00",
              "stages": [{"levels": 2147483647, "paidReward": {"wheelSpins": -1}}]}]}})",
         "battlePass", "dailyReward.livesSeconds 2147483647 is outside 0..2592000, 2592000 is used",
         [] {
             // Here the season's dates are accepted, so the season stays and only its numbers are
             // clamped. The daily reward's limit of 2592000 seconds is 30 days.
             const auto pass = Config()->battlePass;
             return pass.seasons.size() == 1 &&
                    pass.seasons[0].stages[0].levels == limits::MaxSeasonStageLevels;
         }},
        {R"({"levelCompletionReward": 2147483647, "failOffer": {"coins": 2147483647, "hammers": -1},
             "conversionOfferContent": {"shuffles": 2147483647}, "notificationHoursDelay": 2147483647,
             "conversionOfferDurationHours": -1, "liveReplenishDurationSeconds": 0, "maxLives": -5,
             "lobbyUnlockedFromLevel": 2147483647, "winRouletteLevelInterval": -2147483648,
             "winstreakRocketCounts": [2147483647], "reviveCostMultiplier": 3e38})",
         "game_config", "levelCompletionReward 2147483647 is outside 0..1000000, 1000000 is used",
         [] {
             // The lower limit differs by field: most negative values become 0, but the replenish
             // time and the number of lives stop at 1, and the roulette interval stops at -1. A
             // lobby level that is too high becomes VeryBigLevel.
             const ZarnKitGameConfig& c = *Config();
             return c.failOffer == game::RewardRemoteConfig(limits::MaxCoins, 0, 1) &&
                    c.conversionOfferContent.shuffles == limits::MaxItems &&
                    c.notificationHoursDelay == limits::MaxHours && c.conversionOfferDurationHours == 0 &&
                    c.liveReplenishDurationSeconds == 1 && c.maxLives == 1 &&
                    c.lobbyUnlockedFromLevel == ZarnKitGameConfig::VeryBigLevel &&
                    c.winRouletteLevelInterval == -1 &&
                    c.winstreakRocketCounts[0] == limits::MaxStreakRockets &&
                    c.reviveCostMultiplier == limits::MaxMultiplier;
         }},
        {R"({"chainOffer": {"timerMinutes": 2147483647, "variants": [{"blocks": )" +
             Repeated(R"({"reward": {"coins": 5}})", 30) + "}]}}",
         "chainOffer", "variants[0].blocks has 30 entries, the first 20 are used",
         [] {
             // Lists that are too long keep their first entries: of 30 blocks, 20 remain.
             const auto offer = Config()->chainOffer;
             return offer.timerMinutes == limits::MaxMinutes && offer.variants[0].blocks.size() == 20;
         }},
        {R"({"hardShop": {"coins": )" + Repeated(R"({"coins": -1, "productId": "CoinsTier1"})", 1000) + "}}",
         "hardShop", "coins has 1000 entries, the first 20 are used; coins[0].coins -1 is outside",
         [] { return Config()->hardShop.coins.size() == limits::MaxShopItems; }},
    };
    for (const Case& c : cases) {
        // The counts below expect exactly one error for each case, so every relaunch has to start
        // with a clean log.
        RelaunchWith(c.gameObject);
        (void)Config();
        // The three counts work together: one config error in all, that one names the expected
        // section, and it contains the expected note. A case with several bad values, such as the
        // lava event's, must still log once.
        EXPECT_EQ(CountLogged(engine::LogType::Error, "Remote config "), 1) << c.gameObject;
        EXPECT_EQ(CountLogged(engine::LogType::Error, std::string("Remote config ") + c.section + ": "), 1)
            << c.gameObject;
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.error), 1) << c.gameObject;
        // Checked last, because some of these functions change the game state, as the race case
        // does by starting a stage.
        EXPECT_TRUE(c.holds()) << c.gameObject;
    }
}

TEST_F(ConfigRangesTest, AReportSpellsOutTheFirstNotesAndCountsTheRest) {
    // The note about the shortened list comes first, followed by coins[0] to coins[6], which makes
    // eight. That is why the text ends with coins[6]; coins[7] to coins[19] are the thirteen left
    // over.
    RelaunchWith(R"({"hardShop": {"coins": )" + Repeated(R"({"coins": -1})", 1000) + "}}");
    (void)Config();
    // The cap and twenty clamped packs: eight spelled out, thirteen counted.
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "coins[6].coins -1 is outside 0..1000000, 0 is used; and 13 more"),
              1);
}

TEST_F(ConfigRangesTest, TheShippedConfigAndTheDefaultsAreInRangeAsTheyAre) {
    const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) +
                                             "/GameConfig_blomp-vevor_" BLOMP_VERSION ".json");
    ASSERT_TRUE(text);
    // Only the game_config section is taken, written back to text so that both readers below get
    // the same input.
    const std::string game = engine::Json::parse(*text)["game_config"].dump();
    // This reader applies the range check and the next one does not, so equal JSON afterwards
    // means the check changed nothing in the shipped config.
    const auto checked = kit::ReadCustomConfig<ZarnKitGameConfig>(game);
    const auto unchecked = engine::ParseJson<ZarnKitGameConfig>(game, "game_config");
    ASSERT_TRUE(unchecked);
    EXPECT_EQ(engine::WriteJson(checked), engine::WriteJson(*unchecked));
    ZarnKitGameConfig defaults;
    // The same comparison for the defaults: one object is checked, the other is fresh. A default
    // outside its own range would be clamped here and make the two texts differ.
    defaults.CheckRanges();
    EXPECT_EQ(engine::WriteJson(defaults), engine::WriteJson(ZarnKitGameConfig{}));
    // Covers the reads above as well: a note about any shipped value would have been logged by
    // now.
    EXPECT_FALSE(Logged(engine::LogType::Error, "Remote config"));
}

}  // namespace
