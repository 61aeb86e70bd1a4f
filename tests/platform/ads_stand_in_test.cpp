#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "platform/ad_mediation.h"
#include "platform/ad_overlay.h"
#include "platform/ad_quality.h"
#include "platform/platform.h"
#include "support/engine_fixture.h"

namespace {

using platform::mediation::AdFormat;
using platform::mediation::AdInfo;
using platform::mediation::Reward;

// The mediation stand-in over a headless engine, with what its callbacks reported in order.
class MediationStandInTest : public test::EngineTest {
  protected:
    // The callbacks capture this and write to the journal, so they must not run once the fixture
    // is gone.
    MediationStandInTest() : max_(std::make_shared<platform::AdMediation>()) {
        platform::Install({});
        for (const auto format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            auto& c = max_->Callbacks(format);
            c.onAdLoaded.Add(
                [this](const std::string& unit, const AdInfo&) { journal.push_back("loaded:" + unit); });
            c.onAdLoadFailed.Add(
                [this](const std::string& unit, const auto&) { journal.push_back("failed:" + unit); });
            c.onAdDisplayFailed.Add([this](const std::string& unit, const auto&, const AdInfo&) {
                journal.push_back("display failed:" + unit);
            });
            c.onAdHidden.Add(
                [this](const std::string& unit, const AdInfo&) { journal.push_back("hidden:" + unit); });
        }
        // Registered for the rewarded format alone, as an interstitial has no reward to report.
        max_->Callbacks(AdFormat::Rewarded)
            .onAdReceivedReward.Add([this](const std::string& unit, const Reward&, const AdInfo&) {
                journal.push_back("reward:" + unit);
            });
    }
    ~MediationStandInTest() override {
        // Both steps run in the destructor's body, while the journal still exists: members are
        // destroyed only after the body ends.
        max_.reset();
        platform::Shutdown();
    }

    // The frame step is needed because the load answers later. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void LoadRewarded() {
        max_->LoadRewardedAd("r");
        runner().Step();
        ASSERT_TRUE(max_->IsRewardedAdReady("r"));
    }
    static void Click(const std::string& name) {
        auto* object = engine::Engine::Current().Find(name);
        ASSERT_NE(object, nullptr) << name;
        // A button that exists but is hidden could not be pressed by a player, so it fails the
        // test instead of being invoked.
        ASSERT_TRUE(object->activeInHierarchy()) << name;
        object->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }

    std::shared_ptr<platform::AdMediation> max_;
    std::vector<std::string> journal;
};

TEST_F(MediationStandInTest, LoadsAnswerInALaterFrameAsScripted) {
    // One scripted answer covers one load: the first call fails with code 204, and the second
    // finds no script left and succeeds.
    max_->ScriptLoads(AdFormat::Interstitial, {{false, 204, "No Fill"}});
    max_->LoadInterstitial("i");
    EXPECT_TRUE(journal.empty()) << "not while the call runs";
    runner().Step();
    max_->LoadInterstitial("i");
    runner().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"failed:i", "loaded:i"}));
    EXPECT_TRUE(max_->IsInterstitialReady("i"));
    // The recorded calls include the one that failed.
    EXPECT_EQ(max_->CallsNamed("LoadInterstitial").size(), 2u);
}

TEST_F(MediationStandInTest, WithoutAPlayerARewardedAdPaysAtItsEndAndCloses) {
    LoadRewarded();
    max_->ShowRewardedAd("r", "ad_rewarded_add_live", "");
    ASSERT_NE(max_->ShownAd(), nullptr);
    EXPECT_FALSE(max_->IsRewardedAdReady("r")) << "a shown ad is used up";
    // Stops half a second before the end, when only the load has been reported. The next advance
    // of one second lands half a second past it, and the reward then comes before the closing.
    runner().Advance(platform::AdMediation::kRewardedSeconds - 0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"loaded:r"});
    runner().Advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded:r", "reward:r", "hidden:r"}));
    EXPECT_EQ(max_->ShownAd(), nullptr);
}

TEST_F(MediationStandInTest, AViewerWhoLeavesEarlyGetsNoReward) {
    LoadRewarded();
    // The scripted show is over within the five seconds advanced below, and it reports its closing
    // without a reward.
    max_->ScriptNextShow(AdFormat::Rewarded, {false, 4.0, false});
    max_->ShowRewardedAd("r", "p", "");
    runner().Advance(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded:r", "hidden:r"}));
}

TEST_F(MediationStandInTest, AtTheWindowThePlayerClosesTheAdOnlyAtItsEndOrSkipsItsReward) {
    // From here on the ad waits for a button press, where the tests above let it close by itself.
    platform::SetInteractive(true);
    LoadRewarded();
    max_->ShowRewardedAd("r", "p", "");
    runner().Step();
    EXPECT_EQ(engine().Find("Close"), nullptr) << "no closing before the end";
    Click("Skip");
    runner().Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded:r", "hidden:r"}));

    // The skipped ad is used up, so a second show needs a load of its own.
    max_->LoadRewardedAd("r");
    runner().Step();
    max_->ShowRewardedAd("r", "p", "");
    // Five seconds past the end the ad is still up. The journal below has the reward ahead of the
    // closing.
    runner().Advance(platform::AdMediation::kRewardedSeconds + 5);
    EXPECT_NE(max_->ShownAd(), nullptr) << "it waits for the player";
    Click("Close");
    runner().Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"loaded:r", "hidden:r", "loaded:r", "reward:r", "hidden:r"}));
}

TEST_F(MediationStandInTest, AShowWithoutALoadedAdFailsToDisplay) {
    // Nothing was loaded for this unit. The refusal comes through the display callback, so it too
    // needs a frame.
    max_->ShowInterstitial("i", "p", "");
    runner().Step();
    EXPECT_EQ(journal, std::vector<std::string>{"display failed:i"});
    EXPECT_EQ(max_->ShownAd(), nullptr);
}

TEST_F(MediationStandInTest, TheAdQualityServiceJudgesWhatTheMediationFills) {
    // Works on a copy of the current services and installs it again, so the others stay as they
    // were and only the mediation changes.
    auto services = platform::Current();
    services.adMediation = max_;
    platform::Install(services);
    auto quality = platform::Current().adQuality;
    std::vector<std::string> verdicts;
    quality->onAdBlocked.Add(
        [&](const platform::adquality::Incident& i) { verdicts.push_back("blocked " + i.network); });
    quality->onAdAnalyzed.Add([&](const platform::adquality::Incident&) { verdicts.push_back("analyzed"); });
    // A single verdict is scripted: the first fill is blocked, and the second passes as analyzed.
    // The unit has to be watched before its load for the verdict to reach it.
    quality->ScriptVerdicts(platform::adquality::AdFormat::Interstitial, {{true, {"MALICIOUS"}}});
    quality->WatchInterstitial("i");
    max_->LoadInterstitial("i");
    runner().Step();
    EXPECT_EQ(verdicts, std::vector<std::string>{"blocked Stand-in Exchange"});
    EXPECT_FALSE(max_->IsInterstitialReady("i")) << "a blocked ad is taken away";
    max_->LoadInterstitial("i");
    runner().Step();
    EXPECT_EQ(verdicts, (std::vector<std::string>{"blocked Stand-in Exchange", "analyzed"}));
    EXPECT_TRUE(max_->IsInterstitialReady("i"));
}

}  // namespace
