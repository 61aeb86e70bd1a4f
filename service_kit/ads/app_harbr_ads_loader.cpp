/*
 * Wraps another loader and reacts to the ad-quality service's incidents for full-screen ads.
 * Initialization subscribes to the service, and each load first names its ad unit to the service
 * and then goes down the chain. A blocked ad raises a reload until too many blocks come in a row;
 * an analyzed ad of the same format ends the row. With the service disabled in the configuration,
 * calls simply pass through.
 */
#include "service_kit/ads/app_harbr_ads_loader.h"

#include <algorithm>

#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/base/kit_services.h"

namespace kit {

using platform::adquality::AdFormat;
using platform::adquality::Incident;

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

// One matching entry among several reasons is enough, and the match is on the whole string.
bool IsAdBlockedByForceClose(const Incident& incident) {
    return std::find(incident.blockReasons.begin(), incident.blockReasons.end(),
                     AppHarbrAdsLoader::ForceCloseReason) != incident.blockReasons.end();
}

// Reasons "A" and "B" give "A,B"; an incident without reasons gives an empty string.
std::string Reasons(const Incident& incident) {
    std::string joined;
    for (const auto& reason : incident.blockReasons) {
        joined += (joined.empty() ? "" : ",") + reason;
    }
    return joined;
}

std::string Describe(const Incident& incident) {
    return std::string("Format: ") + platform::adquality::AdFormatName(incident.format) + " | " +
           "Network: " + incident.network + " | " + "Creative: " + incident.creativeId;
}

}  // namespace

AppHarbrAdsLoader::AppHarbrAdsLoader(std::shared_ptr<IAdsLoader> impl, const ZarnKitBaseServices& services,
                                     std::shared_ptr<const ApplovinMaxConfig> config)
    : impl_(std::move(impl)),
      services_(&services),
      config_(std::move(config)),
      appHarbr_(platform::Current().adQuality) {}

AppHarbrAdsLoader::~AppHarbrAdsLoader() = default;

// The service's events carry incidents of all formats, so both handlers filter by format. The
// counter is captured by reference and must outlive the subscription, which holds here because
// both are members of this loader.
void AppHarbrAdsLoader::Watch(AdFormat format, void (AppHarbrAdsLoader::*onBlocked)(const Incident&),
                              int& seqBlockCount) {
    subscriptions_.push_back(
        engine::Subscribe(appHarbr_->onAdBlocked, [this, format, onBlocked](const Incident& incident) {
            if (incident.format == format) {
                (this->*onBlocked)(incident);
            }
        }));
    subscriptions_.push_back(
        engine::Subscribe(appHarbr_->onAdAnalyzed, [format, &seqBlockCount](const Incident& incident) {
            if (incident.format == format) {
                // An analyzed ad breaks the row, so the next block may trigger a reload again.
                seqBlockCount = 0;
            }
        }));
}

void AppHarbrAdsLoader::InitializeInterstitial() {
    if (IsOn()) {
        // Call this once per loader: a second call would add a second pair of handlers, and one
        // blocked ad would then count twice.
        Watch(AdFormat::Interstitial, &AppHarbrAdsLoader::OnInterstitialBlocked, interstitialSeqBlockCount_);
    }
    impl_->InitializeInterstitial();
}

void AppHarbrAdsLoader::InitializeRewarded() {
    if (IsOn()) {
        Watch(AdFormat::Rewarded, &AppHarbrAdsLoader::OnRewardedBlocked, rewardedSeqBlockCount_);
    }
    impl_->InitializeRewarded();
}

void AppHarbrAdsLoader::LoadInterstitial() {
    if (IsOn()) {
        // Comes before the load is passed on, so the service knows the ad unit by the time its ad
        // arrives.
        appHarbr_->WatchInterstitial(config_->ADUnitInterstitial());
    }
    impl_->LoadInterstitial();
}

void AppHarbrAdsLoader::LoadRewarded() {
    if (IsOn()) {
        appHarbr_->WatchRewarded(config_->ADUnitRewarded());
    }
    impl_->LoadRewarded();
}

void AppHarbrAdsLoader::OnInterstitialBlocked(const Incident& incident) {
    // A forced close is only logged; it neither counts as a block nor asks for a reload.
    if (IsAdBlockedByForceClose(incident)) {
        LogAdForceClosed(incident);
    } else if (interstitialSeqBlockCount_ > 1) {
        LogAdBlockIgnored(incident, interstitialSeqBlockCount_);
    } else {
        // Counted before the reload is raised, so a block reported during that call already sees
        // the new value. Starting from 0, the first and second blocks reload, and the third is
        // ignored until an analyzed ad resets the count.
        ++interstitialSeqBlockCount_;
        LogAdBlocked(incident);
        InvokeInterstitialReload();
    }
}

void AppHarbrAdsLoader::OnRewardedBlocked(const Incident& incident) {
    if (IsAdBlockedByForceClose(incident)) {
        LogAdForceClosed(incident);
    } else if (rewardedSeqBlockCount_ > 0) {
        LogAdBlockIgnored(incident, rewardedSeqBlockCount_);
    } else {
        // The limit is tighter than for interstitials: the first block reloads and the second in a
        // row is already ignored.
        ++rewardedSeqBlockCount_;
        InvokeRewardedReload();
    }
}

void AppHarbrAdsLoader::LogAdForceClosed(const Incident& incident) {
    services_->Logger->LogWarning(kOrigin, "AppHarbr ad force closed | " + Describe(incident));
}

void AppHarbrAdsLoader::LogAdBlockIgnored(const Incident& incident, int count) {
    services_->Logger->LogWarning(
        kOrigin, "AppHarbr ad blocked ignores | Sequential block count: " + std::to_string(count) + " | " +
                     Describe(incident) + " | Reason: " + Reasons(incident));
}

void AppHarbrAdsLoader::LogAdBlocked(const Incident& incident) {
    services_->Logger->LogWarning(
        kOrigin, "AppHarbr ad blocked | " + Describe(incident) + " | Reason: " + Reasons(incident));
}

}  // namespace kit
