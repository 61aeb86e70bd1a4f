#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"

namespace kit {

// Base of every record parsed from the remote configuration's game object.
struct ZarnKitConfig {
    virtual ~ZarnKitConfig() = default;
    // Run once on a record just parsed, before anyone reads it: brings its values into the ranges
    // the game can use and switches off what cannot be used, logging what it found.
    virtual void CheckRanges() {}
};

struct AdSlots {
    bool bannerEnabled = true;
    bool interEnabled = true;
    bool rewardEnabled = true;
    bool mrecEnabled = true;
    bool amazonVideoInterstitialEnabled = false;
};
BLOMP_JSON_RECORD(AdSlots, bannerEnabled, interEnabled, rewardEnabled, mrecEnabled,
                  amazonVideoInterstitialEnabled);

struct AppHarbrConfig {
    bool enabled = false;
    std::string apiKey;
    std::int32_t limitFullscreenAdsInSeconds = 30;
};
BLOMP_JSON_RECORD(AppHarbrConfig, enabled, apiKey, limitFullscreenAdsInSeconds);

struct AdConfig {
    std::int32_t skipAfterAppStart = 30;
    std::int32_t skipAfterAnyInterstitial = 35;
    std::int32_t skipAfterAnyRewarded = 45;
    bool adjustAdRevenueEnabled = false;
    AdSlots adSlots;
    AppHarbrConfig appHarbr;
};
BLOMP_JSON_RECORD(AdConfig, skipAfterAppStart, skipAfterAnyInterstitial, skipAfterAnyRewarded,
                  adjustAdRevenueEnabled, adSlots, appHarbr);

struct CmpConfig {
    bool enabled = true;
    bool enabledForEmptyIdfa = false;
};
BLOMP_JSON_RECORD(CmpConfig, enabled, enabledForEmptyIdfa);

struct AnrWatchdogConfig {
    bool enabled = false;
    std::int32_t timeout = 9999;
};
BLOMP_JSON_RECORD(AnrWatchdogConfig, enabled, timeout);

struct SessionTracking {
    std::int32_t minimalGapBetweenSessions = 120;
};
BLOMP_JSON_RECORD(SessionTracking, minimalGapBetweenSessions);

struct ExceptionTracking {
    bool enabled = false;
    std::int32_t timeout = 0;
    std::vector<std::int32_t> logLevels{0, 1, 4};
};
BLOMP_JSON_RECORD(ExceptionTracking, enabled, timeout, logLevels);

struct CpaEvent {
    std::string type;
    std::int32_t value = 0;
    std::string eventKey;
};
BLOMP_JSON_RECORD(CpaEvent, type, value, eventKey);

struct IapProduct {
    std::string key;
    std::string type;  // "consumable", "nonconsumable" or "subscription"
    std::string storeKey;
    std::string adjustToken;
    std::string price;

    [[nodiscard]] std::string ToString() const {
        return "IAP Product (" + key + " " + type + " " + storeKey + " " + adjustToken + " " + price + ")";
    }
};
BLOMP_JSON_RECORD(IapProduct, key, type, storeKey, adjustToken, price);

// The kit's own sections of the remote configuration.
struct RemoteGameConfig : ZarnKitConfig {
    AdConfig adConfig;
    std::vector<CpaEvent> cpaEvents;
    std::vector<IapProduct> iapProducts;
    SessionTracking sessionTracking;
    AnrWatchdogConfig anrWatchdog;
    CmpConfig cmp;
    ExceptionTracking exceptionTracking;

    // Delays, time-outs and counts within what a device can use; lists cut to a sane length.
    void CheckRanges() override;
};
BLOMP_JSON_RECORD(RemoteGameConfig, adConfig, cpaEvents, iapProducts, sessionTracking, anrWatchdog, cmp,
                  exceptionTracking);

}  // namespace kit
