#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/json.h"

namespace platform {

// Appends one JSON object per line to a file in the data folder, so that a stand-in's record of
// what it was asked survives the process and tests can read it. Thread-safe.
class JsonLinesLog {
  public:
    JsonLinesLog() = default;
    explicit JsonLinesLog(std::filesystem::path file) : file_(std::move(file)) {}

    void Append(const engine::Json& entry);
    [[nodiscard]] std::vector<engine::Json> ReadAll() const;
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // The log's file in the running engine's data folder; empty (memory only) without one.
    static std::filesystem::path InDataFolder(const std::string& fileName);

  private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<engine::Json> memory_;  // used when there is no file
};

}  // namespace platform
