#pragma once

#include <string>

#include "engine/json.h"

namespace game {

// The online services' part of the app settings resource ("online").
struct OnlineSettings {
    // Where the cloud service keeps its data; empty: beside the data folder.
    std::string cloudFolder;
    // The OAuth web client id of the app's Google project.
    std::string googleWebClientId;
    // Base address of the IP-to-country service; its "country_code" answers the caller's code.
    // Empty: no lookup.
    std::string countryLookupUrl;
    double countryLookupTimeoutSeconds = 5;
    // How long a cloud call may go unanswered, in wall time, before it counts as failed.
    double cloudAnswerLimitSeconds = 15;

    // Missing or broken settings give these defaults, with a warning.
    static OnlineSettings Load();
};
BLOMP_JSON_RECORD(OnlineSettings, cloudFolder, googleWebClientId, countryLookupUrl,
                  countryLookupTimeoutSeconds, cloudAnswerLimitSeconds);

}  // namespace game
