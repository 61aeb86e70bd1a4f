/*
 * Joins two sources with different lifetimes: ad-unit ids copied once at construction, and
 * switches fetched from the data service on each call. Id getters return references into the
 * object's own copy, so these must not outlive it. Two reads of the same switch may differ, so
 * code that needs one consistent answer should keep the value.
 */
#pragma once

#include <string>

#include "service_kit/base/config/app_registry_settings.h"
#include "service_kit/base/config/remote_game_config.h"

namespace kit {

// Declared only, since the header stores just a pointer; the functions that call into it are
// defined in the source file.
class IDataService;

// The ad-unit ids of the app registry and the slot switches of the remote configuration; the
// switches are read at every use, so a new remote configuration acts at once.
class ApplovinMaxConfig {
  public:
    // The data service is kept as a pointer and must outlive this object, while the market
    // configuration becomes its own copy.
    ApplovinMaxConfig(const IDataService& dataService, AppMarketConfig appMarketConfig)
        : dataService_(&dataService), appMarketConfig_(std::move(appMarketConfig)) {}

    [[nodiscard]] const std::string& ADUnitBanner() const { return appMarketConfig_.applovin.adUnitBanner; }
    [[nodiscard]] const std::string& ADUnitInterstitial() const {
        return appMarketConfig_.applovin.adUnitInterstitial;
    }
    [[nodiscard]] const std::string& ADUnitRewarded() const {
        return appMarketConfig_.applovin.adUnitRewarded;
    }
    [[nodiscard]] const std::string& ADUnitMrec() const { return appMarketConfig_.applovin.adUnitMrec; }

    [[nodiscard]] bool BannerEnabled() const { return Slots().bannerEnabled; }
    [[nodiscard]] bool InterEnabled() const { return Slots().interEnabled; }
    [[nodiscard]] bool RewardEnabled() const { return Slots().rewardEnabled; }
    [[nodiscard]] bool MrecEnabled() const { return Slots().mrecEnabled; }
    [[nodiscard]] bool AmazonVideoInterstitialEnabled() const {
        return Slots().amazonVideoInterstitialEnabled;
    }
    [[nodiscard]] bool AppHarbrEnabled() const;

    [[nodiscard]] const std::string& ADUnitAmazonBannerMobile() const {
        return appMarketConfig_.amazon.bannerMobile;
    }
    [[nodiscard]] const std::string& ADUnitAmazonBannerTablet() const {
        return appMarketConfig_.amazon.bannerTablet;
    }
    [[nodiscard]] const std::string& ADUnitAmazonMrec() const { return appMarketConfig_.amazon.mrec; }
    [[nodiscard]] const std::string& ADUnitAmazonInterstitial() const;
    [[nodiscard]] const std::string& ADUnitAmazonRewarded() const { return appMarketConfig_.amazon.rewarded; }
    [[nodiscard]] const std::string& AmazonAppId() const { return appMarketConfig_.amazon.appId; }

  private:
    // Returned by value, so the result does not depend on the configuration it was read from
    // staying in place.
    [[nodiscard]] AdSlots Slots() const;

    const IDataService* dataService_;
    AppMarketConfig appMarketConfig_;
};

}  // namespace kit
