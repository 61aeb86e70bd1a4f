#include "platform/adjust.h"

namespace platform {

Adjust::Adjust() : Adjust(JsonLinesLog::InDataFolder("adjust.jsonl")) {}
Adjust::Adjust(std::filesystem::path file) : log_(std::move(file)) {}

void Adjust::Start(const std::string& appToken, std::function<void(const AdjustAttribution&)>) {
    const std::lock_guard lock(mutex_);
    enabled_ = !appToken.empty();
    log_.Append({{"call", "start"}, {"enabled", enabled_}});
}

bool Adjust::IsEnabled() const {
    const std::lock_guard lock(mutex_);
    return enabled_;
}

std::string Adjust::Adid() const {
    const std::lock_guard lock(mutex_);
    return attribution_ ? attribution_->adid : std::string();
}

std::optional<AdjustAttribution> Adjust::Attribution() const {
    const std::lock_guard lock(mutex_);
    return attribution_;
}

void Adjust::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    log_.Append({{"call", "sessionParameter"}, {"key", key}, {"value", value}});
}

void Adjust::TrackEvent(const std::string& eventToken) {
    log_.Append({{"call", "event"}, {"token", eventToken}});
}

void Adjust::TrackRevenue(const std::string& eventToken, double amount, const std::string& currency) {
    log_.Append({{"call", "revenue"}, {"token", eventToken}, {"amount", amount}, {"currency", currency}});
}

void Adjust::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency) {
    log_.Append({{"call", "adRevenue"}, {"source", source}, {"revenue", revenue}, {"currency", currency}});
}

}  // namespace platform
