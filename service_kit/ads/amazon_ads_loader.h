#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "service_kit/ads/ads_loader.h"
#include "service_kit/ads/applovin_max_config.h"

namespace platform {
class HeaderBidding;
namespace bidding {
struct Request;
}
}  // namespace platform

namespace kit {

class ApplovinMaxAdsLoader;
struct ZarnKitBaseServices;

// Runs one header bid before the first mediation request of each format; the bid's answer (or
// error) rides on that request as a local extra parameter. Later requests go straight on.
class AmazonAdsLoader final : public IAdsLoader {
  public:
    static constexpr int AmazonVideoWidth = 320;
    static constexpr int AmazonVideoHeight = 480;
    static constexpr int AmazonPhoneBannerWidth = 320;
    static constexpr int AmazonPhoneBannerHeight = 50;
    static constexpr int AmazonTabletBannerWidth = 728;
    static constexpr int AmazonTabletBannerHeight = 90;
    static constexpr int AmazonMrecWidth = 300;
    static constexpr int AmazonMrecHeight = 250;
    static constexpr const char* AmazonAdResponseKey = "amazon_ad_response";
    static constexpr const char* AmazonAdErrorKey = "amazon_ad_error";
    // A bid still unanswered after this much wall time no longer holds its request back.
    static constexpr double BidTimeoutSeconds = 5;

    // Starts the bidding SDK when an app id is configured.
    AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> applovinMaxAdsLoader,
                    const ZarnKitBaseServices& services, std::shared_ptr<const ApplovinMaxConfig> config);
    ~AmazonAdsLoader() override;

    AdsLoaderContext& Context() override;
    void InitializeBanner() override;
    void InitializeMrec() override;
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override { Request(Format::Banner); }
    void CreateMrec() override { Request(Format::Mrec); }
    void LoadInterstitial() override { Request(Format::Interstitial); }
    void LoadRewarded() override { Request(Format::Rewarded); }
    void InvokeInterstitialReload() override;
    void InvokeRewardedReload() override;
    engine::Event<>& OnInterstitialReloadRequired() override;
    engine::Event<>& OnRewardedReloadRequired() override;

    [[nodiscard]] bool IsAmazonEnabled() const { return !config_->AmazonAppId().empty(); }

  private:
    enum class Format { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3 };
    struct Bid {
        std::shared_ptr<platform::bidding::Request> request;
        bool initialized = false;  // sent
        bool video = false;
    };
    struct Answer;  // one sent bid's outcome, shared with its callbacks and time-out

    void InitializeAmazon();
    void Prepare(Format format);
    void Request(Format format);
    void Send(Format format);
    void RunMax(Format format);
    void OnBidSuccess(Format format, const std::string& pricePoint, const engine::Json& response);
    void OnBidFailure(Format format, int code, const std::string& message, const engine::Json& error);
    static engine::Routine TimeOut(std::shared_ptr<Answer> answer, double deadline);

    std::shared_ptr<ApplovinMaxAdsLoader> applovinMaxAdsLoader_;
    const ZarnKitBaseServices* services_;
    std::shared_ptr<const ApplovinMaxConfig> config_;
    std::shared_ptr<platform::HeaderBidding> aps_;
    std::array<Bid, 4> bids_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
