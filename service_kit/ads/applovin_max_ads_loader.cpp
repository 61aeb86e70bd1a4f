/*
 * Turns the mediation SDK's callbacks into retries, analytics events and one answer per show.
 * Initialization subscribes to the callbacks, which then work on the shared context: retry counts,
 * the pending show callback and the earned reward. Reloads are only announced through events, so
 * the subscriber decides when to call a load method. A reward has to arrive before its ad is
 * hidden, because hiding reads it, clears it and answers the caller.
 */
#include "service_kit/ads/applovin_max_ads_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/number_format.h"
#include "engine/routine.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/ads/max_sdk_info.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/kit_services.h"

namespace kit {

using platform::mediation::AdFormat;
using platform::mediation::AdInfo;
using platform::mediation::ErrorInfo;

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

// A free function, so the loader pointer is just a parameter and may dangle after the wait. The
// weak flag has to be checked first, and the pointer used only if it still locks.
engine::Routine ReloadAfter(double delay, std::weak_ptr<bool> alive, ApplovinMaxAdsLoader* loader,
                            bool interstitial) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (alive.lock()) {
        if (interstitial) {
            loader->InvokeInterstitialReload();
        } else {
            loader->InvokeRewardedReload();
        }
    }
}

// Hands the caller's completion its answer once and forgets it, so that a late callback of the
// mediation cannot answer the next show.
void Complete(std::function<void(bool)>& callback, bool success) {
    // The callback is emptied before it runs, so one that starts another show can store a new
    // callback without losing it on return. An empty callback is skipped.
    if (auto pending = std::exchange(callback, nullptr)) {
        pending(success);
    }
}

}  // namespace

ApplovinMaxAdsLoader::ApplovinMaxAdsLoader(const ZarnKitBaseServices& services,
                                           std::shared_ptr<const ApplovinMaxConfig> config)
    : max_(platform::Current().adMediation), services_(&services), config_(std::move(config)) {}

ApplovinMaxAdsLoader::~ApplovinMaxAdsLoader() = default;

// Each call adds another set of subscriptions, so calling it twice would handle every callback
// twice.
void ApplovinMaxAdsLoader::InitializeInterstitial() {
    auto& callbacks = max_->Callbacks(AdFormat::Interstitial);
    subscriptions_.push_back(engine::Subscribe(
        callbacks.onAdLoaded,
        [this](const std::string&, const AdInfo&) { context_.InterstitialRetryCount = 0; }));
    subscriptions_.push_back(
        engine::Subscribe(callbacks.onAdLoadFailed, [this](const std::string&, const ErrorInfo&) {
            // The counter is passed by reference, so one failure handler serves both formats while
            // each keeps its own backoff.
            OnAdLoadFailure(context_.InterstitialRetryCount, "InvokeInterstitialReload", true);
        }));
    subscriptions_.push_back(engine::Subscribe(
        callbacks.onAdDisplayFailed,
        [this](const std::string&, const ErrorInfo&, const AdInfo&) { OnInterstitialDisplayFailed(); }));
    subscriptions_.push_back(engine::Subscribe(
        callbacks.onAdHidden, [this](const std::string&, const AdInfo&) { OnInterstitialHidden(); }));
}

void ApplovinMaxAdsLoader::InitializeRewarded() {
    auto& callbacks = max_->Callbacks(AdFormat::Rewarded);
    subscriptions_.push_back(
        engine::Subscribe(callbacks.onAdLoaded,
                          [this](const std::string&, const AdInfo&) { context_.RewardedRetryCount = 0; }));
    subscriptions_.push_back(
        engine::Subscribe(callbacks.onAdLoadFailed, [this](const std::string&, const ErrorInfo&) {
            OnAdLoadFailure(context_.RewardedRetryCount, "InvokeRewardedReload", false);
        }));
    subscriptions_.push_back(engine::Subscribe(
        callbacks.onAdDisplayFailed,
        [this](const std::string&, const ErrorInfo&, const AdInfo&) { OnRewardedDisplayFailed(); }));
    subscriptions_.push_back(engine::Subscribe(
        callbacks.onAdHidden, [this](const std::string&, const AdInfo&) { OnRewardedHidden(); }));
    subscriptions_.push_back(
        engine::Subscribe(callbacks.onAdReceivedReward,
                          [this](const std::string& unit, const platform::mediation::Reward& reward,
                                 const AdInfo& info) { OnRewardedReceivedReward(unit, reward, info); }));
}

void ApplovinMaxAdsLoader::CreateBanner() {
    max_->CreateBanner(config_->ADUnitBanner(), platform::mediation::BannerPosition::BottomCenter);
    // Follows the creation because it addresses the banner by the same ad unit.
    max_->SetBannerBackgroundColor(config_->ADUnitBanner(), engine::Color::Clear());
}

void ApplovinMaxAdsLoader::CreateMrec() {
    max_->CreateMRec(config_->ADUnitMrec(), platform::mediation::BannerPosition::BottomCenter);
}

void ApplovinMaxAdsLoader::LoadInterstitial() {
    max_->LoadInterstitial(config_->ADUnitInterstitial());
}

void ApplovinMaxAdsLoader::LoadRewarded() {
    max_->LoadRewardedAd(config_->ADUnitRewarded());
}

// Loads nothing by itself; without a subscriber that calls LoadInterstitial no new ad is
// requested.
void ApplovinMaxAdsLoader::InvokeInterstitialReload() {
    interstitialReload_.Invoke();
}

void ApplovinMaxAdsLoader::InvokeRewardedReload() {
    rewardedReload_.Invoke();
}

// Tied to the ad unit and not to one load, so it has to be set before the load that should carry
// it.
void ApplovinMaxAdsLoader::SetBannerLocalExtraParameter(const std::string& key, const engine::Json& value) {
    max_->SetLocalExtraParameter(AdFormat::Banner, config_->ADUnitBanner(), key, value);
}

void ApplovinMaxAdsLoader::SetMRecLocalExtraParameter(const std::string& key, const engine::Json& value) {
    max_->SetLocalExtraParameter(AdFormat::MRec, config_->ADUnitMrec(), key, value);
}

void ApplovinMaxAdsLoader::SetInterstitialLocalExtraParameter(const std::string& key,
                                                              const engine::Json& value) {
    max_->SetLocalExtraParameter(AdFormat::Interstitial, config_->ADUnitInterstitial(), key, value);
}

void ApplovinMaxAdsLoader::SetRewardedAdLocalExtraParameter(const std::string& key,
                                                            const engine::Json& value) {
    max_->SetLocalExtraParameter(AdFormat::Rewarded, config_->ADUnitRewarded(), key, value);
}

void ApplovinMaxAdsLoader::OnAdLoadFailure(int& retryCount, const char* methodName, bool interstitial) {
    // Stops counting at the largest int, since one more increment would be signed overflow.
    if (retryCount < std::numeric_limits<int>::max()) {
        ++retryCount;
    }
    // The count is already raised, so the first failure waits 2 s, the next ones 4, 8, 16 and 32
    // s, and from the fifth on it stays at 32 s. A successful load resets the count to 0.
    const double delay = std::pow(2.0, std::min(MaxBackoffExponent, retryCount));
    services_->Logger->LogWarning(kOrigin, std::string("Ad load failed | Calling ") + methodName + " in " +
                                               engine::FormatFixed(delay, 2) + "s");
    // The pointer to this travels with alive_, which expires if the loader is destroyed before the
    // delay ends.
    services_->Threading->StartCoroutine(ReloadAfter(delay, alive_, this, interstitial));
}

void ApplovinMaxAdsLoader::OnInterstitialDisplayFailed() {
    // The reload is raised before the caller hears of the failure, so a next ad may already be on
    // its way when the callback runs.
    InvokeInterstitialReload();
    Complete(context_.InterstitialInvalidationCallback, false);
}

void ApplovinMaxAdsLoader::OnInterstitialHidden() {
    // Tracked before the callback runs, because the callback could start another show and change
    // the last placement id.
    services_->Analytics->TrackEvent(
        AdShownEvent(AdType::Interstitial, context_.LastInterstitialPlacementId, true));
    InvokeInterstitialReload();
    Complete(context_.InterstitialInvalidationCallback, true);
}

void ApplovinMaxAdsLoader::OnRewardedReceivedReward(const std::string& adUnitId,
                                                    const platform::mediation::Reward& reward,
                                                    const AdInfo& info) {
    // A pending callback is the sign that a rewarded show is still open; Complete empties it when
    // the show ends.
    if (!context_.RewardedInvalidationCallback) {
        // The ad it belongs to has closed and been answered; it must not count for the next one.
        services_->Logger->LogWarning(kOrigin, "Rewarded reward arrived after its ad closed | Ignored");
        return;
    }
    services_->Analytics->TrackEvent(AdRewardReceivedEvent(AdType::Rewarded, context_.LastRewardedPlacementId,
                                                           adUnitId, ToMaxSdkAdInfo(info)));
    // Only stored here. The caller is answered when the ad is hidden, not at the moment the reward
    // is earned.
    context_.Reward = reward;
}

void ApplovinMaxAdsLoader::OnRewardedDisplayFailed() {
    InvokeRewardedReload();
    // Cleared so that a reward left from this show cannot make the next one count as a success.
    context_.Reward.reset();
    Complete(context_.RewardedInvalidationCallback, false);
}

void ApplovinMaxAdsLoader::OnRewardedHidden() {
    // Must be read before the reset below. An ad closed early has no reward, so it is tracked and
    // answered with false.
    const bool success = context_.Reward.has_value();
    services_->Analytics->TrackEvent(
        AdShownEvent(AdType::Rewarded, context_.LastRewardedPlacementId, success));
    context_.Reward.reset();
    // The reward is cleared by now and success is held in a local, so a callback that starts
    // another show finds a clean state. The reload follows only after the caller has been
    // answered.
    Complete(context_.RewardedInvalidationCallback, success);
    InvokeRewardedReload();
}

}  // namespace kit
