/*
 * Builds the online settings from the app settings resource, then lets a launch setting replace
 * the country lookup address.
 */
#include "game/online/online_settings.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text_resources.h"
#include "service_kit/publisher/quendo_app_settings.h"

namespace game {

namespace {
struct AppSettingsOnline {
    OnlineSettings online;
};
BLOMP_JSON_RECORD(AppSettingsOnline, online);
}  // namespace

OnlineSettings OnlineSettings::Load() {
    const auto text = engine::Engine::Current().resources().Load(kit::AppSettingsResolver::ResourceName);
    // Parsing with exceptions off turns malformed text into a discarded value, which is no object,
    // so a missing and a broken resource both end in the warning below.
    const auto json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    OnlineSettings settings;
    if (!json.is_object() || !json.contains("online")) {
        engine::Debug::LogWarning(
            "App settings name no online services: no cloud folder, country lookup or "
            "Google client id of their own");
    } else {
        settings = engine::ReadJson<AppSettingsOnline>(json, "AppSettings").online;
    }
    // A config server given at launch answers the country lookup too.
    if (auto server = engine::Application::launchSetting(kit::AppSettingsResolver::ConfigServerSetting)) {
        // Must follow the read above, which assigns the whole struct and would overwrite this
        // address.
        settings.countryLookupUrl = std::move(*server);
    }
    return settings;
}

}  // namespace game
