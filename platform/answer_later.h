#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.h"
#include "platform/json_lines_log.h"

namespace platform {

// Runs `work` on the main thread at the start of the next frame, where an outside SDK delivers
// its callbacks. Dropped when no engine runs (nothing is left to answer).
void Later(std::function<void()> work);

// A stand-in's JSON-lines record of what it was asked, in the data folder of the engine that
// runs when the first line is written (stand-ins are often made before the engine). The lines
// also stay in memory, where ReadAll finds this stand-in's own.
class DataFolderLog {
  public:
    explicit DataFolderLog(std::string fileName) : fileName_(std::move(fileName)) {}

    void Append(const engine::Json& entry);
    [[nodiscard]] std::vector<engine::Json> ReadAll() const;
    // One call: its name under "call", with its details.
    void Record(const std::string& call, engine::Json details = engine::Json::object());
    // The recorded calls of that name, in order.
    [[nodiscard]] std::vector<engine::Json> Named(const std::string& call) const;

  private:
    JsonLinesLog& Log() const;

    std::string fileName_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<JsonLinesLog> log_;
    std::vector<engine::Json> lines_;
};

}  // namespace platform
