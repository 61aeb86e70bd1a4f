#pragma once

#include <memory>
#include <string>

#include "service_kit/ads/ads_loader.h"
#include "service_kit/ads/applovin_max_config.h"
#include "service_kit/base/ads_service.h"
#include "service_kit/base/analytics_types.h"

namespace platform {
class AdMediation;
}

namespace kit {

class ApplovinMaxCallbackListener;
struct ZarnKitBaseServices;

// Shows the banner, the MREC and the full-screen ads through the mediation, with analytics for
// every request, start and no-fill, and answers each caller exactly once; loads the next ad
// when the loader chain asks for it.
class ApplovinMaxAdsService final : public IAdsService {
  public:
    ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, const ZarnKitBaseServices& services,
                          std::shared_ptr<const ApplovinMaxConfig> applovinMaxConfig);
    ~ApplovinMaxAdsService() override;

    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowInterstitial(const std::string& interstitialId, Callback action) override;
    void ShowInterstitialForced(const std::string& interstitialId, Callback action) override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyForShow() override { return IsInterstitialReady(); }
    void ShowRewardedAd(const std::string& rewardedAdId, Callback action) override;
    bool IsRewardedAdReady() override;

    // The analytics of the mediation's callbacks live as long as the service.
    void KeepCallbackListener(std::shared_ptr<ApplovinMaxCallbackListener> listener) {
        callbackListener_ = std::move(listener);
    }

    // Calls the callback, if any, and swallows what it throws.
    static void SaveInvoke(const Callback& callback, bool result);

  private:
    // What differs between the two full-screen formats in a show.
    struct FullScreenShow {
        AdType type;
        const char* kind;     // "Interstitial", "Rewarded"
        const char* request;  // "ShowInterstitial", "ShowRewardedAd"
        bool enabled;
        bool pending;  // one is on screen
        bool ready;
        std::function<void(Callback done)> show;
    };
    void Show(const FullScreenShow& format, const std::string& placementId, const Callback& action);
    void OnInterstitialReloadRequired();
    void OnRewardedReloadRequired();

    std::shared_ptr<platform::AdMediation> max_;
    std::shared_ptr<IAdsLoader> adsLoader_;
    const ZarnKitBaseServices* services_;
    std::shared_ptr<const ApplovinMaxConfig> applovinMaxConfig_;
    std::shared_ptr<ApplovinMaxCallbackListener> callbackListener_;
    engine::Subscription interstitialReload_;
    engine::Subscription rewardedReload_;
};

}  // namespace kit
