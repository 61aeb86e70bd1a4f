#pragma once

#include <memory>
#include <string>

#include "service_kit/base/ads_service.h"

namespace kit {

struct ZarnKitBaseServices;

// Holds interstitials back for a while after the app starts, after the last interstitial and
// after the last rewarded ad that paid out; everything else passes straight on.
class RateLimitedAdsService final : public IAdsService {
  public:
    RateLimitedAdsService(std::shared_ptr<IAdsService> impl, const ZarnKitBaseServices& services)
        : impl_(std::move(impl)), services_(&services) {}

    void ShowBanner() override { impl_->ShowBanner(); }
    void HideBanner() override { impl_->HideBanner(); }
    void ShowMrec() override { impl_->ShowMrec(); }
    void HideMrec() override { impl_->HideMrec(); }
    void ShowInterstitial(const std::string& interstitialId, Callback action) override;
    // No limit; a completed one still moves the interstitial stamp.
    void ShowInterstitialForced(const std::string& interstitialId, Callback action) override;
    bool IsInterstitialReady() override { return impl_->IsInterstitialReady(); }
    bool IsInterstitialReadyForShow() override;
    void ShowRewardedAd(const std::string& rewardedAdId, Callback action) override;
    bool IsRewardedAdReady() override { return impl_->IsRewardedAdReady(); }

    void RegisterInterstitial(bool success);
    void RegisterRewarded(bool success);
    // Real seconds since the app started.
    [[nodiscard]] static float GetSecondsSinceStart();

  private:
    bool CanShowInterstitial();
    Callback InterstitialWrapper(Callback action);

    float lastInterstitialPerformedAt_ = 0;
    float lastRewardedPerformedAt_ = 0;
    std::shared_ptr<IAdsService> impl_;
    const ZarnKitBaseServices* services_;
};

}  // namespace kit
