/*
 * Listens to the mediation and forwards what it reports to analytics. For each pair in kFormats
 * the mediation format selects the set of callbacks, and the matching AdType is captured in the
 * lambda, which is how one handler serves all the formats. The handlers convert the SDK record
 * with the ToMaxSdk functions and track one event. The lambdas hold a bare this, so the
 * subscriptions are stored in the object, and the services must outlive it.
 */
#include "service_kit/ads/applovin_max_callback_listener.h"

#include <utility>

#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/ads/max_sdk_info.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/kit_services.h"

namespace kit {

using platform::mediation::AdFormat;

namespace {
// The order here is the order of subscription within each kind of callback. A format without a row
// would get no analytics from this class.
constexpr std::pair<AdFormat, AdType> kFormats[] = {{AdFormat::Interstitial, AdType::Interstitial},
                                                    {AdFormat::Rewarded, AdType::Rewarded},
                                                    {AdFormat::Banner, AdType::Banner},
                                                    {AdFormat::MRec, AdType::MRec}};
}  // namespace

// The caller has to keep the returned pointer, since the subscriptions go with the last owner. The
// platform's mediation must already be set, because the constructor uses it at once.
std::shared_ptr<ApplovinMaxCallbackListener> ApplovinMaxCallbackListener::Init(
    const ZarnKitBaseServices& services) {
    return std::make_shared<ApplovinMaxCallbackListener>(services, platform::Current().adMediation);
}

ApplovinMaxCallbackListener::ApplovinMaxCallbackListener(const ZarnKitBaseServices& services,
                                                         std::shared_ptr<platform::AdMediation> max)
    : services_(&services), max_(std::move(max)) {
    // Separate loops keep the kinds of callback grouped: four revenue subscriptions, then four
    // loaded, then four failed, twelve in all. A single merged loop would change that order.
    for (const auto& [format, type] : kFormats) {
        subscriptions_.push_back(
            engine::Subscribe(max_->Callbacks(format).onAdRevenuePaid,
                              [this, type](const std::string& unit, const platform::mediation::AdInfo& info) {
                                  OnAdRevenuePaidEvent(type, unit, info);
                              }));
    }
    for (const auto& [format, type] : kFormats) {
        subscriptions_.push_back(
            engine::Subscribe(max_->Callbacks(format).onAdLoaded,
                              [this, type](const std::string& unit, const platform::mediation::AdInfo& info) {
                                  OnAdLoadedEvent(type, unit, info);
                              }));
    }
    for (const auto& [format, type] : kFormats) {
        subscriptions_.push_back(engine::Subscribe(
            max_->Callbacks(format).onAdLoadFailed,
            [this, type](const std::string& unit, const platform::mediation::ErrorInfo& error) {
                OnAdLoadFailedEvent(type, unit, error);
            }));
    }
}

void ApplovinMaxCallbackListener::OnAdRevenuePaidEvent(AdType type, const std::string& adUnitId,
                                                       const platform::mediation::AdInfo& info) {
    // Zero and negative amounts are logged and end here, so they never reach the revenue totals:
    // 0.01 is tracked, 0 and -1 are not.
    if (info.revenue <= 0) {
        services_->Logger->LogWarning(AdsServiceConfig::LoggerOrigin,
                                      "Illegal revenue [" + engine::FormatDefault(info.revenue) + "]");
        return;
    }
    services_->Analytics->TrackEvent(AdRevenuePaidEvent(type, adUnitId, ToMaxSdkAdInfo(info)));
}

void ApplovinMaxCallbackListener::OnAdLoadedEvent(AdType type, const std::string& adUnitId,
                                                  const platform::mediation::AdInfo& info) {
    services_->Analytics->TrackEvent(AdLoadedEvent(type, adUnitId, ToMaxSdkAdInfo(info)));
}

void ApplovinMaxCallbackListener::OnAdLoadFailedEvent(AdType type, const std::string& adUnitId,
                                                      const platform::mediation::ErrorInfo& error) {
    services_->Analytics->TrackEvent(AdLoadFailedEvent(type, adUnitId, ToMaxSdkErrorInfo(error)));
}

}  // namespace kit
