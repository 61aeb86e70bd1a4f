#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "service_kit/base/config/remote_game_config.h"

namespace kit {

// The publisher SDK's process-wide values that the rest of the kit reads.
class QuendoState {
  public:
    static QuendoState& Instance();

    std::atomic<bool> debugDevice{false};
    std::atomic<bool> mediationDebugger{false};

    // The parsed kit sections and the raw text of the game object of the configuration in force.
    [[nodiscard]] std::shared_ptr<const RemoteGameConfig> remoteConfig() const;
    [[nodiscard]] std::optional<std::string> remoteConfigJson() const;
    [[nodiscard]] std::string configVersion() const;
    void SetRemoteConfig(std::shared_ptr<const RemoteGameConfig> config, std::optional<std::string> json,
                         std::string version);

    // Back to a fresh process's values (tests); the publisher's own go with Quendo::ResetStatics.
    void Reset();

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<const RemoteGameConfig> remoteConfig_ = std::make_shared<RemoteGameConfig>();
    std::optional<std::string> remoteConfigJson_;
    std::string version_;
};

}  // namespace kit
