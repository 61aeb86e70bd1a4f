#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json_lines_log.h"

namespace platform {

struct AdjustAttribution {
    std::string adid;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string trackerToken;
    std::string costCurrency;
    std::optional<double> costAmount;
};

// The attribution SDK. The stand-in is enabled once started with a token; it records events,
// revenue and ad revenue in "adjust.jsonl" in the data folder.
class Adjust {
  public:
    Adjust();
    explicit Adjust(std::filesystem::path file);

    void Start(const std::string& appToken,
               std::function<void(const AdjustAttribution&)> onAttributionChanged);
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] std::string Adid() const;
    [[nodiscard]] std::optional<AdjustAttribution> Attribution() const;

    void AddSessionCallbackParameter(const std::string& key, const std::string& value);
    void TrackEvent(const std::string& eventToken);
    void TrackRevenue(const std::string& eventToken, double amount, const std::string& currency);
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

  private:
    JsonLinesLog log_;
    mutable std::mutex mutex_;
    bool enabled_ = false;
    std::optional<AdjustAttribution> attribution_;
};

}  // namespace platform
