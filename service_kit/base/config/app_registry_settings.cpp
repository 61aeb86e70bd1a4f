/*
 * Reads the bundled settings resource into an AppRegistrySettings value and decodes Base64 text.
 * Load keeps no copy: each call fetches and parses again, and KitServices::Settings holds the
 * parsed result for its callers. Load logs through KitServices::Logger, which needs no published
 * kit, so settings can be read during start-up.
 */
#include "service_kit/base/config/app_registry_settings.h"

#include <filesystem>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/text_resources.h"
#include "service_kit/base/kit_services.h"

namespace kit {

AppRegistrySettings AppRegistrySettingsResolver::Load() {
    const auto text = engine::Engine::Current().resources().Load(SettingsResourceName);
    if (!text) {
        throw std::runtime_error("Failed to load App Registry Settings : not found");
    }
    auto settings = engine::ParseJson<AppRegistrySettings>(*text, SettingsResourceName);
    if (!settings) {
        throw std::runtime_error("Failed to load App Registry Settings : not a settings document");
    }
    KitServices::Logger().Log(LoggerOrigin,
                              "App Registry Settings [v" + std::to_string(settings->version) + "] loaded");
    return *settings;
}

std::string AppRegistrySettingsResolver::JsonPath() {
    return (std::filesystem::path("Assets") / "Resources" / "ZarnKitSettings.asset").string();
}

std::string AppRegistrySettingsResolver::DecodeBase64(std::string_view encoded) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    int buffer = 0;
    int bits = 0;
    for (const char c : encoded) {
        if (c == '=') {
            break;
        }
        // One character outside the alphabet, a space or line break included, discards the bytes
        // already decoded.
        const int v = value(c);
        if (v < 0) {
            return {};
        }
        // Six bits enter per symbol and a byte leaves once eight are waiting. For "TWE=": 19 and
        // 22 give 1238 with 12 bits, 1238 >> 4 is 'M'; 4 then makes 10 bits and yields 'a'; the
        // last 2 bits are dropped.
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace kit
