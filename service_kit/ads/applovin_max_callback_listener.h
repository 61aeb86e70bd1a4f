#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "platform/ad_mediation.h"
#include "service_kit/base/analytics_types.h"

namespace kit {

struct ZarnKitBaseServices;

// Turns the mediation's revenue, loaded and load-failed callbacks of all four formats into
// analytics events, for as long as it lives.
class ApplovinMaxCallbackListener {
  public:
    // Subscribes, in this order, revenue of interstitial, rewarded, banner and MREC, then loaded
    // of the same four, then load failed.
    static std::shared_ptr<ApplovinMaxCallbackListener> Init(const ZarnKitBaseServices& services);

    ApplovinMaxCallbackListener(const ZarnKitBaseServices& services,
                                std::shared_ptr<platform::AdMediation> max);
    ApplovinMaxCallbackListener(const ApplovinMaxCallbackListener&) = delete;
    ApplovinMaxCallbackListener& operator=(const ApplovinMaxCallbackListener&) = delete;

    void OnAdRevenuePaidEvent(AdType type, const std::string& adUnitId,
                              const platform::mediation::AdInfo& info);
    void OnAdLoadedEvent(AdType type, const std::string& adUnitId, const platform::mediation::AdInfo& info);
    void OnAdLoadFailedEvent(AdType type, const std::string& adUnitId,
                             const platform::mediation::ErrorInfo& error);

  private:
    const ZarnKitBaseServices* services_;
    std::shared_ptr<platform::AdMediation> max_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace kit
