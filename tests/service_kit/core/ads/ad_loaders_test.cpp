/*
 * Runs the ads start-up over scripted platform services to check what surrounds the loading of an
 * ad: the header bid asked for ahead of a request, and the quality verdict given on an ad once
 * loaded. BootKit installs fresh services, so scripts must be set after it and before the ads
 * start. Results are then read from the services' recorded calls and from the kit's log lines.
 * Counts of load calls carry most of the proof, because a bid or verdict that goes wrong must
 * neither stop the mediation nor make it load without end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service_kit/ads/amazon_ads_loader.h"
#include "service_kit/core/ads/ads_fixture.h"

namespace {

using platform::adquality::AdFormat;
using platform::adquality::Verdict;

class HeaderBiddingTest : public ads_test::AdsTest {
  protected:
    // Expects BootKit to have run. The start-up routine is run to its end, then three more frames
    // pass so that bids and loads still under way can finish.
    void Start(kit::AppMarketConfig market = Market()) {
        StartAds(std::move(market));
        ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
        runner().StepFrames(3);
    }
    // Counts bids that were sent to a slot; RequestFor below looks at the earlier step, the
    // creation of the request.
    [[nodiscard]] std::vector<engine::Json> BidsFor(const std::string& slot) const {
        std::vector<engine::Json> sent;
        for (auto& call : aps().CallsNamed("LoadAd")) {
            if (call["slotId"] == slot) {
                sent.push_back(std::move(call));
            }
        }
        return sent;
    }
    // Gives the first request created for the slot, or a null JSON value when there was none,
    // which tests also use to prove that a slot was left alone.
    [[nodiscard]] engine::Json RequestFor(const std::string& slot) const {
        for (auto& call : aps().CallsNamed("CreateRequest")) {
            if (call["slotId"] == slot) {
                return call;
            }
        }
        return nullptr;
    }
};

TEST_F(HeaderBiddingTest, AWonBidRidesOnTheFirstRequestOfEachFormatOnly) {
    BootKit();
    Start();
    EXPECT_EQ(aps().CallsNamed("Initialize")[0]["appId"], "amazon-app");
    EXPECT_EQ(aps().CallsNamed("SetMediationType")[0]["mediation"], "MAX");
    // The tablet and video slots are absent because they replace the banner and static ones, as
    // later tests show.
    for (const char* slot : {"aps-banner", "aps-mrec", "aps-inter-static", "aps-rewarded"}) {
        EXPECT_EQ(BidsFor(slot).size(), 1u) << slot;
    }
    EXPECT_TRUE(Has("log [AdsService] APS Banner success [stand-in-price-1]"));
    EXPECT_TRUE(Has("log [AdsService] APS Static Interstitial success [stand-in-price-1]"));
    EXPECT_TRUE(Has("log [AdsService] APS Rewarded success [stand-in-price-1]"));
    for (const char* unit : {kBannerUnit, kMrecUnit, kInterUnit, kRewardedUnit}) {
        const auto response = max().LocalExtraParameter(unit, kit::AmazonAdsLoader::AmazonAdResponseKey);
        ASSERT_TRUE(response.has_value()) << unit;
        EXPECT_EQ((*response)["bid"], "stand-in-price-1");
    }
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    // Both searches walk one list kept in call order, so comparing the iterators compares the
    // moments of the calls. A missing parameter would give end(), which is not less than `load`,
    // and fail the check.
    const auto order = max().Calls();
    const auto extra = std::find_if(order.begin(), order.end(), [](const engine::Json& c) {
        return c["call"] == "SetLocalExtraParameter" && c["adUnitId"] == kInterUnit;
    });
    const auto load = std::find_if(order.begin(), order.end(),
                                   [](const engine::Json& c) { return c["call"] == "LoadInterstitial"; });
    EXPECT_LT(extra, load) << "the bid is set before the request goes out";

    // Showing the loaded ad uses it up, and its close brings the second load, this time without a
    // second bid.
    facade_->ShowInterstitialForced("again", {});
    ASSERT_TRUE(runner().RunUntil([this] { return max().ShownAd() == nullptr; }, 2000));
    runner().StepFrames(2);
    EXPECT_EQ(Loads("LoadInterstitial"), 2u);
    EXPECT_EQ(BidsFor("aps-inter-static").size(), 1u) << "later requests go straight to the mediation";
}

TEST_F(HeaderBiddingTest, ALostBidStillLetsTheRequestGoWithItsError) {
    BootKit();
    // The code and text reappear in the log as [204:No bid], and the code also in the error
    // parameter given to the mediation.
    aps().ScriptBid("aps-inter-static", {true, false, "", 204, "No bid"});
    aps().ScriptBid("aps-rewarded", {true, false, "", 500, "Server"});
    Start();
    EXPECT_TRUE(Has("warning [AdsService] APS Static Interstitial failed [204:No bid]"));
    EXPECT_TRUE(Has("warning [AdsService] APS Rewarded failed [500:Server]"));
    const auto error = max().LocalExtraParameter(kInterUnit, kit::AmazonAdsLoader::AmazonAdErrorKey);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ((*error)["code"], 204);
    // The mediation gets either a response or an error for the unit, not both.
    EXPECT_FALSE(
        max().LocalExtraParameter(kInterUnit, kit::AmazonAdsLoader::AmazonAdResponseKey).has_value());
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_EQ(Loads("LoadRewardedAd"), 1u);
}

TEST_F(HeaderBiddingTest, ABidThatCannotBeSentStillLoadsTheAdWithoutIt) {
    BootKit();
    // Here the request is created but sending it fails, which differs from a bid that was sent and
    // lost.
    aps().ScriptSendFailure(true);
    Start();
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_EQ(Loads("LoadRewardedAd"), 1u);
    EXPECT_EQ(Loads("CreateBanner"), 1u);
    EXPECT_TRUE(
        Has("warning [AdsService] APS Interstitial bid not sent [bid request could not be sent] | "
            "Loading without a bid"));
    EXPECT_FALSE(
        max().LocalExtraParameter(kInterUnit, kit::AmazonAdsLoader::AmazonAdResponseKey).has_value());

    // The next request tries the bid again.
    aps().ScriptSendFailure(false);
    facade_->ShowInterstitialForced("again", {});
    ASSERT_TRUE(runner().RunUntil([this] { return max().ShownAd() == nullptr; }, 2000));
    runner().StepFrames(3);
    // One entry is the failed attempt and one the retry. After a won bid the count stays at 1, so
    // only a failed send leaves the bid open for the next request.
    EXPECT_EQ(BidsFor("aps-inter-static").size(), 2u);
    EXPECT_TRUE(max().LocalExtraParameter(kInterUnit, kit::AmazonAdsLoader::AmazonAdResponseKey).has_value());
}

TEST_F(HeaderBiddingTest, ABidWithoutAnswerHoldsTheRequestOnlyUntilItsWallTimeLimit) {
    BootKit();
    aps().ScriptBid("aps-inter-static", {false});
    Start();
    // Frames and game time move on while `wall_` stands still, so the request must still be held.
    runner().Advance(30);
    EXPECT_EQ(Loads("LoadInterstitial"), 0u) << "game time alone does not end the wait";
    // Reaching the limit exactly is enough; the frames after it let the waiting routine notice.
    wall_->Advance(kit::AmazonAdsLoader::BidTimeoutSeconds);
    runner().StepFrames(10);
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_TRUE(Has("warning [AdsService] APS Interstitial bid timed out | Loading without a bid"));
}

TEST_F(HeaderBiddingTest, WithoutAnAppIdThereIsNoBidding) {
    BootKit();
    Start(Market(false));
    // Not even Initialize is called, while the ads themselves load as usual.
    EXPECT_TRUE(aps().Calls().empty());
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_EQ(Loads("CreateBanner"), 1u);
}

// `tabletSlot` says whether the market has a tablet banner slot, and `slot` is the one expected to
// be asked, with its size.
struct BannerBidCase {
    std::string name;
    bool tablet;
    bool tabletSlot;
    std::string slot;
    int width;
    int height;
};

class BannerBidTest : public HeaderBiddingTest, public ::testing::WithParamInterface<BannerBidCase> {};

TEST_P(BannerBidTest, TheBannerBidFitsTheDevice) {
    const auto& c = GetParam();
    BootKit();
    // BootKit replaces the mediation object, so the flag has to be set after it, and before Start,
    // during which the banner request is created.
    max().SetTablet(c.tablet);
    auto market = Market();
    if (!c.tabletSlot) {
        market.amazon.bannerTablet.clear();
    }
    Start(market);
    const auto request = RequestFor(c.slot);
    ASSERT_FALSE(request.is_null()) << c.slot;
    EXPECT_EQ(request["kind"], "banner");
    EXPECT_EQ(request["width"], c.width);
    EXPECT_EQ(request["height"], c.height);
}

// The third case is the fallback: a tablet without its own slot asks the phone slot, and with the
// phone size of 320x50, not 728x90.
INSTANTIATE_TEST_SUITE_P(Devices, BannerBidTest,
                         ::testing::Values(BannerBidCase{"Phone", false, true, "aps-banner", 320, 50},
                                           BannerBidCase{"Tablet", true, true, "aps-banner-tablet", 728, 90},
                                           BannerBidCase{"TabletWithoutItsSlot", true, false, "aps-banner",
                                                         320, 50}),
                         test::CaseName{});

TEST_F(HeaderBiddingTest, VideoInterstitialsBidOnTheVideoSlot) {
    BootKit();
    remote_.adConfig.adSlots.amazonVideoInterstitialEnabled = true;
    // The kit receives a copy, so a change to `remote_` has no effect until it is passed on here.
    SetRemote(remote_);
    Start();
    const auto request = RequestFor("aps-inter-video");
    ASSERT_FALSE(request.is_null());
    EXPECT_EQ(request["kind"], "video");
    EXPECT_EQ(request["width"], 320);
    EXPECT_EQ(request["height"], 480);
    EXPECT_TRUE(RequestFor("aps-inter-static").is_null());
    EXPECT_TRUE(Has("log [AdsService] APS Video Interstitial success [stand-in-price-1]"));
    EXPECT_EQ(RequestFor("aps-mrec")["width"], 300);
}

TEST_F(HeaderBiddingTest, FailuresToStartOrPrepareNeverBlockTheMediation) {
    BootKit();
    aps().ScriptStartFailure(true);
    aps().ScriptCreateFailure(true);
    Start();
    EXPECT_TRUE(Has("error [AdsService] Amazon initialization failure"));
    for (const char* format : {"Banner", "MREC", "Interstitial", "Rewarded"}) {
        EXPECT_TRUE(Has(std::string("error [AdsService] Unable to create ") + format + " ad request"))
            << format;
    }
    // No request could be created, so there was nothing to send; the loads below go out all the
    // same.
    EXPECT_TRUE(aps().CallsNamed("LoadAd").empty());
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_EQ(Loads("LoadRewardedAd"), 1u);
}

// Bidding is switched off here through Market(false), so load counts depend on the verdicts alone.
class AdQualityTest : public ads_test::AdsTest {
  protected:
    // Unlike the Start above, this one does not start the ads. Run does, which leaves a gap
    // between the two for scripting verdicts on the service that BootKit installed.
    void Start(bool on = true) {
        BootKit();
        remote_.adConfig.appHarbr = {on, "harbr-key", 30};
        SetRemote(remote_);
    }
    void Run() {
        StartAds(Market(false));
        ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
        runner().StepFrames(10);
    }
    static Verdict Blocked(std::vector<std::string> reasons = {"MALICIOUS", "AUTO_REDIRECT"}) {
        return {true, std::move(reasons)};
    }
};

TEST_F(AdQualityTest, TwoBlockedInterstitialsInARowReloadAndTheThirdIsIgnored) {
    Start();
    // Load 1 is blocked and reloads, load 2 is blocked and reloads, load 3 is blocked and ignored:
    // three loads, two "blocked" lines and one "ignores" line with count 2.
    appHarbr().ScriptVerdicts(AdFormat::Interstitial, {Blocked(), Blocked(), Blocked()});
    Run();
    EXPECT_EQ(Loads("LoadInterstitial"), 3u);
    EXPECT_EQ(appHarbr().CallsNamed("WatchInterstitial").size(), 3u);
    EXPECT_EQ(
        CountContaining("warning [AdsService] AppHarbr ad blocked | Format: INTERSTITIAL | Network: "
                        "Stand-in Exchange | Creative: stand-in-creative | Reason: MALICIOUS,AUTO_REDIRECT"),
        2);
    EXPECT_EQ(
        CountContaining("warning [AdsService] AppHarbr ad blocked ignores | Sequential block count: 2 | "
                        "Format: INTERSTITIAL"),
        1);
    EXPECT_FALSE(facade_->IsInterstitialReady()) << "the blocked ad is gone";
}

TEST_F(AdQualityTest, AnAnalyzedAdStartsTheCountAgain) {
    Start();
    // Load 1 is blocked, load 2 passes and resets the count. Showing it brings loads 3 and 4, both
    // blocked and reloaded, and load 5, which is ignored. Without the reset, load 4 would already
    // be ignored and only two blocked lines written.
    appHarbr().ScriptVerdicts(AdFormat::Interstitial,
                              {Blocked(), Verdict{}, Blocked(), Blocked(), Blocked()});
    Run();
    ASSERT_TRUE(facade_->IsInterstitialReady());
    facade_->ShowInterstitialForced("clean", {});
    ASSERT_TRUE(runner().RunUntil([this] { return max().ShownAd() == nullptr; }, 2000));
    runner().StepFrames(10);
    // The trailing " | " keeps the "blocked ignores" line out of this count.
    EXPECT_EQ(CountContaining("AppHarbr ad blocked | "), 3);
    EXPECT_EQ(CountContaining("AppHarbr ad blocked ignores | Sequential block count: 2"), 1);
}

TEST_F(AdQualityTest, AForceCloseIsOnlyLogged) {
    Start();
    // The verdict still says blocked; the reason alone turns it into a log line without a reload.
    appHarbr().ScriptVerdicts(AdFormat::Interstitial, {Blocked({"APP_EXPERIENCE_FORCE_CLOSE_AD"})});
    Run();
    EXPECT_EQ(Loads("LoadInterstitial"), 1u);
    EXPECT_EQ(
        CountContaining("warning [AdsService] AppHarbr ad force closed | Format: INTERSTITIAL | Network: "
                        "Stand-in Exchange | Creative: stand-in-creative"),
        1);
    EXPECT_EQ(CountContaining("AppHarbr ad blocked"), 0);
}

TEST_F(AdQualityTest, OnlyTheFirstBlockedRewardedAdReloads) {
    Start();
    // Rewarded ads allow one reload, interstitials two: load 1 is blocked and reloads, load 2 is
    // ignored at count 1.
    appHarbr().ScriptVerdicts(AdFormat::Rewarded, {Blocked(), Blocked()});
    Run();
    EXPECT_EQ(Loads("LoadRewardedAd"), 2u);
    EXPECT_EQ(CountContaining("AppHarbr ad blocked | "), 0) << "a rewarded block writes no blocked line";
    EXPECT_EQ(
        CountContaining("warning [AdsService] AppHarbr ad blocked ignores | Sequential block count: 1 | "
                        "Format: REWARDED"),
        1);
}

TEST_F(AdQualityTest, SwitchedOffItWatchesNothing) {
    Start(false);
    appHarbr().ScriptVerdicts(AdFormat::Interstitial, {Blocked()});
    Run();
    EXPECT_TRUE(appHarbr().Calls().empty());
    EXPECT_TRUE(facade_->IsInterstitialReady());
}

}  // namespace
