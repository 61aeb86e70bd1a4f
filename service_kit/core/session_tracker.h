#pragma once

#include <cstdint>

#include "engine/component.h"

namespace kit {

class IDataService;

// Starts a new analytics session when the app comes back after a long enough time away.
class ZarnKitSessionTracker final : public engine::GameBehaviour {
  public:
    void Init(IDataService& dataService) { dataService_ = &dataService; }

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // Whole seconds of the local clock.
    static std::int64_t Now();
    [[nodiscard]] std::int64_t pausedOnTime() const { return pausedOnTime_; }

  private:
    std::int64_t pausedOnTime_ = 0;
    IDataService* dataService_ = nullptr;  // the kit's; lives as long as the kit object
};

// Starts the native watchdog after start-up when the remote configuration enables it.
class AnrWatchdog {
  public:
    static constexpr const char* LoggerOrigin = "Watchdog";
    static void Initialize(int timeout);
};

}  // namespace kit
