#pragma once

#include <string>

#include "game/records/feature_configs.h"

namespace game {

// A designer's chain offer, to be pasted into the remote configuration.
class ChainOfferScriptable {
  public:
    ChainOfferConfig Config;

    // Writes the configuration to the log as JSON, and answers it.
    std::string GetJson() const;
};

}  // namespace game
