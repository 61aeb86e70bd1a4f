#include "platform/firebase_analytics.h"

#include <stdexcept>

namespace platform {

FirebaseAnalytics::FirebaseAnalytics()
    : FirebaseAnalytics(JsonLinesLog::InDataFolder("firebase_analytics.jsonl")) {}
FirebaseAnalytics::FirebaseAnalytics(std::filesystem::path file) : log_(std::move(file)) {}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    {
        const std::lock_guard lock(mutex_);
        if (failure_) {
            throw std::runtime_error(*failure_);
        }
    }
    // Parameters keep their order: an array of [name, value] pairs. Integers and doubles stay
    // apart in the JSON (0 against 0.0).
    engine::Json params = engine::Json::array();
    for (const auto& p : parameters) {
        std::visit([&](const auto& v) { params.push_back(engine::Json::array({p.name, v})); }, p.value);
    }
    log_.Append({{"event", name}, {"parameters", params}});
}

void FirebaseAnalytics::SetLogLevelDebug(bool debug) {
    const std::lock_guard lock(mutex_);
    debugLogging_ = debug;
}

bool FirebaseAnalytics::IsLogLevelDebug() const {
    const std::lock_guard lock(mutex_);
    return debugLogging_;
}

void FirebaseAnalytics::ScriptFailure(std::optional<std::string> message) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

std::vector<engine::Json> FirebaseAnalytics::EventsNamed(const std::string& name) const {
    std::vector<engine::Json> out;
    for (auto& e : Events()) {
        if (e.value("event", "") == name) {
            out.push_back(std::move(e));
        }
    }
    return out;
}

}  // namespace platform
