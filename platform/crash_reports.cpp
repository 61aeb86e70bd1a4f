#include "platform/crash_reports.h"

namespace platform {

CrashReports::CrashReports() : CrashReports(JsonLinesLog::InDataFolder("crash_reports.jsonl")) {}
CrashReports::CrashReports(std::filesystem::path file) : log_(std::move(file)) {}

void CrashReports::Log(const std::string& message) {
    log_.Append({{"kind", "log"}, {"message", message}});
}

void CrashReports::RecordException(const std::string& type, const std::string& message) {
    log_.Append({{"kind", "exception"}, {"type", type}, {"message", message}});
}

void CrashReports::RecordException(const std::string& type, const std::string& message,
                                   const std::string& innerType, const std::string& innerMessage) {
    log_.Append({{"kind", "exception"},
                 {"type", type},
                 {"message", message},
                 {"innerType", innerType},
                 {"innerMessage", innerMessage}});
}

void CrashReports::SetCustomKey(const std::string& key, const std::string& value) {
    {
        const std::lock_guard lock(mutex_);
        keys_[key] = value;
    }
    log_.Append({{"kind", "key"}, {"key", key}, {"value", value}});
}

void CrashReports::SetCollectionEnabled(bool enabled) {
    const std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
}

bool CrashReports::IsCollectionEnabled() const {
    const std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

std::map<std::string, std::string> CrashReports::CustomKeys() const {
    const std::lock_guard lock(mutex_);
    return keys_;
}

}  // namespace platform
