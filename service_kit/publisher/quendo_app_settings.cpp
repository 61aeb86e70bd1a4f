#include "service_kit/publisher/quendo_app_settings.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text_resources.h"

namespace kit {

AppSettings AppSettingsResolver::Load() {
    const auto text = engine::Engine::Current().resources().Load(ResourceName);
    if (!text) {
        engine::Debug::LogError(
            "App settings \"AppSettings\" not found: the publisher runs without its servers");
        return {};
    }
    // Parsed without the library's messages, which quote the text around a fault.
    const auto json = engine::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Debug::LogError(
            "App settings \"AppSettings\" are not a JSON object: the publisher runs without its servers");
        return {};
    }
    return engine::ReadJson<AppSettings>(json, ResourceName);
}

}  // namespace kit
