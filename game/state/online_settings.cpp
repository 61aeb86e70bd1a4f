/*
 * Reads the online section of the app settings resource through a wrapper record that mirrors its
 * nesting.
 */
#include "game/state/online_settings.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text_resources.h"

namespace game {

namespace {
struct AppSettingsOnline {
    OnlineSettings online;
};
BLOMP_JSON_RECORD(AppSettingsOnline, online);
}  // namespace

OnlineSettings OnlineSettings::Load() {
    const auto text = engine::Engine::Current().resources().Load("AppSettings");
    // With exceptions turned off, broken text parses to a value that is not an object, so it takes
    // the same default path as a missing resource.
    const auto json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (!json.is_object() || !json.contains("online")) {
        engine::Debug::LogWarning(
            "App settings name no online services: no cloud folder, country lookup or "
            "Google client id of their own");
        return {};
    }
    return engine::ReadJson<AppSettingsOnline>(json, "AppSettings").online;
}

}  // namespace game
