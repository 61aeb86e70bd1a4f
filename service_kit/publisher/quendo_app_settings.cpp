/*
 * Builds the publisher's settings from a text resource, then lets a launch setting redirect both
 * server addresses. A resource that is missing or is not a JSON object yields default settings,
 * and the redirect is applied to those as well, so an address can be set while the token stays
 * empty.
 */
#include "service_kit/publisher/quendo_app_settings.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text_resources.h"

namespace kit {

namespace {
AppSettings Read() {
    const auto text = engine::Engine::Current().resources().Load(AppSettingsResolver::ResourceName);
    if (!text) {
        engine::Debug::LogError(
            "App settings \"AppSettings\" not found: the publisher runs without its servers");
        return {};
    }
    // The settings hold the app token: the library's messages, which quote the text around a
    // fault, are withheld.
    const engine::ParsedJson parsed = engine::ParseDocument(*text, engine::JsonQuoting::Withheld);
    if (!parsed.json || !parsed.json->is_object()) {
        engine::Debug::LogError("App settings \"AppSettings\" refused (" +
                                (parsed.json ? std::string("not a JSON object") : parsed.error) +
                                "): the publisher runs without its servers");
        return {};
    }
    return engine::ReadJson<AppSettings>(*parsed.json, AppSettingsResolver::ResourceName);
}
}  // namespace

AppSettings AppSettingsResolver::Load() {
    AppSettings settings = Read();
    // One address replaces both URLs and leaves the token alone. The copy into configServerUrl has
    // to come before the move, which empties the string.
    if (auto server = engine::Application::launchSetting(ConfigServerSetting)) {
        settings.quendo.configServerUrl = *server;
        settings.quendo.serverUrl = std::move(*server);
    }
    return settings;
}

}  // namespace kit
