#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/json_lines_log.h"

namespace platform {

// The crash-report service: log lines, recorded exceptions and custom keys. The stand-in keeps
// them in "crash_reports.jsonl" in the data folder. Each recorded exception names the game's log
// file, so that whoever reads the report knows what to ask the player for; by its name only, as
// the path would carry the player's user name.
class CrashReports {
  public:
    // The data folder's file, naming the running engine's log file.
    CrashReports();
    explicit CrashReports(std::filesystem::path file, std::string logName = {});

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
    const std::string logName_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> keys_;
    bool collectionEnabled_ = true;
};

}  // namespace platform
