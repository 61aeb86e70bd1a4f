/*
 * Drives a kit::LazyAdsService through the time before and after Initialize hands it a real
 * service. RecordingAds plays that real service and notes show and hide calls as text, so
 * forwarded calls can be compared as a list. Apply turns the same words back into calls, which
 * lets a case state its input and its expected replay in one vocabulary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service_kit/base/ads_service.h"

namespace {

using kit::IAdsService;

class RecordingAds final : public IAdsService {
  public:
    std::vector<std::string> calls;
    bool ready = true;
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowMrec() override { calls.push_back("ShowMrec"); }
    void HideMrec() override { calls.push_back("HideMrec"); }
    void ShowInterstitial(const std::string& id, Callback) override { calls.push_back("Inter " + id); }
    void ShowInterstitialForced(const std::string& id, Callback) override { calls.push_back("Forced " + id); }
    bool IsInterstitialReady() override { return ready; }
    bool IsInterstitialReadyForShow() override { return ready; }
    // Answers true before it returns, whatever `ready` says, while the interstitial methods above
    // drop their callback. The callback is called unchecked, so tests hand a real one to an
    // installed recorder.
    void ShowRewardedAd(const std::string& id, Callback cb) override {
        calls.push_back("Rewarded " + id);
        cb(true);
    }
    bool IsRewardedAdReady() override { return ready; }
};

struct ReplayCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> expectedAtInstall;
};

void Apply(IAdsService& ads, const std::string& call) {
    // Names must match exactly: a string that matches none of the four makes no call.
    if (call == "ShowBanner")
        ads.ShowBanner();
    if (call == "HideBanner")
        ads.HideBanner();
    if (call == "ShowMrec")
        ads.ShowMrec();
    if (call == "HideMrec")
        ads.HideMrec();
}

TEST(LazyAdsServiceTest, ReplaysTheLastBannerAndMrecStateOnceAtInstallation) {
    // Only the final state is replayed: three banner calls shrink to one ShowBanner, and an MREC
    // that ended hidden gives no call at all, not a HideMrec. In "both shown" the MREC came first,
    // yet the banner is expected first, so the replay order is fixed.
    const std::vector<ReplayCase> cases = {
        {"nothing", {}, {}},
        {"banner shown, hidden, shown", {"ShowBanner", "HideBanner", "ShowBanner"}, {"ShowBanner"}},
        {"mrec shown then hidden", {"ShowMrec", "HideMrec"}, {}},
        {"both shown", {"ShowMrec", "ShowBanner"}, {"ShowBanner", "ShowMrec"}},
    };
    for (const auto& c : cases) {
        kit::LazyAdsService lazy;
        for (const auto& call : c.before) {
            Apply(lazy, call);
        }
        auto real = std::make_shared<RecordingAds>();
        EXPECT_FALSE(lazy.IsInitialized());
        lazy.Initialize(real);
        EXPECT_TRUE(lazy.IsInitialized());
        EXPECT_EQ(real->calls, c.expectedAtInstall) << c.name;
    }
}

TEST(LazyAdsServiceTest, BeforeInstallationRewardedFailsAtOnceAndInterstitialNeverCalls) {
    kit::LazyAdsService lazy;
    std::vector<bool> rewarded;
    int interstitialCalls = 0;
    std::vector<bool> forced;
    lazy.ShowRewardedAd("ad_rewarded_tile", [&](bool ok) { rewarded.push_back(ok); });
    lazy.ShowInterstitial("ad_interstitial_win_next", [&](bool) { ++interstitialCalls; });
    lazy.ShowInterstitialForced("ad_interstitial_win_next", [&](bool ok) { forced.push_back(ok); });
    lazy.ShowRewardedAd("ad_rewarded_tile", nullptr);
    // Comparing whole vectors checks the count too: one answer from the first call, none from the
    // null callback.
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(forced, std::vector<bool>{false});
    EXPECT_EQ(interstitialCalls, 0);
    EXPECT_FALSE(lazy.IsInterstitialReady());
    EXPECT_FALSE(lazy.IsInterstitialReadyForShow());
    EXPECT_FALSE(lazy.IsRewardedAdReady());
}

TEST(LazyAdsServiceTest, AfterInstallationCallsPassThroughAndASecondInstallReplaysNothing) {
    kit::LazyAdsService lazy;
    lazy.ShowBanner();
    auto first = std::make_shared<RecordingAds>();
    lazy.Initialize(first);
    // The facade reports the recorder's false, yet the show below still gets through and earns
    // true, so readiness does not gate it.
    first->ready = false;
    EXPECT_FALSE(lazy.IsRewardedAdReady());
    bool earned = false;
    lazy.ShowRewardedAd("ad_rewarded_tile", [&](bool ok) { earned = ok; });
    EXPECT_TRUE(earned);
    auto second = std::make_shared<RecordingAds>();
    lazy.Initialize(second);
    EXPECT_TRUE(second->calls.empty());
    lazy.ShowInterstitial("ad_interstitial_win_next", nullptr);
    EXPECT_EQ(second->calls, std::vector<std::string>{"Inter ad_interstitial_win_next"});
}

}  // namespace
