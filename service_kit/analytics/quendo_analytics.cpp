/*
 * Builds level and attribution events as JSON text and hands them straight to the platform's
 * publisher plugin, while generic events go through the Quendo facade. The three level calls
 * differ in event name and share one payload builder. Nothing is kept here between calls.
 */
#include "service_kit/analytics/quendo_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/platform.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {
// Level 12 with an empty context becomes {"level":12,"stage":0,"context":""}, since ordered_json
// keeps the keys in insertion order and an indent of -1 keeps the text on one line. The replace
// handler turns invalid UTF-8 into U+FFFD; with the default strict handler, dump would throw on
// such a context.
void SendLevelEvent(const char* name, std::int32_t level, const std::string& context) {
    nlohmann::ordered_json json;
    json["level"] = level;
    json["stage"] = 0;
    json["context"] = context;
    platform::Current().publisherPlugin->SendEvent(
        name, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
}  // namespace

void QuendoAnalytics::SendEvent(const std::string& eventName, const std::string& context) {
    Quendo::SendEvent(eventName, context);
}

void QuendoAnalytics::LevelStart(std::int32_t level) {
    SendLevelEvent("level_start", level, "");
}

void QuendoAnalytics::LevelComplete(std::int32_t level, const std::string& context) {
    SendLevelEvent("level_complete", level, context);
}

void QuendoAnalytics::LevelFail(std::int32_t level, const std::string& context) {
    SendLevelEvent("level_fail", level, context);
}

void QuendoAnalytics::SendAttribution(const std::string& attributionSource,
                                      const std::string& attributionCampaign,
                                      const std::string& attributionCreative,
                                      const std::string& attributionTrackerToken,
                                      const std::string& attributionExternalDeviceId,
                                      const std::string& attributionAdgroup) {
    nlohmann::ordered_json json;
    json["source"] = attributionSource;
    json["campaign"] = attributionCampaign;
    json["creative"] = attributionCreative;
    json["tracker"] = attributionTrackerToken;
    json["externalDeviceId"] = attributionExternalDeviceId;
    json["sourceAppId"] = attributionAdgroup;
    platform::Current().publisherPlugin->SendEvent(
        "attribution", json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::string QuendoAnalytics::AppVersion() {
    auto* engine = engine::Engine::TryCurrent();
    // Without a current engine the version is the empty text, so callers must accept an empty
    // result.
    return engine != nullptr ? engine->options().version : std::string();
}

std::string QuendoAnalytics::DeviceId() {
    return {};
}

}  // namespace kit
