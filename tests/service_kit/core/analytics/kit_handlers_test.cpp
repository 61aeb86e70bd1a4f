/*
 * Tracks kit events through a started analytics service and checks what arrives at Firebase, the
 * publisher plugin, Adjust and the logger output. KitHandlersTest sends single events and reads
 * the recorded calls back by event name. AttributionTest goes the other way: a change reported by
 * Adjust travels through a worker and the main thread to the publisher and Firebase. Those tests
 * therefore wait for Adjust to be idle and then step a frame before they look at the publisher's
 * fields.
 */
#include <gtest/gtest.h>

#include "service_kit/publisher/quendo.h"

#include <fstream>

#include "analytics_fixture.h"
#include "engine/player_prefs.h"
#include "service_kit/analytics/adjust_attribution.h"
#include "service_kit/base/quendo_state.h"

namespace {

using analytics_test::AnalyticsTest;

class KitHandlersTest : public AnalyticsTest {
  protected:
    // Returns the same service the kit was started with, so a test can track events on it
    // directly.
    std::shared_ptr<kit::AnalyticsService> Booted() {
        auto service = MakeService();
        BootWith(service);
        return service;
    }
    // A filled-in ad record; its revenue of 0.25 and its placement "after_level" come back in the
    // checks of the revenue test.
    static kit::MaxSdkAdInfo Ad() {
        kit::MaxSdkAdInfo ad;
        ad.adUnitId = "unit-1";
        ad.adFormat = "INTER";
        ad.networkName = "net";
        ad.networkPlacement = "np";
        ad.placement = "after_level";
        ad.creativeId = "c1";
        ad.revenue = 0.25;
        ad.waterfallInfo = {"wf", "wf-test", 3, 120};
        return ad;
    }
};

TEST_F(KitHandlersTest, GameStartSendsItsSessionToFirebaseAndThePublisher) {
    auto service = Booted();
    service->TrackEvent(kit::GameStartEvent(3));
    const auto events = FirebaseEvents("game_start");
    ASSERT_FALSE(events.empty());
    // The seven context parameters come first, in the order in which WithContext adds them, and
    // the event's own two follow. The last game_start is the one examined, so an earlier one does
    // not disturb the check.
    EXPECT_EQ(ParamNames(events.back()),
              (std::vector<std::string>{"initial_config_version", "current_config_version", "main_level_num",
                                        "session_event_id", "session_id", "adjust_id", "ua_campaign_type",
                                        "time_since_start", "zarnkit_version"}));
    EXPECT_EQ(Param(events.back(), "session_id"), 3);
    EXPECT_EQ(Param(events.back(), "adjust_id"), platform::Current().adjust->Adid());
    EXPECT_FALSE(platform::Current().adjust->Adid().empty());
    const auto published = PublisherEvents("game_start");
    ASSERT_FALSE(published.empty());
    // ordered_json keeps the keys in the order of the text, so begin() is the first key that was
    // sent; a plain json object would sort them.
    const auto context = nlohmann::ordered_json::parse(published.back());
    EXPECT_EQ(context.begin().key(), "load_time");
    EXPECT_TRUE(context["load_time"].is_string());
    // Numbers travel to the publisher as text: session 3 becomes "3".
    EXPECT_EQ(context["session_nr"], "3");
    // No space anywhere means the context was written in compact form.
    EXPECT_EQ(published.back().find(' '), std::string::npos);
}

TEST_F(KitHandlersTest, ARevenueEventGivesTwoIdenticalFirebaseEventsAndAnAdjustRecordWhenEnabled) {
    auto config = std::make_shared<kit::RemoteGameConfig>();
    // This switch is what the Adjust record at the end of the test depends on; it is put into the
    // shared state before the service starts.
    config->adConfig.adjustAdRevenueEnabled = true;
    kit::QuendoState::Instance().SetRemoteConfig(config, std::nullopt, "1");
    // The outcome has to be scripted before Booted(), because the country is reported by the start
    // and ends up in country_code.
    platform::Current().adMediation->ScriptStart({true, true, "DE"});  // the start reports the country
    auto service = Booted();
    service->TrackEvent(kit::AdRevenuePaidEvent(kit::AdType::Interstitial, "unit-1", Ad()));
    const auto all = platform::Current().firebaseAnalytics->Events();
    // Guards the index below: with fewer than two events the unsigned all.size() - 2 would wrap
    // round. Counting from the back leaves out whatever start-up sent earlier.
    ASSERT_GE(all.size(), 2u);
    const auto& revenue = all[all.size() - 2];
    const auto& impression = all.back();
    EXPECT_EQ(revenue["event"], "ad_revenue");
    EXPECT_EQ(impression["event"], "ad_impression");
    EXPECT_EQ(revenue["parameters"], impression["parameters"]);
    EXPECT_EQ(Param(revenue, "ad_type"), "interstitial");
    EXPECT_EQ(Param(revenue, "country_code"), "DE");
    EXPECT_EQ(Param(revenue, "currency"), "USD");
    EXPECT_EQ(Param(revenue, "value"), 0.25);
    const auto adjust = AdjustCalls("adRevenue");
    ASSERT_EQ(adjust.size(), 1u);
    EXPECT_EQ(adjust[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(adjust[0]["placement"], "after_level");
}

TEST_F(KitHandlersTest, ShownAdsReachThePublisherByKindAndOnlyRewardedOnesWithRewardCount) {
    auto service = Booted();
    // The flag is false here and the rewarded impression count stays 0, though the ad still
    // reaches Firebase and the publisher as shown. The interstitial with true raises its own count
    // to 1.
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Rewarded, "revive", false));
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Interstitial, "level_end", true));
    service->TrackEvent(kit::AdShownEvent(kit::AdType::Banner, "bottom", true));
    service->TrackEvent(kit::AdNoFillEvent(kit::AdType::Interstitial, "level_end"));
    service->TrackEvent(kit::AdNoFillEvent(kit::AdType::Rewarded, "revive"));
    // The banner is the third ad_complete. The two no-fill events add none, and the rewarded
    // no-fill adds nothing to int_nofill either.
    EXPECT_EQ(FirebaseEvents("ad_complete").size(), 3u);
    EXPECT_EQ(PublisherEvents("rew_shown"), (std::vector<std::string>{"revive"}));
    EXPECT_EQ(PublisherEvents("int_shown"), (std::vector<std::string>{"level_end"}));
    EXPECT_EQ(PublisherEvents("int_nofill"), (std::vector<std::string>{"level_end"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CpaEventsService.AdImpressionsRwd"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CpaEventsService.AdImpressionsInt"), 1);
}

TEST_F(KitHandlersTest, APurchaseGoesToAdjustAtSeventyPercentAndAMissingTokenIsAnError) {
    auto service = Booted();
    // The purchase handler is registered by the test itself, before the first purchase is tracked.
    service->RegisterEventHandler(kit::PurchaseCompleteEvent::Handler());
    kit::IapProduct withToken;
    withToken.adjustToken = "buy-1";
    service->TrackEvent(kit::PurchaseCompleteEvent({"coins", 10, "EUR", "tx-9"}, withToken, 12));
    // The empty product has no Adjust token, so this purchase gives an error line and no revenue
    // call. Firebase still gets both purchases.
    service->TrackEvent(kit::PurchaseCompleteEvent({"gems", 2, "EUR", "tx-10"}, {}, 1));
    const auto revenue = AdjustCalls("revenue");
    ASSERT_EQ(revenue.size(), 1u);
    // Seventy percent of the price: 10 EUR is reported as 7.0.
    EXPECT_EQ(revenue[0]["amount"], 7.0);
    EXPECT_EQ(revenue[0]["currency"], "EUR");
    EXPECT_EQ(revenue[0]["transactionId"], "tx-9");
    EXPECT_TRUE(output_->Has("error [AnalyticsService] IAP [gems] adjust token is empty"));
    const auto firebase = FirebaseEvents("purchase_complete");
    ASSERT_EQ(firebase.size(), 2u);
    EXPECT_EQ(Param(firebase[0], "duration"), 12);
}

TEST_F(KitHandlersTest, NetworkNamesBecomeUpperCaseParameterNames) {
    auto service = Booted();
    service->TrackEvent(kit::ApplovinMaxInitStatusEvent({{"ab cd", "1.2"}, {"Mintegral", "7"}}));
    const auto events = FirebaseEvents("applovin_max_init_status");
    ASSERT_EQ(events.size(), 1u);
    // The name gets a prefix, is put in upper case and has its space replaced by an underscore:
    // "ab cd" becomes NETWORK_AB_CD.
    EXPECT_EQ(Param(events[0], "NETWORK_AB_CD"), "1.2");
    EXPECT_EQ(Param(events[0], "NETWORK_MINTEGRAL"), "7");
}

TEST_F(KitHandlersTest, FirebaseInitCarriesTheRemoteConfigValuesCut) {
    auto service = Booted();
    // The service gets a function, not a list; its pairs turn up as extra parameters of the event
    // tracked afterwards.
    service->SetRemoteConfigValues([] {
        return std::vector<std::pair<std::string, std::string>>{{"long", std::string(130, 'x')},
                                                                {"flag", "on"}};
    });
    service->TrackEvent(kit::FirebaseInitEvent(1.5f, 2.25f));
    const auto events = FirebaseEvents("frbs_init");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "time_since_start"), 1.5);
    EXPECT_EQ(Param(events[0], "remote_config_sync_time"), 2.25);
    // Remote values pass through the same limit as other text parameters, so 130 characters arrive
    // as 100.
    EXPECT_EQ(Param(events[0], "long").get<std::string>().size(), 100u);
    EXPECT_EQ(Param(events[0], "flag"), "on");
}

TEST_F(KitHandlersTest, ConsentStatusSetsTheCmpKey) {
    auto service = Booted();
    service->TrackEvent(kit::ConsentStatusEvent(kit::ConsentStatus::Obtained));
    const auto events = FirebaseEvents("consent_status");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "status"), "Obtained");
    EXPECT_TRUE(output_->Has("key CMP=Obtained"));
}

class AttributionTest : public AnalyticsTest {};

TEST_F(AttributionTest, AnAttributionReachesThePublisherTheConversionEventAndFirebase) {
    ASSERT_TRUE(Boot());
    kit::FirebaseEventBuilder::SetFirebaseReady(true);
    platform::AdjustAttribution attribution;
    attribution.adid = "adid-1";
    attribution.network = "net";
    attribution.campaign = "blomp_cpi_campaign";
    attribution.trackerToken = "trk-123456";
    attribution.costCurrency = "USD";
    // The change is handled off the main thread, so the order matters: WaitIdle lets the worker
    // finish, and the step after it runs what the worker left for the main thread.
    platform::Current().adjust->ChangeAttribution(attribution);
    platform::Current().adjust->WaitIdle();
    runner().Step();  // the publisher applies attribution fields on the main thread

    EXPECT_EQ(kit::Quendo::campaign(), "blomp_cpi_campaign");
    EXPECT_EQ(kit::Quendo::tracker(), "trk-123456");
    // The exact text fixes the key order as well as the values. The cost was not set on the
    // attribution, so the publisher gets null here, while Firebase gets 0.0 below.
    EXPECT_EQ(PublisherEvents("conversion_data"),
              (std::vector<std::string>{R"({"adid":"adid-1","network":"net","campaign":"blomp_cpi_campaign",)"
                                        R"("adgroup":"","creative":"","trackerToken":"trk-123456",)"
                                        R"("currency":"USD","cost":null})"}));
    const auto events = FirebaseEvents("attribution_change");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "att_campaign"), "blomp_cpi_campaign");
    EXPECT_EQ(Param(events[0], "att_tracker_token"), "trk-123456");
    // The type is checked separately because the JSON comparison treats an integer 0 and 0.0 as
    // equal.
    EXPECT_TRUE(Param(events[0], "cost").is_number_float());
    EXPECT_EQ(Param(events[0], "cost"), 0.0);
    EXPECT_EQ(kit::AdjustAttributionCampaign(), "blomp_cpi_campaign");
    EXPECT_FALSE(output_->Has("Adjust attribution change")) << "no log line off debug devices";
}

TEST_F(AttributionTest, AnAttributionBeforeStartUpWaitsForTheKitInsteadOfFailing) {
    // Adjust starts with the analytics service, before the kit is published; the attribution it
    // reads at once arrives while events still queue.
    std::filesystem::create_directories(env_.data());
    // The file has to exist before Boot(), since Adjust reads it when it starts. The stream is a
    // temporary, so it is flushed and closed at the end of this statement.
    std::ofstream(env_.data() / platform::Adjust::AttributionFileName)
        << R"({"adid": "a", "network": "n", "campaign": "c", "trackerToken": "t-123456", "costAmount": 0.5})";
    kit::QuendoState::Instance().debugDevice = true;
    ASSERT_TRUE(Boot());
    platform::Current().adjust->WaitIdle();
    runner().Step();  // worker lines and the publisher's attribution fields arrive on the main thread
    EXPECT_EQ(kit::Quendo::campaign(), "c");
    kit::FirebaseEventBuilder::SetFirebaseReady(true);
    // Readiness alone sends nothing; this unrelated event is what pushes the queued
    // attribution_change out.
    kit::ZarnKit::Analytics().TrackEvent(kit::LevelStartEvent(1));
    const auto events = FirebaseEvents("attribution_change");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "cost"), 0.5);
    // The token is masked down to its last two characters, so "t-123456" is logged as ***56.
    // Fields without a value stay in the line with nothing after the colon.
    EXPECT_TRUE(Logged(engine::LogType::Log,
                       "[AnalyticsService] Adjust attribution change network:n campaign:c "
                       "creative: adid:a adgroup: tracker_token:***56 cost:0.5 currency:"));
    EXPECT_FALSE(Logged(engine::LogType::Error, "Failure while handling attribution change"));
}

TEST_F(AttributionTest, StartingAdjustPassesTheSessionParametersButNeverTheToken) {
    // Constructing the service is enough to start Adjust, so this test needs no Boot(). The
    // current version comes before the initial one in the arguments, but the initial one is the
    // first session parameter.
    auto service = std::make_shared<kit::AnalyticsService>(std::vector<kit::CpaEvent>{}, "v2", "v1", 4);
    const auto params = AdjustCalls("sessionParameter");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0]["key"], "config_version_initial");
    EXPECT_EQ(params[0]["value"], "v1");
    EXPECT_EQ(params[1]["value"], "v2");
    EXPECT_EQ(params[2]["key"], "session_id");
    EXPECT_EQ(params[2]["value"], "4");
    EXPECT_TRUE(platform::Current().adjust->IsEnabled());
    EXPECT_TRUE(output_->Has("log [AnalyticsService] Adjust initialized @ "));
    for (const auto& call : platform::Current().adjust->Calls()) {
        // Searching the whole dumped call covers its keys and values alike, wherever the token
        // might turn up.
        EXPECT_EQ(call.dump().find("app-token-1234"), std::string::npos);
    }
    for (const auto& line : output_->Lines()) {
        EXPECT_EQ(line.find("app-token-1234"), std::string::npos);
    }
}

}  // namespace
