/*
 * Exercises the ads service through the facade, over a mediation whose loads and shows are
 * scripted. The tests settle who is answered, when and with what, as an ad closes, fails, is
 * missing or is switched off, and how the next load follows. AdsServiceTest begins with both
 * full-screen ads ready, so one load of each is already counted and a reload shows up as 2.
 * BackoffTest boots by itself, because its script must be in place before the first request.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ad_overlay.h"
#include "service_kit/core/ads/ads_fixture.h"

namespace {

using platform::mediation::AdFormat;

class AdsServiceTest : public ads_test::AdsTest {
  protected:
    // Events from the start-up are dropped so that event lists hold only what the test caused.
    // Recorded mediation calls and log lines are kept.
    void SetUp() override {
        ASSERT_TRUE(BootAndStart());
        ASSERT_TRUE(runner().RunUntil(
            [this] { return facade_->IsInterstitialReady() && facade_->IsRewardedAdReady(); }));
        analytics_.events.clear();
    }
    // Steps until the full-screen ad on screen has gone.
    void WatchToTheEnd() {
        // An ad must already be on screen, otherwise this returns at once. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        ASSERT_TRUE(runner().RunUntil([this] { return max().ShownAd() == nullptr; }, 2000));
    }
};

TEST_F(AdsServiceTest, AnInterstitialReportsItsCloseAndReloadsBeforeItAnswers) {
    std::vector<bool> answers;
    // Sampled inside the callback, the one place where the order of reload and answer can be seen.
    // Reading 2 means the start-up load plus a reload made before the answer.
    std::size_t loadsWhenAnswered = 0;
    facade_->ShowInterstitialForced("ad_interstitial_win_next", [&](bool ok) {
        answers.push_back(ok);
        loadsWhenAnswered = Loads("LoadInterstitial");
    });
    ASSERT_NE(max().ShownAd(), nullptr);
    EXPECT_EQ(max().ShownAd()->options().placement, "ad_interstitial_win_next");
    EXPECT_TRUE(answers.empty());
    WatchToTheEnd();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(loadsWhenAnswered, 2u) << "the reload comes before the caller's answer";
    // The expected list ends with AdLoadedEvent, which belongs to the reloaded ad, so a frame is
    // stepped before reading it.
    runner().Step();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"AdRequestEvent", "AdStartEvent", "AdRevenuePaidEvent",
                                                      "AdShownEvent", "AdLoadedEvent"}));
    const auto shown = Events<kit::AdShownEvent>();
    EXPECT_EQ(shown[0]->AdvertisementType, kit::AdType::Interstitial);
    EXPECT_EQ(shown[0]->PlacementId, "ad_interstitial_win_next");
    EXPECT_TRUE(shown[0]->Success);
    EXPECT_EQ(Count("log [AdsService] ShowInterstitial ready | Placement: ad_interstitial_win_next"), 1);
    EXPECT_EQ(Count("log [AdsService] Reloading interstitial"), 1);
}

TEST_F(AdsServiceTest, ARewardedAdWatchedToTheEndPaysAndReloadsAfterItAnswers) {
    std::vector<bool> answers;
    std::size_t loadsWhenAnswered = 0;
    facade_->ShowRewardedAd("ad_rewarded_add_live", [&](bool earned) {
        answers.push_back(earned);
        loadsWhenAnswered = Loads("LoadRewardedAd");
    });
    WatchToTheEnd();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The order is the reverse of the interstitial's: still 1 inside the callback, and 2 once it
    // has returned.
    EXPECT_EQ(loadsWhenAnswered, 1u) << "the reload comes after the caller's answer";
    EXPECT_EQ(Loads("LoadRewardedAd"), 2u);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"AdRequestEvent", "AdStartEvent", "AdRevenuePaidEvent",
                                                      "AdRewardReceivedEvent", "AdShownEvent"}));
    EXPECT_EQ(Events<kit::AdRewardReceivedEvent>()[0]->PlacementId, "ad_rewarded_add_live");
    EXPECT_EQ(Events<kit::AdRewardReceivedEvent>()[0]->AdUnitId, kRewardedUnit);
    EXPECT_TRUE(Events<kit::AdShownEvent>()[0]->Success);
}

TEST_F(AdsServiceTest, ARewardedAdClosedEarlyPaysNothing) {
    // The middle value makes the ad close early, before its reward is due.
    max().ScriptNextShow(AdFormat::Rewarded, {false, 3.0, false});
    std::vector<bool> answers;
    facade_->ShowRewardedAd("ad_rewarded_booster", [&](bool earned) { answers.push_back(earned); });
    WatchToTheEnd();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(Events<kit::AdRewardReceivedEvent>().empty());
    ASSERT_EQ(Events<kit::AdShownEvent>().size(), 1u);
    // An early close is still tracked as a shown ad, only without success.
    EXPECT_FALSE(Events<kit::AdShownEvent>()[0]->Success);
}

TEST_F(AdsServiceTest, ARewardThatArrivesAfterItsAdClosedCountsForNoOtherAd) {
    // This ad closes without a reward and sends it a little later. The caller has been told false
    // by then, and that answer must stand.
    max().ScriptNextShow(AdFormat::Rewarded, {false, std::nullopt, true});
    std::vector<bool> answers;
    facade_->ShowRewardedAd("ad_rewarded_add_live", [&](bool earned) { answers.push_back(earned); });
    WatchToTheEnd();
    runner().StepFrames(2);  // the late reward comes in
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Count("warning [AdsService] Rewarded reward arrived after its ad closed | Ignored"), 1);

    ASSERT_TRUE(runner().RunUntil([this] { return facade_->IsRewardedAdReady(); }));
    // The second ad closes early too. Had the late reward been kept, this show would wrongly
    // answer true; both answers being false proves that it was dropped.
    max().ScriptNextShow(AdFormat::Rewarded, {false, 2.0, false});
    facade_->ShowRewardedAd("ad_rewarded_add_live", [&](bool earned) { answers.push_back(earned); });
    WatchToTheEnd();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Events<kit::AdRewardReceivedEvent>().empty());
}

TEST_F(AdsServiceTest, ANewerShowRequestLeavesThePendingOneItsAnswer) {
    std::vector<std::string> answers;
    facade_->ShowInterstitialForced(
        "first", [&](bool ok) { answers.push_back(std::string("first:") + (ok ? "true" : "false")); });
    facade_->ShowInterstitialForced(
        "second", [&](bool ok) { answers.push_back(std::string("second:") + (ok ? "true" : "false")); });
    // The second request is refused at once, while the first caller's callback stays in place
    // until its ad closes.
    EXPECT_EQ(answers, std::vector<std::string>{"second:false"});
    EXPECT_EQ(Count("warning [AdsService] Interstitial already showing | Placement: second"), 1);
    WatchToTheEnd();
    EXPECT_EQ(answers, (std::vector<std::string>{"second:false", "first:true"}));
    // Extra frames give a repeated answer the chance to appear.
    runner().StepFrames(3);
    EXPECT_EQ(answers.size(), 2u) << "each caller is answered exactly once";
}

TEST_F(AdsServiceTest, AnAdThatFailsToDisplayAnswersFalseAndReloads) {
    max().ScriptNextShow(AdFormat::Interstitial, {true, std::nullopt, false});
    std::vector<bool> answers;
    facade_->ShowInterstitialForced("ad_interstitial_hud_restart", [&](bool ok) { answers.push_back(ok); });
    runner().StepFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Loads("LoadInterstitial"), 2u);
    // An ad that never appeared leaves no shown event, unlike a rewarded ad closed early, which
    // leaves one with Success false.
    EXPECT_TRUE(Events<kit::AdShownEvent>().empty());
}

TEST_F(AdsServiceTest, AnAdThatIsNotLoadedIsANoFillAnsweredAtOnce) {
    // The start-up ad is already loaded, so the script applies to the next load. That ad has to be
    // shown first to use it up and bring on the failing reload.
    max().ScriptLoads(AdFormat::Rewarded, {{false}});
    facade_->ShowRewardedAd("ad_rewarded_booster", {});
    WatchToTheEnd();  // the used ad reloads into a no fill
    runner().StepFrames(2);
    analytics_.events.clear();
    bool answered = false;
    facade_->ShowRewardedAd("ad_rewarded_booster", [&](bool earned) {
        answered = true;
        EXPECT_FALSE(earned);
    });
    // No frame is stepped between the call and this check, so the answer must come from within the
    // call.
    EXPECT_TRUE(answered);
    // The request is tracked although there is no ad to show, whereas a switched-off slot tracks
    // nothing.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"AdRequestEvent", "AdNoFillEvent"}));
    EXPECT_TRUE(Has("log [AdsService] Rewarded not ready | Placement: ad_rewarded_booster"));
}

TEST_F(AdsServiceTest, ASwitchedOffSlotAnswersFalseWithoutAnalytics) {
    // The service is already running with its ads loaded, so the switch has to be read when the
    // show is asked for.
    remote_.adConfig.adSlots.interEnabled = false;
    SetRemote(remote_);
    bool answered = false;
    facade_->ShowInterstitialForced("ad_interstitial_fail_restart", [&](bool ok) {
        answered = true;
        EXPECT_FALSE(ok);
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(EventNames().empty());
    EXPECT_TRUE(Has("log [AdsService] Interstitial disabled | Placement: ad_interstitial_fail_restart"));
    EXPECT_EQ(max().ShownAd(), nullptr);
}

TEST_F(AdsServiceTest, ACallbackThatThrowsGoesNoFurther) {
    // The rewarded reload comes after the answer, so an exception let through could skip it. The
    // second show proves that the reload happened and that the earlier request no longer blocks a
    // new one.
    facade_->ShowRewardedAd("ad_rewarded_add_live", [](bool) { throw std::runtime_error("caller broke"); });
    WatchToTheEnd();
    ASSERT_TRUE(runner().RunUntil([this] { return facade_->IsRewardedAdReady(); }));
    bool earned = false;
    facade_->ShowRewardedAd("ad_rewarded_add_live", [&](bool ok) { earned = ok; });
    WatchToTheEnd();
    EXPECT_TRUE(earned);
}

TEST_F(AdsServiceTest, ARevenueOfZeroIsLoggedAndDropped) {
    // Ad "one" was loaded before this script, so the zero revenue belongs to ad "two". Clearing
    // the events between them removes the revenue event of the first.
    max().ScriptLoads(AdFormat::Interstitial,
                      {platform::mediation::LoadScript{true, 0, "", "Zero Network", 0.0}});
    facade_->ShowInterstitialForced("one", {});
    WatchToTheEnd();
    ASSERT_TRUE(runner().RunUntil([this] { return facade_->IsInterstitialReady(); }));
    analytics_.events.clear();
    facade_->ShowInterstitialForced("two", {});
    runner().StepFrames(2);
    EXPECT_EQ(Count("warning [AdsService] Illegal revenue [0]"), 1);
    EXPECT_TRUE(Events<kit::AdRevenuePaidEvent>().empty());
}

TEST_F(AdsServiceTest, TheBannerAndMrecFollowTheirSwitches) {
    facade_->ShowBanner();
    EXPECT_TRUE(max().IsBannerShown());
    facade_->HideBanner();
    EXPECT_FALSE(max().IsBannerShown());
    remote_.adConfig.adSlots.bannerEnabled = false;
    SetRemote(remote_);
    facade_->ShowBanner();
    EXPECT_FALSE(max().IsBannerShown());
    // Still one call: with the switch off, the second ShowBanner does not reach the mediation.
    EXPECT_EQ(max().CallsNamed("ShowBanner").size(), 1u);
    EXPECT_EQ(max().CallsNamed("HideBanner").size(), 1u);
    facade_->ShowMrec();
    facade_->HideMrec();
    EXPECT_EQ(max().CallsNamed("ShowMRec").size(), 1u);
    EXPECT_EQ(max().CallsNamed("HideMRec").size(), 1u);
}

class BackoffTest : public ads_test::AdsTest {};

TEST_F(BackoffTest, FailedLoadsRetryAfterDoublingDelaysUpTo32sAndAFillStartsOver) {
    BootKit();
    // Eight loads are scripted: six failures, one fill, then one more failure. The last one comes
    // after the filled ad is shown and must wait 2 s again, not 32 s.
    std::vector<platform::mediation::LoadScript> loads(6, platform::mediation::LoadScript{false});
    loads.push_back({});
    loads.push_back({false});
    max().ScriptLoads(AdFormat::Interstitial, loads);
    StartAds();
    // When each failure came in and when each request went out (the first at the start), frame
    // by frame.
    std::vector<double> failedAt;
    // Entry 0 is the first request, so the reload that follows failure i is found at i + 1.
    std::vector<double> reloadedAt;
    std::size_t failures = 0;
    std::size_t requests = Loads("LoadInterstitial");
    // The five waits before the sixth failure add up to 2 + 4 + 8 + 16 + 32 = 62 s, well inside
    // the bound of 200, which ends the loop if retries stop.
    while (failedAt.size() < 6 && engine().realtimeSinceStartup() < 200) {
        runner().Step();
        const auto nowFailures =
            static_cast<std::size_t>(CountContaining("Ad load failed | Calling InvokeInterstitialReload"));
        if (nowFailures > failures) {
            failures = nowFailures;
            failedAt.push_back(engine().realtimeSinceStartup());
        }
        if (Loads("LoadInterstitial") > requests) {
            requests = Loads("LoadInterstitial");
            reloadedAt.push_back(engine().realtimeSinceStartup());
        }
    }
    ASSERT_EQ(failedAt.size(), 6u);
    ASSERT_EQ(reloadedAt.size(), 6u);
    const double expected[] = {2, 4, 8, 16, 32};
    for (std::size_t i = 0; i < 5; ++i) {
        // The slack is 0.025 s, since both times are read only once per frame. The sixth delay
        // falls after the loop and is checked through the log below.
        EXPECT_NEAR(reloadedAt[i + 1] - failedAt[i], expected[i], 1.5 / 60) << "reload " << i + 1;
    }
    ASSERT_TRUE(runner().RunUntil([this] { return facade_->IsInterstitialReady(); }));
    facade_->ShowInterstitialForced("after_fill", {});
    ASSERT_TRUE(runner().RunUntil([this] { return max().ShownAd() == nullptr; }, 2000));
    runner().StepFrames(2);
    std::vector<std::string> delays;
    for (const auto& line : Lines()) {
        if (line.starts_with("warning [AdsService] Ad load failed | Calling InvokeInterstitialReload in ")) {
            // Keeps what follows the last space, so a line ending in "in 2.00s" gives "2.00s".
            delays.push_back(line.substr(line.rfind(' ') + 1));
        }
    }
    EXPECT_EQ(delays,
              (std::vector<std::string>{"2.00s", "4.00s", "8.00s", "16.00s", "32.00s", "32.00s", "2.00s"}));
    // Six failures before the fill and one after it.
    EXPECT_EQ(Events<kit::AdLoadFailedEvent>().size(), 7u);
    EXPECT_EQ(Events<kit::AdLoadFailedEvent>()[0]->AdUnitId, kInterUnit);
}

}  // namespace
