#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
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

    // Throws std::runtime_error while a failure is scripted.
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);
    void SetLogLevelDebug(bool debug);
    [[nodiscard]] bool IsLogLevelDebug() const;
    // From now on LogEvent throws with this message; nullopt makes it work again.
    void ScriptFailure(std::optional<std::string> message);

    // Each event as {"event": name, "parameters": [[name, value], ...]}, in logging order.
    [[nodiscard]] std::vector<engine::Json> Events() const { return log_.ReadAll(); }
    // The events of one name, in logging order.
    [[nodiscard]] std::vector<engine::Json> EventsNamed(const std::string& name) const;

  private:
    JsonLinesLog log_;
    mutable std::mutex mutex_;
    bool debugLogging_ = false;
    std::optional<std::string> failure_;
};

}  // namespace platform
