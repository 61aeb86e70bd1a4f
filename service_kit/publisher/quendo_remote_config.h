#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http.h"
#include "engine/json.h"
#include "engine/routine.h"
#include "service_kit/core/config/remote_game_config.h"
#include "service_kit/publisher/quendo_localization.h"

namespace kit {

struct QuendoGameSettings {
    std::string facebook_id;
    std::string facebook_name;
    std::string ga_key;
    std::string ga_secret;
    std::string admob_id;
};
BLOMP_JSON_RECORD(QuendoGameSettings, facebook_id, facebook_name, ga_key, ga_secret, admob_id);

struct QuendoGameInternals {
    bool gdpr_enabled = false;
    bool banner_enabled = true;
    bool interstitial_enabled = true;
    bool rewarded_enabled = true;
};
BLOMP_JSON_RECORD(QuendoGameInternals, gdpr_enabled, banner_enabled, interstitial_enabled, rewarded_enabled);

struct QuendoAdsConfig {
    float between_interstitial = 35;
    float after_rewarded = 45;
    bool test_ads = false;
    float after_start = 30;
};
BLOMP_JSON_RECORD(QuendoAdsConfig, between_interstitial, after_rewarded, test_ads, after_start);

struct QuendoAdsInternals {
    std::string banner_id;
    std::string interstitial_id;
    std::string rewarded_id;
};
BLOMP_JSON_RECORD(QuendoAdsInternals, banner_id, interstitial_id, rewarded_id);

// The configuration document as the server sends it.
struct QuendoRemoteJSONConfig {
    RemoteGameConfig game_config;
    bool debug = false;
    bool mediation_debugger = false;
    QuendoGameSettings game_settings;
    QuendoGameInternals internals;
    QuendoAdsConfig ad_config;
    QuendoAdsInternals ad_internals;
    std::vector<LocalizationData> localization;
    std::string version;
};
BLOMP_JSON_RECORD(QuendoRemoteJSONConfig, game_config, debug, mediation_debugger, game_settings, internals,
                  ad_config, ad_internals, localization, version);

// What one configuration request needs.
struct QuendoConfigRequest {
    std::string serverUrl;  // base URL; empty: no request is made
    std::string appToken;   // no Authorization header when empty
    std::string gameId;
    std::string appVersion;  // the app's own version: the request path and the cache name
    std::string deviceIdfa;
    std::string deviceId;
    std::chrono::milliseconds timeout = std::chrono::seconds(5);
};

// The publisher's remote configuration: a local copy (the cache of the last download, else the
// shipped resource) is applied first, then a good answer of the server replaces it and becomes
// the cache. Main thread.
class QuendoRemoteConfig {
  public:
    static constexpr std::chrono::seconds RequestTimeout{5};

    // Ends in every case, with initialized() true.
    static engine::Routine RemoteConfigRoutine(QuendoConfigRequest request);
    // Which local copy was applied.
    enum class LocalCopy { None, Cache, Shipped };
    static LocalCopy LoadLocalGameConfig(const std::string& gameId, const std::string& version);
    // Writes the cache file of the app's version.
    static void EmbedConfig(const std::string& jsonString, const std::string& gameId);

    // "GameConfig_" + game id + "_" + version.
    static std::string CacheName(std::string_view gameId, std::string_view version);
    // The request's URL with its query values encoded; the request id is drawn by the caller.
    static std::string RequestUrl(const QuendoConfigRequest& request, std::int32_t requestId);
    // The bearer token, or nothing when there is none.
    static engine::HttpHeaders AuthorizationHeaders(const std::string& appToken);

    // Lays a document over the values in force; false, with an error logged and nothing
    // changed, when the text is not a JSON object. A download is also written to the cache.
    static bool ApplyDocument(std::string_view text, bool downloaded, const std::string& gameId,
                              const std::string& version);

    [[nodiscard]] static bool initialized();
    [[nodiscard]] static std::string version();
    [[nodiscard]] static QuendoRemoteJSONConfig remoteJsonConfig();
    [[nodiscard]] static QuendoGameSettings gameSettings();
    [[nodiscard]] static QuendoGameInternals gameInternalSettings();
    [[nodiscard]] static QuendoAdsConfig adsConfig();
    [[nodiscard]] static QuendoAdsInternals adsInternalSettings();

    // A fresh process's values (tests).
    static void Reset();
};

// The publisher server's clock.
class QuendoServerManager {
  public:
    static constexpr std::chrono::seconds InfoTimeout{3};

    struct QuendoServerTime {
        std::int32_t ts_int = -1;
    };

    // Blocks for at most the time-out; -1 when nothing was read.
    static std::int32_t GetServerTime(const std::string& serverUrl, const std::string& appToken);
};
BLOMP_JSON_RECORD(QuendoServerManager::QuendoServerTime, ts_int);

}  // namespace kit
