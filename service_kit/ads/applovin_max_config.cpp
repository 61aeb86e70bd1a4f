/*
 * Reads the remote switches from the data service and picks the Amazon interstitial id by one of
 * them.
 */
#include "service_kit/ads/applovin_max_config.h"

#include "service_kit/base/data_service.h"

namespace kit {

AdSlots ApplovinMaxConfig::Slots() const {
    return dataService_->GetAdConfig().adSlots;
}

bool ApplovinMaxConfig::AppHarbrEnabled() const {
    return dataService_->GetAdConfig().appHarbr.enabled;
}

// The switch is read on each call, so two calls may return different ids.
const std::string& ApplovinMaxConfig::ADUnitAmazonInterstitial() const {
    return AmazonVideoInterstitialEnabled() ? appMarketConfig_.amazon.interstitialVideo
                                            : appMarketConfig_.amazon.interstitialStatic;
}

}  // namespace kit
