#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "service_kit/ads/ads_loader.h"
#include "service_kit/ads/applovin_max_config.h"

namespace platform {
class AdMediation;
}

namespace kit {

struct ZarnKitBaseServices;

// The chain's innermost loader, over the mediation SDK: creates the banner and MREC, loads the
// full-screen ads and reloads failed ones with a growing delay, reports closed ads and rewards,
// answers the caller of a show, and asks for the next ad when one is used up.
class ApplovinMaxAdsLoader final : public IAdsLoader {
  public:
    // Reload delays double from 2 s up to 2^MaxBackoffExponent s.
    static constexpr int MaxBackoffExponent = 5;

    ApplovinMaxAdsLoader(const ZarnKitBaseServices& services,
                         std::shared_ptr<const ApplovinMaxConfig> config);
    ~ApplovinMaxAdsLoader() override;

    AdsLoaderContext& Context() override { return context_; }
    void InitializeBanner() override {}
    void InitializeMrec() override {}
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override;
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void InvokeInterstitialReload() override;
    void InvokeRewardedReload() override;
    engine::Event<>& OnInterstitialReloadRequired() override { return interstitialReload_; }
    engine::Event<>& OnRewardedReloadRequired() override { return rewardedReload_; }

    // The mediation's local extra parameters of each format's ad unit.
    void SetBannerLocalExtraParameter(const std::string& key, const engine::Json& value);
    void SetMRecLocalExtraParameter(const std::string& key, const engine::Json& value);
    void SetInterstitialLocalExtraParameter(const std::string& key, const engine::Json& value);
    void SetRewardedAdLocalExtraParameter(const std::string& key, const engine::Json& value);

  private:
    void OnAdLoadFailure(int& retryCount, const char* methodName, bool interstitial);

    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedReceivedReward(const std::string& adUnitId, const platform::mediation::Reward& reward,
                                  const platform::mediation::AdInfo& info);
    void OnRewardedHidden();
    void OnRewardedDisplayFailed();

    std::shared_ptr<platform::AdMediation> max_;
    const ZarnKitBaseServices* services_;
    std::shared_ptr<const ApplovinMaxConfig> config_;
    AdsLoaderContext context_;
    engine::Event<> interstitialReload_;
    engine::Event<> rewardedReload_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the delayed reloads
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace kit
