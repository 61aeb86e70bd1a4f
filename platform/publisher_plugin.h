#pragma once

#include <string>

#include "platform/json_lines_log.h"

namespace platform {

// The publisher's native plugin. The stand-in records every call in "publisher_plugin.jsonl" in
// the data folder.
class PublisherPlugin {
  public:
    PublisherPlugin();
    explicit PublisherPlugin(std::filesystem::path file);

    void SendEvent(const std::string& name, const std::string& jsonText);
    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

  protected:
    void Record(engine::Json call) { log_.Append(call); }

  private:
    JsonLinesLog log_;
};

}  // namespace platform
