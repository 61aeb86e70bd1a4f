#pragma once

#include <memory>
#include <utility>

#include "game/records/game_config.h"
#include "game/records/zarn_kit_config_wrapper.h"

namespace game {

// What an event works out from the remote game config (its checked, usable form), derived again
// only when the config object changes. A derive that finds the section unusable logs why, so the
// error appears once per config, not on every query.
template <class T>
class ConfigDerived {
  public:
    using Derive = T (*)(const ZarnKitGameConfig& config);

    explicit ConfigDerived(Derive derive) : derive_(derive) {}

    const T& Get() const {
        auto config = ZarnKitConfigWrapper::GameConfig();
        if (config != config_) {
            value_ = derive_(*config);
            config_ = std::move(config);
        }
        return value_;
    }

  private:
    Derive derive_;
    mutable std::shared_ptr<const ZarnKitGameConfig> config_;
    mutable T value_{};
};

}  // namespace game
