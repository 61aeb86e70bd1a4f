#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "game/state/state_fixture.h"

namespace {

using game::AdsService;
using game::GameData;
using game::HapticService;

// Records what reaches the kit's ads facade.
class RecordingAds final : public kit::IAdsService {
  public:
    void ShowBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void ShowMrec() override {}
    void HideMrec() override {}
    // The callback is dropped without being run, so a callback seen by a test could only have come
    // from the wrapper itself.
    void ShowInterstitial(const std::string& id, Callback /*callback*/) override {
        calls.push_back("interstitial " + id);
    }
    void ShowInterstitialForced(const std::string& /*id*/, Callback /*callback*/) override {}
    bool IsInterstitialReady() override { return true; }
    bool IsInterstitialReadyForShow() override { return true; }
    // The callback runs with true before this returns, so a test can check the outcome right after
    // the call.
    void ShowRewardedAd(const std::string& id, Callback callback) override {
        calls.push_back("rewarded " + id);
        callback(true);
    }
    // This is false while the interstitial checks are true, so a wrapper that asked the wrong one
    // would be noticed.
    bool IsRewardedAdReady() override { return false; }

    std::vector<std::string> calls;
};

class ServiceWrappersTest : public test::StateTest {
  protected:
    void BootWithAds(const std::string& gameConfig) {
        BootWith(gameConfig);
        // The recorder is handed over once the game has booted. The fixture shares ownership with
        // the kit so that it can read the calls afterwards.
        ads_ = std::make_shared<RecordingAds>();
        kit::ZarnKit::Ads().Initialize(ads_);
    }
    std::shared_ptr<RecordingAds> ads_;
};

TEST_F(ServiceWrappersTest, InterstitialGates) {
    // levelIndex is zero-based while startLevel is a level number. Index 8 is level 9 and is
    // refused with a start level of 10; index 9 is level 10 and passes, so the limit is inclusive.
    struct Case {
        const char* what;
        bool noAds;
        int levelIndex;
        int startLevel;
        bool enabled;
        bool rateUsDue;
        bool preventIfRateUs;
        bool shown;
    };
    // Level number 10 (index 9) is a rate-us level with rateUsOnLevel 10 and interval 0.
    const std::vector<Case> cases = {
        {"all gates pass", false, 9, 0, true, false, true, true},
        {"ad-free purchase", true, 9, 0, true, false, true, false},
        {"below the start level", false, 8, 10, true, false, false, false},
        {"at the start level", false, 9, 10, true, false, false, true},
        {"interstitials off", false, 9, 0, false, false, false, false},
        {"rate-us due and asked to wait", false, 9, 0, true, true, true, false},
        {"rate-us due but not asked", false, 9, 0, true, true, false, true},
    };
    // A due rate-us prompt is set up with rateUsOnLevel 10, which matches index 9; 99 keeps it
    // away. It blocks the ad only when the caller also passes preventIfRateUs.
    for (const Case& c : cases) {
        const std::string config =
            std::string(R"({"enableInterstitials": )") + (c.enabled ? "true" : "false") +
            R"(, "adsConfig": {"interstitialStartLevel": )" + std::to_string(c.startLevel) +
            R"(}, "rateUsOnLevel": )" + (c.rateUsDue ? "10" : "99") + R"(, "rateUsLevelInterval": 0})";
        RelaunchWith(config);
        engine().prefs().DeleteAll();  // each case is a new player
        // A new recorder for each case keeps the calls of earlier cases out of the comparison.
        ads_ = std::make_shared<RecordingAds>();
        kit::ZarnKit::Ads().Initialize(ads_);
        GameData::Inst().SetCurrentLevelIndex(c.levelIndex);
        if (c.noAds) {
            GameData::Inst().NoAdsPurchased();
        }
        bool called = false;
        AdsService::ShowInterstitial(
            "ad_interstitial_win_next", [&](bool) { called = true; }, c.preventIfRateUs);
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"interstitial ad_interstitial_win_next"}
                    : std::vector<std::string>{};
        EXPECT_EQ(ads_->calls, expected) << c.what;
        EXPECT_FALSE(called) << c.what << ": a refused request never calls back";
    }
}

TEST_F(ServiceWrappersTest, TheAdFreePurchaseStopsBannersButNotRewardedAds) {
    BootWithAds("{}");
    GameData::Inst().NoAdsPurchased();
    // The purchase stops this request, so no "banner" is recorded, while hiding still goes
    // through.
    AdsService::ShowBanner();
    AdsService::HideBanner();
    bool earned = false;
    AdsService::ShowRewarded("ad_rewarded_booster", [&](bool ok) { earned = ok; });
    EXPECT_EQ(ads_->calls, (std::vector<std::string>{"hide banner", "rewarded ad_rewarded_booster"}));
    EXPECT_TRUE(earned);
    // Availability repeats what the kit reports and ignores the purchase; the gates apply when an
    // ad is requested.
    EXPECT_TRUE(AdsService::IsInterstitialAvailable());
    EXPECT_FALSE(AdsService::IsRewardedAvailable());
}

TEST_F(ServiceWrappersTest, HapticsFollowTheSettingOnEveryCall) {
    BootWith("{}");
    HapticService::MakeButtonHaptic();
    HapticService::MakeLight();
    HapticService::MakeMedium();
    HapticService::MakeHeavy();
    HapticService::MakeExplosion();
    // Haptics start on, so this turns them off. The next two calls leave no trace, which shows
    // that the setting is read on each call.
    GameData::Inst().GetSettings().ToggleHaptic();
    HapticService::MakeLight();
    HapticService::MakeExplosion();
    EXPECT_EQ(platform::Current().haptics->Calls(),
              (std::vector<std::string>{"vibrate", "light", "medium", "heavy", "failure"}));
}

}  // namespace
