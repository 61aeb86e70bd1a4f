#include "platform/firebase_analytics.h"

namespace platform {

FirebaseAnalytics::FirebaseAnalytics()
    : FirebaseAnalytics(JsonLinesLog::InDataFolder("firebase_analytics.jsonl")) {}
FirebaseAnalytics::FirebaseAnalytics(std::filesystem::path file) : log_(std::move(file)) {}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    // Parameters keep their order: an array of [name, value] pairs.
    engine::Json params = engine::Json::array();
    for (const auto& p : parameters) {
        std::visit([&](const auto& v) { params.push_back(engine::Json::array({p.name, v})); }, p.value);
    }
    log_.Append({{"event", name}, {"parameters", params}});
}

}  // namespace platform
