/*
 * Describes the app's registration data as a tree of plain structs, from AppRegistrySettings down
 * to the ad unit ids of one market, and declares the resolver that loads it. Each struct is
 * followed by a BLOMP_JSON_RECORD line that lists its members again for the JSON layer, so a
 * change to a struct's members has to be made in both places. Inner structs come before the ones
 * that hold them, because they are held by value.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"

namespace kit {

struct ApplovinConfig {
    std::string sdkKey;
    std::string adUnitBanner;
    std::string adUnitInterstitial;
    std::string adUnitRewarded;
    std::string adUnitMrec;
};
BLOMP_JSON_RECORD(ApplovinConfig, sdkKey, adUnitBanner, adUnitInterstitial, adUnitRewarded, adUnitMrec);

struct AmazonConfig {
    std::string appId;
    std::string bannerMobile;
    std::string bannerTablet;
    std::string interstitialStatic;
    std::string interstitialVideo;
    std::string rewarded;
    std::string mrec;
};
BLOMP_JSON_RECORD(AmazonConfig, appId, bannerMobile, bannerTablet, interstitialStatic, interstitialVideo,
                  rewarded, mrec);

// One store's set of ids. The same shape serves Google Play, the Amazon store and iOS, so a field
// added here appears in all three branches of the tree.
struct AppMarketConfig {
    std::string quendoGameId;
    std::string adjustAppToken;
    std::string admobAppId;
    ApplovinConfig applovin;
    AmazonConfig amazon;
};
BLOMP_JSON_RECORD(AppMarketConfig, quendoGameId, adjustAppToken, admobAppId, applovin, amazon);

struct AppMarketAndroidConfig {
    AppMarketConfig googlePlay;
    AppMarketConfig amazonStore;
};
BLOMP_JSON_RECORD(AppMarketAndroidConfig, googlePlay, amazonStore);

struct AppFlags {
    // On by default, unlike the strings around it, which start empty.
    bool applovinMaxMediationStable = true;
};
BLOMP_JSON_RECORD(AppFlags, applovinMaxMediationStable);

struct AppConfig {
    std::string name;
    std::string code;
    AppFlags flags;
};
BLOMP_JSON_RECORD(AppConfig, name, code, flags);

struct FirebaseConfig {
    std::string projectId;
    std::string androidGoogleServiceConfiguration;
    std::string iosGoogleServiceConfiguration;
};
BLOMP_JSON_RECORD(FirebaseConfig, projectId, androidGoogleServiceConfiguration,
                  iosGoogleServiceConfiguration);

struct FacebookConfig {
    std::string appId;
    std::string clientToken;
};
BLOMP_JSON_RECORD(FacebookConfig, appId, clientToken);

struct AppRegistryConfig {
    AppConfig app;
    FirebaseConfig firebase;
    FacebookConfig facebook;
    AppMarketAndroidConfig android;
    AppMarketConfig ios;
};
BLOMP_JSON_RECORD(AppRegistryConfig, app, firebase, facebook, android, ios);

struct AppRegistrySettings {
    // Load writes this number to the log, which shows which settings a run is using; 0 is the
    // value of an unfilled record.
    std::int64_t version = 0;
    AppRegistryConfig config;
};
BLOMP_JSON_RECORD(AppRegistrySettings, version, config);

class AppRegistrySettingsResolver {
  public:
    // A resource name without folder or extension, as the engine's resource loader receives it;
    // JsonPath builds the file path separately, so renaming the asset means changing both.
    static constexpr const char* SettingsResourceName = "ZarnKitSettings";
    static constexpr const char* LoggerOrigin = "ZarnKitSettings";

    // Throws "Failed to load App Registry Settings : not found" when the resource is missing
    // or is not a settings document.
    static AppRegistrySettings Load();
    // Builds a relative path only; it does not check that the file exists.
    static std::string JsonPath();
    // The UTF-8 text of a standard Base64 string; malformed input gives an empty text.
    static std::string DecodeBase64(std::string_view encoded);
};

}  // namespace kit
