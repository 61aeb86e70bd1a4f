#include <gtest/gtest.h>

#include "engine/key_value_store.h"
#include "service_kit/core/config/config_check.h"
#include "service_kit/core/data_service.h"
#include "service_kit/core/ua_service.h"
#include "service_kit/publisher/quendo_remote_config.h"
#include "support/kit_fixture.h"

namespace {

using kit::DataService;

class DataServiceTest : public test::KitTest {};

TEST_F(DataServiceTest, FirstLaunchThenSecondAgainstOneStore) {
    {
        DataService data;
        EXPECT_TRUE(data.IsFirstGameStart());
        EXPECT_EQ(data.InitialConfigVersion(), "");
        EXPECT_EQ(data.SessionSerialNumber(), 1);
        EXPECT_TRUE(engine().prefs().HasKey("game.initial_version"));
    }
    Relaunch();
    kit::QuendoState::Instance().SetRemoteConfig(nullptr, std::nullopt, "v2");
    DataService data;
    EXPECT_FALSE(data.IsFirstGameStart());
    EXPECT_EQ(data.InitialConfigVersion(), "");
    EXPECT_EQ(data.CurrentConfigVersion(), "v2");
    EXPECT_EQ(data.SessionSerialNumber(), 2);
    EXPECT_EQ(data.GenerateNextSessionSerialNumber(), 3);
    EXPECT_EQ(data.SessionSerialNumber(), 3);
}

TEST_F(DataServiceTest, SerialNumberStopsAtTheIntegerLimit) {
    engine().prefs().SetInt("game.session_number", 2147483647);
    DataService data;
    EXPECT_EQ(data.SessionSerialNumber(), 2147483647);
    EXPECT_EQ(data.GenerateNextSessionSerialNumber(), 2147483647);
}

struct GameRecord : kit::ZarnKitConfig {
    int lobbyUnlockedFromLevel = 14;
    std::vector<int> list{1, 2, 3};

    // At most two entries, each 0 to 10.
    void CheckRanges() override {
        kit::ConfigCheck check("list");
        check.EachClamped(list, 2, 0, 10, "list");
        check.Report("");
    }
};
BLOMP_JSON_RECORD(GameRecord, lobbyUnlockedFromLevel, list);

TEST_F(DataServiceTest, CustomConfigIsParsedOncePerTypeAndOnlyWhenTextExists) {
    DataService data;
    EXPECT_EQ(data.GetCustomConfig<GameRecord>(), nullptr) << "no game object yet: nothing cached";
    kit::QuendoState::Instance().SetRemoteConfig(nullptr, R"({"list": [9], "unknown": true})", "v1");
    const auto first = data.GetCustomConfig<GameRecord>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lobbyUnlockedFromLevel, 14);
    EXPECT_EQ(first->list, std::vector<int>{9});
    kit::QuendoState::Instance().SetRemoteConfig(nullptr, R"({"lobbyUnlockedFromLevel": 3})", "v2");
    EXPECT_EQ(data.GetCustomConfig<GameRecord>(), first) << "the first parse stays in force";
}

TEST_F(DataServiceTest, ACustomConfigIsRangeCheckedBeforeAnyoneReadsIt) {
    DataService data;
    kit::QuendoState::Instance().SetRemoteConfig(nullptr, R"({"list": [-4, 99, 5]})", "v1");
    EXPECT_EQ(data.GetCustomConfig<GameRecord>()->list, (std::vector<int>{0, 10}));
    EXPECT_TRUE(
        Logged(engine::LogType::Error,
               "Remote config list: list has 3 entries, the first 2 are used; list[0] -4 is outside 0..10, "
               "0 is used; list[1] 99 is outside 0..10, 10 is used"));
}

TEST_F(DataServiceTest, SectionsFollowTheConfigInForce) {
    DataService data;
    EXPECT_EQ(data.GetSessionTracking().minimalGapBetweenSessions, 120);
    auto config = std::make_shared<kit::RemoteGameConfig>();
    config->sessionTracking.minimalGapBetweenSessions = 30;
    kit::QuendoState::Instance().SetRemoteConfig(config, std::nullopt, "v3");
    EXPECT_EQ(data.GetSessionTracking().minimalGapBetweenSessions, 30);
}

TEST_F(DataServiceTest, TheKitsOwnSectionsAreRangeCheckedWhenADocumentIsApplied) {
    std::string events;
    for (int i = 0; i < 150; ++i) {
        events += std::string(i == 0 ? "" : ",") + R"({"type": "level", "value": -5, "eventKey": "k"})";
    }
    const std::string document = R"({"game_config": {
        "adConfig": {"skipAfterAppStart": -1, "skipAfterAnyRewarded": 2147483647,
                     "appHarbr": {"limitFullscreenAdsInSeconds": -30}},
        "sessionTracking": {"minimalGapBetweenSessions": -2147483648},
        "anrWatchdog": {"timeout": 999999999},
        "exceptionTracking": {"timeout": -7, "logLevels": [0, 9, -1, 4, 4, 4, 4]},
        "cpaEvents": [)" + events +
                                 R"(]}})";
    ASSERT_TRUE(kit::QuendoRemoteConfig::ApplyDocument(document, false, "game", "1"));
    DataService data;
    const auto config = data.GameConfig();
    EXPECT_EQ(config->adConfig.skipAfterAppStart, 0);
    EXPECT_EQ(config->adConfig.skipAfterAnyRewarded, 86'400);
    EXPECT_EQ(config->adConfig.skipAfterAnyInterstitial, 35) << "a value in range is kept";
    EXPECT_EQ(config->adConfig.appHarbr.limitFullscreenAdsInSeconds, 0);
    EXPECT_EQ(data.GetSessionTracking().minimalGapBetweenSessions, 0);
    EXPECT_EQ(data.GetAnrWatchdogConfig().timeout, 86'400);
    EXPECT_EQ(config->exceptionTracking.timeout, 0);
    EXPECT_EQ(config->exceptionTracking.logLevels, (std::vector<int>{0, 4, 0, 4, 4}));
    ASSERT_EQ(data.CpaEvents().size(), 100u);
    EXPECT_EQ(data.CpaEvents()[99].value, 0);
    EXPECT_TRUE(Logged(engine::LogType::Error,
                       "Remote config adConfig: skipAfterAppStart -1 is outside 0..86400, 0 is used; "
                       "skipAfterAnyRewarded 2147483647 is outside 0..86400, 86400 is used; "
                       "appHarbr.limitFullscreenAdsInSeconds -30 is outside 0..86400, 0 is used"));
}

TEST(UAServiceTest, CampaignClassification) {
    using kit::CampaignType;
    const std::vector<std::pair<std::optional<std::string>, CampaignType>> cases = {
        {std::nullopt, CampaignType::Organic},      {"", CampaignType::Organic},
        {"summer_cpi_de", CampaignType::CPI_CPM},   {"X_CPM_Y", CampaignType::CPI_CPM},
        {"CPI_starts_here", CampaignType::Unknown}, {"a_AD_ROAS_b", CampaignType::AD_ROAS},
        {"a_IAP_b_CPA_c", CampaignType::IAP},       {"a_BLD_ROAS_b", CampaignType::BLENDED},
        {"a_cpe_b", CampaignType::CPA_CPE},         {"plain", CampaignType::Unknown},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(kit::UAService::Classify(name), expected) << name.value_or("<none>");
    }
}

TEST(RemoteGameConfigTest, EmptyDocumentGivesDefaultsAndPartialSectionsAreLaidOver) {
    const auto empty = engine::ReadJson<kit::RemoteGameConfig>(engine::Json::object(), "game_config");
    EXPECT_FALSE(empty.exceptionTracking.enabled);
    EXPECT_EQ(empty.exceptionTracking.logLevels, (std::vector<int>{0, 1, 4}));
    EXPECT_FALSE(empty.anrWatchdog.enabled);
    EXPECT_EQ(empty.anrWatchdog.timeout, 9999);
    EXPECT_EQ(empty.adConfig.skipAfterAnyRewarded, 45);
    EXPECT_TRUE(empty.cmp.enabled);

    const auto partial =
        engine::ReadJson<kit::RemoteGameConfig>(engine::Json::parse(R"({"anrWatchdog": {"enabled": true},
                                "adConfig": {"adSlots": {"bannerEnabled": false}},
                                "exceptionTracking": {"logLevels": [4]},
                                "iapProducts": [{"key": "coins_1", "price": "0.99"}]})"),
                                                "game_config");
    EXPECT_TRUE(partial.anrWatchdog.enabled);
    EXPECT_EQ(partial.anrWatchdog.timeout, 9999);
    EXPECT_FALSE(partial.adConfig.adSlots.bannerEnabled);
    EXPECT_TRUE(partial.adConfig.adSlots.interEnabled);
    EXPECT_TRUE(partial.adConfig.adSlots.rewardEnabled);
    EXPECT_TRUE(partial.adConfig.adSlots.mrecEnabled);
    EXPECT_FALSE(partial.adConfig.adSlots.amazonVideoInterstitialEnabled);
    EXPECT_EQ(partial.adConfig.skipAfterAppStart, 30);
    EXPECT_EQ(partial.exceptionTracking.logLevels, std::vector<int>{4});
    ASSERT_EQ(partial.iapProducts.size(), 1u);
    EXPECT_EQ(partial.iapProducts[0].ToString(), "IAP Product (coins_1    0.99)");
    EXPECT_EQ(kit::IapProduct{}.ToString(), "IAP Product (    )");
}

}  // namespace
