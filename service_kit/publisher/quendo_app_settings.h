#pragma once

#include <string>

#include "engine/json.h"

namespace kit {

// Where the publisher's servers are and the token they want. The token is a secret: it is
// never logged.
struct QuendoServerSettings {
    std::string configServerUrl;  // base of the configuration requests
    std::string serverUrl;        // base of the info request (server time)
    std::string appToken;         // sent as a bearer token and handed to the native plugin
};
BLOMP_JSON_RECORD(QuendoServerSettings, configServerUrl, serverUrl, appToken);

// The app settings text resource; other services may add sections of their own.
struct AppSettings {
    QuendoServerSettings quendo;
};
BLOMP_JSON_RECORD(AppSettings, quendo);

class AppSettingsResolver {
  public:
    static constexpr const char* ResourceName = "AppSettings";
    // The launch setting that points the publisher's servers (and the country lookup) at one
    // address instead of the resource's, such as a designer's config server.
    static constexpr const char* ConfigServerSetting = "configServer";
    // A missing or broken resource gives the defaults (no servers, no token) with an error
    // logged; the message never quotes the text.
    static AppSettings Load();
};

}  // namespace kit
