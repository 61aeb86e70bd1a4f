/*
 * Shows ads through the mediation and answers callers with a success flag. Both full-screen
 * formats take one path: ShowInterstitial and ShowRewardedAd evaluate their checks, pack them with
 * a show function into a FullScreenShow, and Show decides, logs, tracks and answers. The answer to
 * a started ad waits in an invalidation callback in the loader's context, which is shared with the
 * loader. A filled slot there means an ad is pending. Nothing here empties it, so the side that
 * answers must also clear it, or later requests of that format are refused.
 */
#include "service_kit/ads/applovin_max_ads_service.h"

#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/ads/applovin_max_callback_listener.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/kit_services.h"

namespace kit {

namespace {
constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;
}  // namespace

ApplovinMaxAdsService::ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader,
                                             const ZarnKitBaseServices& services,
                                             std::shared_ptr<const ApplovinMaxConfig> applovinMaxConfig)
    : max_(platform::Current().adMediation),
      adsLoader_(std::move(adsLoader)),
      services_(&services),
      applovinMaxConfig_(std::move(applovinMaxConfig)) {
    // The handlers capture this, so the subscriptions are members. They are declared after
    // adsLoader_ and therefore destroyed before the service gives up its hold on the loader.
    interstitialReload_ = engine::Subscribe(adsLoader_->OnInterstitialReloadRequired(),
                                            [this] { OnInterstitialReloadRequired(); });
    rewardedReload_ =
        engine::Subscribe(adsLoader_->OnRewardedReloadRequired(), [this] { OnRewardedReloadRequired(); });
}

ApplovinMaxAdsService::~ApplovinMaxAdsService() = default;

void ApplovinMaxAdsService::SaveInvoke(const Callback& callback, bool result) {
    if (!callback) {
        return;
    }
    try {
        callback(result);
    } catch (...) {
        // A caller's failure must not stop the ads.
    }
}

void ApplovinMaxAdsService::ShowBanner() {
    if (applovinMaxConfig_->BannerEnabled()) {
        max_->ShowBanner(applovinMaxConfig_->ADUnitBanner());
    }
}

void ApplovinMaxAdsService::HideBanner() {
    // Hiding ignores the slot switch, so a banner shown earlier can still be taken down after the
    // remote configuration turns banners off.
    max_->HideBanner(applovinMaxConfig_->ADUnitBanner());
}

void ApplovinMaxAdsService::ShowMrec() {
    if (applovinMaxConfig_->MrecEnabled()) {
        max_->ShowMRec(applovinMaxConfig_->ADUnitMrec());
    }
}

void ApplovinMaxAdsService::HideMrec() {
    max_->HideMRec(applovinMaxConfig_->ADUnitMrec());
}

bool ApplovinMaxAdsService::IsInterstitialReady() {
    // An empty unit id counts as not ready and is never passed to the mediation.
    const auto& unit = applovinMaxConfig_->ADUnitInterstitial();
    return !unit.empty() && max_->IsInterstitialReady(unit);
}

bool ApplovinMaxAdsService::IsRewardedAdReady() {
    const auto& unit = applovinMaxConfig_->ADUnitRewarded();
    return !unit.empty() && max_->IsRewardedAdReady(unit);
}

// The order of the checks decides what is tracked: a disabled slot tracks nothing, a pending ad
// leaves a request event, and an unready one leaves a request and a no-fill event. Each early
// return answers false itself; past them, only the function given to format.show answers.
void ApplovinMaxAdsService::Show(const FullScreenShow& format, const std::string& placementId,
                                 const Callback& action) {
    auto& logger = *services_->Logger;
    const std::string kind = format.kind;
    logger.Log(kOrigin, std::string(format.request) + " requested | Placement: " + placementId);
    if (!format.enabled) {
        logger.Log(kOrigin, kind + " disabled | Placement: " + placementId);
        SaveInvoke(action, false);
        return;
    }
    services_->Analytics->TrackEvent(AdRequestEvent(format.type, placementId));
    if (format.pending) {
        // One is on screen; taking its place would leave its caller without an answer.
        logger.LogWarning(kOrigin, kind + " already showing | Placement: " + placementId);
        SaveInvoke(action, false);
        return;
    }
    if (!format.ready) {
        logger.Log(kOrigin, kind + " not ready | Placement: " + placementId);
        services_->Analytics->TrackEvent(AdNoFillEvent(format.type, placementId));
        SaveInvoke(action, false);
        return;
    }
    logger.Log(kOrigin, std::string(format.request) + " ready | Placement: " + placementId);
    // The wrapper copies the action because the answer comes after the caller's reference may be
    // gone. It is non-empty even when the caller passed no callback, so the slot still marks the
    // ad as pending.
    format.show([action](bool success) { SaveInvoke(action, success); });
    services_->Analytics->TrackEvent(AdStartEvent(format.type, placementId));
}

void ApplovinMaxAdsService::ShowInterstitial(const std::string& placementId, Callback action) {
    auto& context = adsLoader_->Context();
    const bool enabled = applovinMaxConfig_->InterEnabled();
    // Short-circuiting keeps a disabled slot from querying the mediation. The lambda may capture
    // by reference because Show runs it before returning.
    Show({AdType::Interstitial, "Interstitial", "ShowInterstitial", enabled,
          static_cast<bool>(context.InterstitialInvalidationCallback), enabled && IsInterstitialReady(),
          [&](Callback done) {
              // Stored before the show call, so that an answer arriving during that call already
              // finds it.
              context.InterstitialInvalidationCallback = std::move(done);
              max_->ShowInterstitial(applovinMaxConfig_->ADUnitInterstitial(), placementId, "");
              context.LastInterstitialPlacementId = placementId;  // read when the ad closes
          }},
         placementId, action);
}

// There are no time limits here to skip, so a forced show still has to pass the switch, pending
// and readiness checks.
void ApplovinMaxAdsService::ShowInterstitialForced(const std::string& placementId, Callback action) {
    ShowInterstitial(placementId, std::move(action));
}

void ApplovinMaxAdsService::ShowRewardedAd(const std::string& placementId, Callback action) {
    auto& context = adsLoader_->Context();
    const bool enabled = applovinMaxConfig_->RewardEnabled();
    Show({AdType::Rewarded, "Rewarded", "ShowRewardedAd", enabled,
          static_cast<bool>(context.RewardedInvalidationCallback), enabled && IsRewardedAdReady(),
          [&](Callback done) {
              context.Reward.reset();  // a reward of an earlier ad never counts for this one
              context.RewardedInvalidationCallback = std::move(done);
              max_->ShowRewardedAd(applovinMaxConfig_->ADUnitRewarded(), placementId, "");
              context.LastRewardedPlacementId = placementId;
          }},
         placementId, action);
}

void ApplovinMaxAdsService::OnInterstitialReloadRequired() {
    services_->Logger->Log(kOrigin, "Reloading interstitial");
    adsLoader_->LoadInterstitial();
}

void ApplovinMaxAdsService::OnRewardedReloadRequired() {
    services_->Logger->Log(kOrigin, "Reloading rewarded");
    adsLoader_->LoadRewarded();
}

}  // namespace kit
