#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

// The attribution SDK. The stand-in is enabled once started with a token and records what it
// is asked in "adjust.jsonl" in the data folder (never the app token). At start it reads the
// attribution from "adjust_attribution.json" in the data folder, if there is one, and delivers
// it on a worker thread, as the SDK's attribution callback arrives off the main thread.
class Adjust {
  public:
    using AttributionCallback = std::function<void(const AdjustAttribution&)>;
    static constexpr const char* AttributionFileName = "adjust_attribution.json";
    static constexpr const char* DeviceIdFileName = "adjust_device_id";

    Adjust();
    // An empty attribution file means the data folder's, looked up at Start.
    explicit Adjust(std::filesystem::path logFile, std::filesystem::path attributionFile = {});
    ~Adjust();
    Adjust(const Adjust&) = delete;
    Adjust& operator=(const Adjust&) = delete;

    void Start(const std::string& appToken, const std::string& environment,
               AttributionCallback onAttributionChanged);
    [[nodiscard]] bool IsEnabled() const;
    // The device id: the attribution's once one arrived, else the one kept for this install.
    [[nodiscard]] std::string Adid() const;
    [[nodiscard]] std::optional<AdjustAttribution> Attribution() const;

    void AddSessionCallbackParameter(const std::string& key, const std::string& value);
    // Dropped while disabled, as the SDK drops them.
    void TrackEvent(const std::string& eventToken);
    void TrackRevenue(const std::string& eventToken, double amount, const std::string& currency,
                      const std::string& transactionId);
    void TrackAdRevenue(const AdjustAdRevenue& revenue);

    // The network reports a new attribution: kept and delivered to the callback on a worker.
    void ChangeAttribution(AdjustAttribution attribution);
    // Waits for the deliveries in flight.
    void WaitIdle();
    // Waits for the deliveries in flight, then forgets the callback: its owner is going away.
    void DetachCallback();

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }

    // The attribution file's text, or nullopt when it is not an attribution document.
    static std::optional<AdjustAttribution> ParseAttribution(const std::string& text);

  private:
    void Deliver(std::optional<AdjustAttribution> attribution, std::filesystem::path file);
    static std::string LoadDeviceId();

    JsonLinesLog log_;
    std::filesystem::path attributionFile_;
    mutable std::mutex mutex_;
    bool enabled_ = false;
    std::string deviceId_;
    std::optional<AdjustAttribution> attribution_;
    AttributionCallback callback_;
    std::mutex deliveryMutex_;  // one delivery at a time, in order; held while the callback runs
    std::vector<std::thread> deliveries_;
};

}  // namespace platform
