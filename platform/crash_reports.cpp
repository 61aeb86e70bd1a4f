#include "platform/crash_reports.h"

#include "engine/engine.h"

namespace platform {

namespace {
std::string RunningLogName() {
    const auto* engine = engine::Engine::TryCurrent();
    return engine == nullptr ? std::string() : engine->options().logFile.filename().string();
}

void NameLog(engine::Json& entry, const std::string& logName) {
    if (!logName.empty()) {
        entry["log"] = logName;
    }
}
}  // namespace

CrashReports::CrashReports()
    : CrashReports(JsonLinesLog::InDataFolder("crash_reports.jsonl"), RunningLogName()) {}
CrashReports::CrashReports(std::filesystem::path file, std::string logName)
    : log_(std::move(file)), logName_(std::move(logName)) {}

void CrashReports::Log(const std::string& message) {
    log_.Append({{"kind", "log"}, {"message", message}});
}

void CrashReports::RecordException(const std::string& type, const std::string& message) {
    engine::Json entry{{"kind", "exception"}, {"type", type}, {"message", message}};
    NameLog(entry, logName_);
    log_.Append(entry);
}

void CrashReports::RecordException(const std::string& type, const std::string& message,
                                   const std::string& innerType, const std::string& innerMessage) {
    engine::Json entry{{"kind", "exception"},
                       {"type", type},
                       {"message", message},
                       {"innerType", innerType},
                       {"innerMessage", innerMessage}};
    NameLog(entry, logName_);
    log_.Append(entry);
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
