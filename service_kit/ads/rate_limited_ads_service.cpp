/*
 * Wraps another ads service and refuses interstitials that come too soon. Callbacks passed to the
 * wrapped service stamp the time of each successful interstitial and rewarded ad, and
 * CanShowInterstitial compares those stamps with the limits in the current configuration. Rewarded
 * ads are never held back themselves, but their stamp delays interstitials.
 */
#include "service_kit/ads/rate_limited_ads_service.h"

#include "engine/number_format.h"
#include "engine/time.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/base/kit_services.h"

namespace kit {

namespace {
std::string F2(float value) {
    return engine::FormatFixed(value, 2);
}
}  // namespace

float RateLimitedAdsService::GetSecondsSinceStart() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

// The stamp moves before the caller's action runs, so an interstitial requested from inside that
// action already meets the new limit. The callback holds a bare this, so the service must outlive
// a running ad.
IAdsService::Callback RateLimitedAdsService::InterstitialWrapper(Callback action) {
    return [this, action = std::move(action)](bool result) {
        RegisterInterstitial(result);
        if (action) {
            action(result);
        }
    };
}

void RateLimitedAdsService::ShowInterstitial(const std::string& interstitialId, Callback action) {
    // This check includes readiness, so an unready ad is also refused here with an immediate
    // false, without reaching impl_.
    if (CanShowInterstitial()) {
        impl_->ShowInterstitial(interstitialId, InterstitialWrapper(std::move(action)));
    } else if (action) {
        action(false);
    }
}

void RateLimitedAdsService::ShowInterstitialForced(const std::string& interstitialId, Callback action) {
    impl_->ShowInterstitial(interstitialId, InterstitialWrapper(std::move(action)));
}

bool RateLimitedAdsService::IsInterstitialReadyForShow() {
    // Readiness comes first, so the rate-limit log lines appear only when an ad could otherwise be
    // shown.
    return impl_->IsInterstitialReady() && CanShowInterstitial();
}

void RateLimitedAdsService::ShowRewardedAd(const std::string& rewardedAdId, Callback action) {
    impl_->ShowRewardedAd(rewardedAdId, [this, action = std::move(action)](bool result) {
        RegisterRewarded(result);
        if (action) {
            action(result);
        }
    });
}

void RateLimitedAdsService::RegisterInterstitial(bool success) {
    // A failed show leaves the old stamp, so it does not start a new waiting period.
    if (success) {
        lastInterstitialPerformedAt_ = GetSecondsSinceStart();
    }
}

void RateLimitedAdsService::RegisterRewarded(bool success) {
    if (success) {
        lastRewardedPerformedAt_ = GetSecondsSinceStart();
    }
}

bool RateLimitedAdsService::CanShowInterstitial() {
    // Read once, so all the limits are judged at the same moment.
    const float now = GetSecondsSinceStart();
    const AdConfig config = services_->Data->GetAdConfig();
    auto& logger = *services_->Logger;
    const char* origin = AdsServiceConfig::LoggerOrigin;
    // The comparison is strict: with a limit of 30, 29.5 seconds is refused and 30 passes.
    if (now < static_cast<float>(config.skipAfterAppStart)) {
        logger.Log(origin, "Interstitial rate-limited | skipAfterAppStart: " +
                               std::to_string(config.skipAfterAppStart) +
                               " | Seconds since start: " + F2(now));
        return false;
    }
    // The stamp starts at 0, so before the first interstitial this limit counts from app start:
    // with a limit of 60 and now at 45, since is 45 and the show is refused.
    if (const float since = now - lastInterstitialPerformedAt_;
        since < static_cast<float>(config.skipAfterAnyInterstitial)) {
        logger.Log(origin, "Interstitial rate-limited | skipAfterAnyInterstitial: " +
                               std::to_string(config.skipAfterAnyInterstitial) +
                               " | Seconds since inter: " + F2(since) + " | Seconds since start: " + F2(now) +
                               " | Last inter at: " + F2(lastInterstitialPerformedAt_));
        return false;
    }
    if (const float since = now - lastRewardedPerformedAt_;
        since < static_cast<float>(config.skipAfterAnyRewarded)) {
        logger.Log(origin, "Interstitial rate-limited | skipAfterAnyRewarded: " +
                               std::to_string(config.skipAfterAnyRewarded) + " | Seconds since reward: " +
                               F2(since) + " | Seconds since start: " + F2(now) +
                               " | Last rewarded at: " + F2(lastRewardedPerformedAt_));
        return false;
    }
    return impl_->IsInterstitialReady();
}

}  // namespace kit
