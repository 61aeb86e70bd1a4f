/*
 * Tests how the game's remote configuration is read, in two layers. ZarnKitGameConfig holds
 * built-in defaults and ReadJson lays a JSON document over them, which the plain tests check
 * without a fixture. ZarnKitConfigWrapper takes the game_config object from the booted kit, parses
 * it once and hands out the same pointer again. With no kit, no such object or malformed text it
 * logs an error and gives the defaults, so the values checked in the first two tests are also what
 * the game runs on then.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <unordered_set>

#include "game/records/game_config.h"
#include "game/records/zarn_kit_config_wrapper.h"
#include "game/state/state_fixture.h"

namespace {

using game::RewardRemoteConfig;
using game::ZarnKitGameConfig;

// Json::parse throws on malformed text, so documents given here must be valid JSON; the malformed
// case goes through the wrapper instead.
ZarnKitGameConfig Read(const std::string& json) {
    return engine::ReadJson<ZarnKitGameConfig>(engine::Json::parse(json), "game_config");
}

TEST(GameConfigTest, DefaultsKeepEveryThresholdFeatureOff) {
    const ZarnKitGameConfig config;
    EXPECT_EQ(config.maxLives, 5);
    EXPECT_EQ(config.lobbyUnlockedFromLevel, 14);
    EXPECT_EQ(config.winstreakRocketCounts, (std::vector<int>{2, 4, 4}));
    EXPECT_EQ(config.dynamicComplexityToleranceRates, (std::vector<float>{1.0f, 0.75f, 0.2f, -1.0f}));
    EXPECT_FLOAT_EQ(config.rocketOnStartChanceDefault, 0.07f);
    EXPECT_FALSE(config.enableInterstitials);
    // The start level is 0 and so holds nothing back; for interstitials it is the flag above that
    // is off by default.
    EXPECT_EQ(config.adsConfig.interstitialStartLevel, 0);
    EXPECT_EQ(config.adsConfig.adBreakStartLevel, ZarnKitGameConfig::VeryBigLevel);
    EXPECT_EQ(config.failOffer, RewardRemoteConfig(0, 1, 1));
    EXPECT_EQ(config.conversionOfferContent, RewardRemoteConfig(12000, 10, 10));
    EXPECT_TRUE(config.levelsConfig.levels.empty());
    EXPECT_TRUE(config.day3Events.empty());
    // These features open at a level, so a threshold this high keeps them shut until a
    // configuration lowers it. A new threshold of this kind belongs in the list.
    for (const int threshold :
         {config.skillsFromLevel, config.raceEventUnlockLevel, config.leaderboardFromLevel,
          config.chainOfferFromLevel, config.battlePassFromLevel, config.lavaEventUnlockLevel,
          config.collectibleEventUnlockLevel, config.wheelOfFortuneFromLevel, config.challengeEventFromLevel,
          config.hammerUnlockLevel, config.shuffleUnlockLevel, config.holeBoosterFromLevel,
          config.enableLivesFromLevelIndex, config.showConversionOfferAfterLevel,
          config.noAdsForceStartLevel}) {
        EXPECT_EQ(threshold, 9999999);
    }
}

TEST(GameConfigTest, SectionsCarryTheShippedContents) {
    const ZarnKitGameConfig config;

    ASSERT_EQ(config.raceEventConfig.stages.size(), 10u);
    EXPECT_EQ(config.raceEventConfig.stages[9].wins, 20);
    EXPECT_EQ(config.raceEventConfig.stages[9].rewards.tokens, 3);
    // An index outside the ten stages is clamped: -1 gives the first stage and 99 the last, whose
    // 20 wins match stage 9 above. With no stages at all a default record comes back, with 0 wins.
    EXPECT_EQ(config.raceEventConfig.GetRaceConfig(-1).wins, 5);
    EXPECT_EQ(config.raceEventConfig.GetRaceConfig(99).wins, 20);
    EXPECT_EQ(game::RaceEventConfig{.stages = {}}.GetRaceConfig(3).wins, 0);

    ASSERT_EQ(config.hardShop.coins.size(), 5u);
    EXPECT_EQ(config.hardShop.coins[2].productId, "CoinsTier4");
    EXPECT_EQ(config.hardShop.coins[4].salePercents, 50);
    EXPECT_EQ(config.hardShop.bigOffer, RewardRemoteConfig(75000, 70, 60));

    ASSERT_EQ(config.chainOffer.variants.size(), 3u);
    for (const auto& variant : config.chainOffer.variants) {
        ASSERT_EQ(variant.blocks.size(), 8u);
        // The result is the position of the block that sells the product, or -1 for a product
        // found in no block.
        EXPECT_EQ(variant.GetInAppIndex("ChainOffer1"), 2);
        EXPECT_EQ(variant.GetInAppIndex("ChainOffer2"), 5);
        EXPECT_EQ(variant.GetInAppIndex("NoSuchProduct"), -1);
    }
    EXPECT_EQ(config.chainOffer.variants[1].blocks[5].reward, RewardRemoteConfig(1600, 3, 2));

    ASSERT_EQ(config.battlePass.seasons.size(), 1u);
    const auto& season = config.battlePass.seasons[0];
    EXPECT_EQ(season.stages.size(), 16u);
    EXPECT_EQ(season.stages[3].paidReward.livesSeconds, 900);
    EXPECT_EQ(season.StartTime(), engine::DateTime(2024, 5, 1, 12, 0, 0));
    // The season text carries no zone, so the parsed time claims to be neither UTC nor local.
    EXPECT_EQ(season.StartTime()->Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(season.EndTime(), engine::DateTime(2024, 6, 1, 23, 59, 0));
    EXPECT_EQ(config.battlePass.dailyReward.wheelSpins, 1);

    // The section is optional so that a configuration can remove it, but the defaults do fill it
    // in.
    ASSERT_TRUE(config.lavaEvent.has_value());
    EXPECT_EQ(config.lavaEvent->chains5.size(), 6u);
    ASSERT_EQ(config.lavaEvent->chains7.size(), 8u);
    EXPECT_EQ(config.lavaEvent->chains7[4].rewards[1], RewardRemoteConfig(600, 3, 1));
    EXPECT_EQ(config.lavaEvent->chains7[0].rewardLevels, (std::vector<int>{5, 7}));

    ASSERT_TRUE(config.collectibleEvent.has_value());
    EXPECT_EQ(config.collectibleEvent->stages.size(), 12u);
    EXPECT_EQ(config.collectibleEvent->infStages.size(), 17u);

    ASSERT_TRUE(config.wheelOfFortune.has_value());
    const auto& sectors = config.wheelOfFortune->sectors;
    // Adds up the balls of all sectors, so moving a ball from one sector to another passes here,
    // while a changed total fails.
    EXPECT_EQ(
        std::accumulate(sectors.begin(), sectors.end(), 0, [](int n, const auto& s) { return n + s.balls; }),
        11);
    EXPECT_EQ(sectors[6].rarity, game::Rarity::Epic);

    const auto& challenge = config.challengeEventConfig;
    ASSERT_EQ(challenge.levels.size(), 12u);
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the 1 would become part of the escape.
    EXPECT_EQ(challenge.levels[8],
              "Clearing Levels/Level \xD0\xA1"
              "1")
        << "Cyrillic ES, not a Latin C";
    EXPECT_EQ(challenge.levelsInf.size(), 12u);
    EXPECT_EQ(challenge.rewardsInf.size(), 8u);
    EXPECT_EQ(config.leaderboard.rewardsWeekly.at(0).silver.coins, 50);
}

TEST(GameConfigTest, APartialDocumentIsLaidOverTheDefaults) {
    const auto config = Read(R"({
        "maxLives": 7,
        "hardShop": {"freeCoinsAmount": 250},
        "chainOffer": {"variants": [{"blocks": [{"inAppId": "X"}, {"reward": {"coins": 5}}]}]},
        "winstreakRocketCounts": [1],
        "raceEventConfig": {"eventStart": {"hours": 6}},
        "day3Events": [{"type": "day3_level_count", "value": 20, "eventKey": "abc"}]
    })");
    EXPECT_EQ(config.maxLives, 7);
    EXPECT_EQ(config.liveReplenishDurationSeconds, 1800);
    EXPECT_EQ(config.hardShop.freeCoinsAmount, 250);
    EXPECT_EQ(config.hardShop.coins.size(), 5u) << "a section is read over its defaults";
    EXPECT_EQ(config.hardShop.smallOffer, RewardRemoteConfig(13000, 15, 13));
    // The three default variants are gone; the new one is not merged into them by position.
    ASSERT_EQ(config.chainOffer.variants.size(), 1u) << "an array replaces its default whole";
    ASSERT_EQ(config.chainOffer.variants[0].blocks.size(), 2u);
    // The first block names a product but no reward, so it gets the empty reward and takes nothing
    // from the default block at the same position.
    EXPECT_EQ(config.chainOffer.variants[0].blocks[0].reward, RewardRemoteConfig::Empty())
        << "elements start from their own record";
    EXPECT_EQ(config.chainOffer.variants[0].blocks[1].inAppId, "");
    // Outside the replaced array, the rest of chainOffer keeps its defaults.
    EXPECT_EQ(config.chainOffer.timerMinutes, 1440);
    // {2, 4, 4} becomes {1}, not {1, 4, 4}.
    EXPECT_EQ(config.winstreakRocketCounts, std::vector<int>{1});
    // Objects merge at depth too: eventStart lies two levels down, and setting its hours alone
    // leaves dayOfWeek at 4.
    EXPECT_EQ(config.raceEventConfig.eventStart.dayOfWeek, 4);
    EXPECT_EQ(config.raceEventConfig.eventStart.hours, 6);
    ASSERT_EQ(config.day3Events.size(), 1u);
    EXPECT_EQ(config.day3Events[0].eventKey, "abc");
}

TEST(GameConfigTest, ANullSectionSwitchesItsFeatureOff) {
    // A null clears the optional, whereas an absent key would leave the default section in place.
    // An object is read over that section, so itemsPerLevel becomes 3 while the 12 stages stay.
    const auto config =
        Read(R"({"lavaEvent": null, "wheelOfFortune": null, "collectibleEvent": {"itemsPerLevel": 3}})");
    EXPECT_FALSE(config.lavaEvent.has_value());
    EXPECT_FALSE(config.wheelOfFortune.has_value());
    ASSERT_TRUE(config.collectibleEvent.has_value());
    EXPECT_EQ(config.collectibleEvent->itemsPerLevel, 3);
    EXPECT_EQ(config.collectibleEvent->stages.size(), 12u);
}

TEST(GameConfigTest, SeasonTimesAcceptOnlyTheSortableForm) {
    // In turn: a space in place of the T, a one-digit month, 30 February, hour 25, an empty text
    // and a trailing zone mark. Form and calendar are both checked, so 29 February passes below
    // because 2024 is a leap year.
    for (const char* bad : {"2024-05-01 12:00:00", "2024-5-01T12:00:00", "2024-02-30T12:00:00",
                            "2024-05-01T25:00:00", "", "2024-05-01T12:00:00Z"}) {
        EXPECT_FALSE(game::ParseSortableDateTime(bad).has_value()) << bad;
    }
    EXPECT_EQ(game::ParseSortableDateTime("2024-02-29T23:59:59"), engine::DateTime(2024, 2, 29, 23, 59, 59));
}

class ConfigWrapperTest : public test::StateTest {};

TEST_F(ConfigWrapperTest, WithoutARunningKitTheDefaultsStandInWithOneError) {
    // No boot comes before this. The fallback is kept after the first call, so the second returns
    // the same pointer and adds no second error to the log.
    const auto first = game::ZarnKitConfigWrapper::GameConfig();
    const auto second = game::ZarnKitConfigWrapper::GameConfig();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->maxLives, 5);
    EXPECT_EQ(
        CountLogged(engine::LogType::Error, "Game config unavailable (the service kit is not initialized)"),
        1);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(game::ZarnKitConfigWrapper::IsDebugDevice());
    EXPECT_EQ(game::ZarnKitConfigWrapper::Version(), "");
}

TEST_F(ConfigWrapperTest, AKitWithoutAGameObjectFallsBackToo) {
    // Boots the kit with a configuration that lacks game_config. Version() does not depend on that
    // object: it gives the application version here, but is empty before a boot.
    BootWith(std::nullopt);
    EXPECT_EQ(game::ZarnKitConfigWrapper::GameConfig()->lobbyUnlockedFromLevel, 14);
    EXPECT_TRUE(Logged(engine::LogType::Error, "remote configuration has no game_config object"));
    EXPECT_EQ(game::ZarnKitConfigWrapper::Version(), engine::Application::version());
}

TEST_F(ConfigWrapperTest, TheRemoteObjectIsParsedOnceAndBadValuesKeepTheirDefaults) {
    // A text cannot fill a number, so maxLives keeps 5 and is logged, while the valid field beside
    // it is still read. The equal pointers at the end show that nothing is parsed twice.
    BootWith(R"({"maxLives": "many", "lobbyUnlockedFromLevel": 3})");
    const auto config = game::ZarnKitConfigWrapper::GameConfig();
    EXPECT_EQ(config->maxLives, 5);
    EXPECT_EQ(config->lobbyUnlockedFromLevel, 3);
    EXPECT_TRUE(Logged(engine::LogType::Error, "maxLives"));
    EXPECT_EQ(game::ZarnKitConfigWrapper::GameConfig(), config);
}

TEST_F(ConfigWrapperTest, MalformedTextGivesTheDefaultsWithAnError) {
    // Unlike Read above, the wrapper turns a parse failure into a logged error, so a caller of
    // GameConfig() still gets a usable object.
    BootWith("{not json");
    EXPECT_EQ(game::ZarnKitConfigWrapper::GameConfig()->maxLives, 5);
    EXPECT_TRUE(Logged(engine::LogType::Error, "game_config"));
}

}  // namespace
