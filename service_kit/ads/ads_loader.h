#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"
#include "platform/ad_mediation.h"

namespace kit {

// What the loaders of one chain and the ads service share about the full-screen ads.
struct AdsLoaderContext {
    std::string LastInterstitialPlacementId;
    int InterstitialRetryCount = 0;  // failed loads in a row
    // The caller's completion of the interstitial on screen; set while one is shown.
    std::function<void(bool)> InterstitialInvalidationCallback;
    std::string LastRewardedPlacementId;
    int RewardedRetryCount = 0;
    std::function<void(bool)> RewardedInvalidationCallback;
    // The reward granted by the rewarded ad on screen.
    std::optional<platform::mediation::Reward> Reward;
};

// One link of the loader chain: the ad-quality watch wraps the header bidding, which wraps the
// mediation. The ads service talks to the outermost only.
class IAdsLoader {
  public:
    virtual ~IAdsLoader() = default;
    virtual AdsLoaderContext& Context() = 0;
    virtual void InitializeBanner() = 0;
    virtual void InitializeMrec() = 0;
    virtual void InitializeInterstitial() = 0;
    virtual void InitializeRewarded() = 0;
    virtual void CreateBanner() = 0;
    virtual void CreateMrec() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual void InvokeInterstitialReload() = 0;
    virtual void InvokeRewardedReload() = 0;
    // An ad of the format must be loaded again.
    virtual engine::Event<>& OnInterstitialReloadRequired() = 0;
    virtual engine::Event<>& OnRewardedReloadRequired() = 0;
};

}  // namespace kit
