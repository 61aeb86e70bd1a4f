#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/json_lines_log.h"

namespace platform {

// The crash-report service: log lines, recorded exceptions and custom keys. The stand-in keeps
// them in "crash_reports.jsonl" in the data folder.
class CrashReports {
  public:
    CrashReports();
    explicit CrashReports(std::filesystem::path file);

    void Log(const std::string& message);
    void RecordException(const std::string& type, const std::string& message);
    // An exception that carries another as its inner exception.
    void RecordException(const std::string& type, const std::string& message, const std::string& innerType,
                         const std::string& innerMessage);
    void SetCustomKey(const std::string& key, const std::string& value);
    void SetCollectionEnabled(bool enabled);
    [[nodiscard]] bool IsCollectionEnabled() const;

    [[nodiscard]] std::map<std::string, std::string> CustomKeys() const;
    [[nodiscard]] std::vector<engine::Json> Entries() const { return log_.ReadAll(); }

  private:
    JsonLinesLog log_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> keys_;
    bool collectionEnabled_ = true;
};

}  // namespace platform
