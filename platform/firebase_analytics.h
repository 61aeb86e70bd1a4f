#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/json_lines_log.h"

namespace platform {

// One typed parameter of an analytics event.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// The analytics back end's event log. The stand-in keeps every event in
// "firebase_analytics.jsonl" in the data folder; tests read it back.
class FirebaseAnalytics {
  public:
    FirebaseAnalytics();
    explicit FirebaseAnalytics(std::filesystem::path file);

    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
    void SetLogLevelDebug(bool debug) { debugLogging_ = debug; }
    [[nodiscard]] std::vector<engine::Json> Events() const { return log_.ReadAll(); }

  private:
    JsonLinesLog log_;
    bool debugLogging_ = false;
};

}  // namespace platform
