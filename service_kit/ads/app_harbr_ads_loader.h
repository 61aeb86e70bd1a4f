/*
 * Declares a loader that decorates another one behind the same interface. Banner, MREC, context
 * and reload calls are forwarded inline, while full-screen initialization and loading get extra
 * steps in the source file. Retry counts and show callbacks stay in the wrapped loader's context;
 * this class adds just its own block counters and subscriptions.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "service_kit/ads/ads_loader.h"
#include "service_kit/ads/applovin_max_config.h"

namespace platform {
class AdQuality;
namespace adquality {
// A scoped enum has int as its default underlying type, so this declaration is enough to pass
// AdFormat by value below.
enum class AdFormat;
struct Incident;
}  // namespace adquality
}  // namespace platform

namespace kit {

struct ZarnKitBaseServices;

// The chain's outermost loader: asks the ad-quality service to watch each full-screen load and
// loads again after an ad it blocked, with a limit on blocks in a row.
class AppHarbrAdsLoader final : public IAdsLoader {
  public:
    static constexpr const char* ForceCloseReason = "APP_EXPERIENCE_FORCE_CLOSE_AD";

    // The services are taken by reference and kept as a plain pointer, so they must outlive the
    // loader.
    AppHarbrAdsLoader(std::shared_ptr<IAdsLoader> impl, const ZarnKitBaseServices& services,
                      std::shared_ptr<const ApplovinMaxConfig> config);
    ~AppHarbrAdsLoader() override;

    AdsLoaderContext& Context() override { return impl_->Context(); }
    void InitializeBanner() override { impl_->InitializeBanner(); }
    void InitializeMrec() override { impl_->InitializeMrec(); }
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override { impl_->CreateBanner(); }
    void CreateMrec() override { impl_->CreateMrec(); }
    void LoadInterstitial() override;
    void LoadRewarded() override;
    // Raises the same event that OnInterstitialReloadRequired returns, so a subscriber cannot tell
    // a blocked ad from a failed load.
    void InvokeInterstitialReload() override { impl_->InvokeInterstitialReload(); }
    void InvokeRewardedReload() override { impl_->InvokeRewardedReload(); }
    engine::Event<>& OnInterstitialReloadRequired() override { return impl_->OnInterstitialReloadRequired(); }
    engine::Event<>& OnRewardedReloadRequired() override { return impl_->OnRewardedReloadRequired(); }

  private:
    [[nodiscard]] bool IsOn() const { return config_->AppHarbrEnabled(); }
    // Follows the service's incidents of one format.
    void Watch(platform::adquality::AdFormat format,
               void (AppHarbrAdsLoader::*onBlocked)(const platform::adquality::Incident&),
               int& seqBlockCount);
    void OnInterstitialBlocked(const platform::adquality::Incident& incident);
    void OnRewardedBlocked(const platform::adquality::Incident& incident);
    void LogAdForceClosed(const platform::adquality::Incident& incident);
    void LogAdBlockIgnored(const platform::adquality::Incident& incident, int count);
    void LogAdBlocked(const platform::adquality::Incident& incident);

    std::shared_ptr<IAdsLoader> impl_;
    const ZarnKitBaseServices* services_;
    std::shared_ptr<const ApplovinMaxConfig> config_;
    std::shared_ptr<platform::AdQuality> appHarbr_;
    // Blocks since the last analyzed ad of the format, not a total for the session.
    int interstitialSeqBlockCount_ = 0;
    int rewardedSeqBlockCount_ = 0;
    // Declared last and so destroyed first, while the counters its handlers refer to still exist.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace kit
