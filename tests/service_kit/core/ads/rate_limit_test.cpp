/*
 * Drives the interstitial rate limiter over a small recording ads service and checks which show
 * requests get through. A test steps the engine clock to a chosen second, asks, and compares the
 * outcome and the log line. An inner show stays open until the test finishes it with a result, and
 * that result decides whether the show counts towards later limits. The last test works through
 * the ads facade instead, to see which analytics events a refused and a forced request raise.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "service_kit/ads/rate_limited_ads_service.h"
#include "service_kit/core/ads/ads_fixture.h"
#include "support/engine_fixture.h"

namespace {

// The service under the limiter: ready when told, answering a show when the test finishes it.
class InnerAds final : public kit::IAdsService {
  public:
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowMrec() override {}
    void HideMrec() override {}
    void ShowInterstitial(const std::string& id, Callback action) override {
        shown.push_back(id);
        // One slot is shared by all three kinds of show: a show that starts before the last one is
        // finished replaces its callback, which is then never answered.
        pending = std::move(action);
    }
    void ShowInterstitialForced(const std::string& id, Callback action) override {
        forced.push_back(id);
        pending = std::move(action);
    }
    bool IsInterstitialReady() override { return ready; }
    // Both readiness queries give the same flag, so a difference seen through the limiter comes
    // from the limiter itself.
    bool IsInterstitialReadyForShow() override { return ready; }
    void ShowRewardedAd(const std::string& id, Callback action) override {
        rewarded.push_back(id);
        pending = std::move(action);
    }
    bool IsRewardedAdReady() override { return true; }

    void Finish(bool result) {
        // The slot is emptied before the call, so a callback may start a new show without having
        // its own callback wiped, and a second Finish does nothing.
        if (auto done = std::exchange(pending, nullptr)) {
            done(result);
        }
    }

    bool ready = true;
    std::vector<std::string> shown;
    std::vector<std::string> forced;
    std::vector<std::string> rewarded;
    Callback pending;
};

class RateLimitTest : public ads_test::AdsTest {
  protected:
    void SetUp() override {
        BootKit();
        // Only the logger, data, analytics and threading services are filled in; the other three
        // slots stay null. The struct holds plain pointers, so the objects behind them have to
        // outlive the limiter.
        services_ = kit::ZarnKitBaseServices{
            &kit::ZarnKit::Logger(),    nullptr, &kit::ZarnKit::Data(), &analytics_, nullptr,
            &kit::ZarnKit::Threading(), nullptr};
        inner_ = std::make_shared<InnerAds>();
        limiter_ = std::make_unique<kit::RateLimitedAdsService>(inner_, services_);
    }
    // Steps the engine's real time to exactly `seconds` since start-up.
    void At(double seconds) { runner().StepBy(seconds - engine().realtimeSinceStartup()); }
    // Asks for an interstitial; answers whether the limiter passed it on.
    bool Ask(const std::string& id) {
        // A request that is passed on gets no answer until Finish, so the growth of the inner list
        // is what tells the two outcomes apart.
        const std::size_t before = inner_->shown.size();
        std::optional<bool> answered;
        // The callback writes to a local, so a request that passed has to stay unfinished once Ask
        // has returned.
        limiter_->ShowInterstitial(id, [&](bool ok) { answered = ok; });
        const bool passed = inner_->shown.size() > before;
        if (!passed) {
            // The optional keeps "not answered yet" apart from "answered false"; a refusal that
            // stays silent fails here too.
            EXPECT_EQ(answered, std::optional<bool>(false))
                << "a held-back request is answered false at once";
        }
        return passed;
    }

    std::shared_ptr<InnerAds> inner_;
    std::unique_ptr<kit::RateLimitedAdsService> limiter_;
};

// What happens before the request under test. The paid and unpaid rewards, like the good and
// failed interstitials, differ only in the result handed to Finish.
enum class Before { Nothing, Interstitial, FailedInterstitial, PaidReward, UnpaidReward, Forced };

// Times are seconds since start-up, with beforeAt no later than askAt. beforeAt has no effect with
// Before::Nothing, and line is not looked at when the request passes.
struct LimitCase {
    std::string name;
    Before before = Before::Nothing;
    double beforeAt = 0;
    double askAt = 0;
    bool passes = false;
    std::string line;  // the rate-limit line when held back
};

class RateLimitCases : public RateLimitTest, public ::testing::WithParamInterface<LimitCase> {};

// A limit holds while the elapsed time is below it and ends exactly on it: after an interstitial
// at 100, a request at 134.5 (34.5 < 35) is refused and one at 135 passes.
TEST_P(RateLimitCases, TheFirstLimitThatHoldsDecides) {
    const LimitCase& c = GetParam();
    if (c.before != Before::Nothing) {
        At(c.beforeAt);
        switch (c.before) {
            case Before::Interstitial:
            case Before::FailedInterstitial:
                // Forced, so that this preparing show does not itself depend on the limits under
                // test.
                limiter_->ShowInterstitialForced("before", {});
                inner_->Finish(c.before == Before::Interstitial);
                break;
            case Before::PaidReward:
            case Before::UnpaidReward:
                limiter_->ShowRewardedAd("ad_rewarded_add_live", {});
                inner_->Finish(c.before == Before::PaidReward);
                break;
            case Before::Forced:
                limiter_->ShowInterstitialForced("forced", {});
                // The id arrives in shown rather than in forced, because the limiter turns a
                // forced request into the ordinary show of the inner service.
                EXPECT_EQ(inner_->shown.back(), "forced") << "no limit, and the plain show of the service";
                inner_->Finish(true);
                break;
            case Before::Nothing:
                break;
        }
    }
    At(c.askAt);
    EXPECT_EQ(Ask("ad_interstitial_win_next"), c.passes);
    if (!c.passes) {
        EXPECT_EQ(Count("log [AdsService] Interstitial rate-limited | " + c.line), 1) << c.line;
    }
}

// Two cases fix which limit is named when several hold. At 29 both the app start (29 < 30) and the
// reward (29 < 45) hold, and the line names the app start. At 44, after a forced show at 10, both
// the interstitial (34 < 35) and the reward (44 < 45) hold, and the line names the interstitial.
// The reward limit is thus checked after the other two.
INSTANTIATE_TEST_SUITE_P(
    Limits, RateLimitCases,
    ::testing::Values(
        LimitCase{"TheAppStartHoldsBack", Before::Nothing, 0, 29, false,
                  "skipAfterAppStart: 30 | Seconds since start: 29.00"},
        LimitCase{"TheRewardedStampCountsFromTheStart", Before::Nothing, 0, 40, false,
                  "skipAfterAnyRewarded: 45 | Seconds since reward: 40.00 | Seconds since start: 40.00 | "
                  "Last rewarded at: 0.00"},
        LimitCase{"TheFirstCanShowAt45", Before::Nothing, 0, 45, true, ""},
        LimitCase{"AnInterstitialHoldsTheNextBack", Before::Interstitial, 100, 134.5, false,
                  "skipAfterAnyInterstitial: 35 | Seconds since inter: 34.50 | Seconds since start: 134.50 | "
                  "Last inter at: 100.00"},
        LimitCase{"ExactlyAtTheLimitItShows", Before::Interstitial, 100, 135, true, ""},
        LimitCase{"AFailedInterstitialChangesNothing", Before::FailedInterstitial, 100, 101, true, ""},
        LimitCase{"APaidRewardHoldsBack", Before::PaidReward, 100, 144, false,
                  "skipAfterAnyRewarded: 45 | Seconds since reward: 44.00 | Seconds since start: 144.00 | "
                  "Last rewarded at: 100.00"},
        LimitCase{"APaidRewardAt145", Before::PaidReward, 100, 145, true, ""},
        LimitCase{"AnUnpaidRewardChangesNothing", Before::UnpaidReward, 100, 101, true, ""},
        LimitCase{"AForcedOneMovesTheInterstitialStamp", Before::Forced, 10, 44, false,
                  "skipAfterAnyInterstitial: 35 | Seconds since inter: 34.00 | Seconds since start: 44.00 | "
                  "Last inter at: 10.00"}),
    test::CaseName{});

TEST_F(RateLimitTest, TheLimitsAreTheRemoteOnes) {
    // All three are lowered, since the reward limit also counts from start-up and its usual 45
    // would still hold at 5. The limiter was built in SetUp, so it has to pick up values that
    // change later.
    remote_.adConfig.skipAfterAppStart = 5;
    remote_.adConfig.skipAfterAnyInterstitial = 5;
    remote_.adConfig.skipAfterAnyRewarded = 5;
    SetRemote(remote_);
    At(4);
    EXPECT_FALSE(Ask("early"));
    At(5);
    EXPECT_TRUE(Ask("on_time"));
}

TEST_F(RateLimitTest, AnInterstitialThatIsNotLoadedIsAnsweredFalseWithoutAskingTheService) {
    inner_->ready = false;
    // Past the start limit of 30 and the reward limit of 45, so only the missing ad can cause the
    // refusal.
    At(50);
    EXPECT_FALSE(Ask("ad_interstitial_win_next"));
    EXPECT_TRUE(inner_->shown.empty());
    EXPECT_FALSE(Has("Interstitial rate-limited"));
}

TEST_F(RateLimitTest, ReadyForShowAnswersTheLimitToo) {
    At(29);
    // The query is not silent: it writes the same rate-limit line as a refused request.
    EXPECT_FALSE(limiter_->IsInterstitialReadyForShow());
    EXPECT_TRUE(Has("Interstitial rate-limited | skipAfterAppStart: 30"));
    EXPECT_TRUE(limiter_->IsInterstitialReady()) << "readiness alone has no limit";
    At(50);
    EXPECT_TRUE(limiter_->IsInterstitialReadyForShow());
    inner_->ready = false;
    EXPECT_FALSE(limiter_->IsInterstitialReadyForShow());
}

TEST_F(RateLimitTest, RewardedAdsAreNeverHeldBackAndTheirAnswerGoesThrough) {
    // One second in, when an interstitial would still be held back by the app start.
    At(1);
    std::optional<bool> earned;
    limiter_->ShowRewardedAd("ad_rewarded_add_live", [&](bool ok) { earned = ok; });
    ASSERT_EQ(inner_->rewarded.size(), 1u);
    inner_->Finish(true);
    EXPECT_EQ(earned, std::optional<bool>(true));
}

class LimitedChainTest : public ads_test::AdsTest {};

TEST_F(LimitedChainTest, AHeldBackOrUnloadedInterstitialRaisesNoRequestButAForcedOneDoes) {
    BootKit();
    // Scripted before StartAds, so that loads begun during start-up already meet the script and no
    // interstitial becomes ready.
    max().ScriptLoads(
        platform::mediation::AdFormat::Interstitial,
        std::vector<platform::mediation::LoadScript>(20, platform::mediation::LoadScript{false}));
    StartAds();
    ASSERT_TRUE(runner().RunUntil([this] { return !startup_.IsRunning(); }));
    // Beyond the time limits, so the refusal below comes from the ad that is not loaded.
    WaitUntilRealtime(50);
    // Drops what start-up raised, so the checks below see only the events of the two requests.
    analytics_.events.clear();
    // Turns true only when the callback runs with false; a callback that never runs leaves it
    // false and fails the check.
    bool answered = false;
    facade_->ShowInterstitial("ad_interstitial_win_next", [&](bool ok) { answered = !ok; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(Events<kit::AdRequestEvent>().empty());
    EXPECT_TRUE(Events<kit::AdNoFillEvent>().empty());
    facade_->ShowInterstitialForced("ad_interstitial_win_next", {});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"AdRequestEvent", "AdNoFillEvent"}));
}

}  // namespace
