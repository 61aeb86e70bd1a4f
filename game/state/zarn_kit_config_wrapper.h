#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/state/game_config.h"

namespace game {

// The one way game code reaches the remote game configuration and the publisher's flags.
class ZarnKitConfigWrapper {
  public:
    ZarnKitConfigWrapper() = delete;

    // The record parsed once from the remote "game_config" object, or the shipped defaults (an
    // error logged once) while the kit is not running or holds no such object. Never null.
    static std::shared_ptr<const ZarnKitGameConfig> GameConfig();

    // A designer's local level list: its rocket chances and tutorial steps stand in for the
    // remote ones for the rest of the process. Nothing while the kit is not running.
    static void OverrideLevelDefaults(float rocketOnStartChanceDefault, float rocketOnTileChanceDefault,
                                      std::int32_t tutorSteps);

    // False until the kit has started.
    static bool IsDebugDevice();
    // Empty until the kit has started.
    static std::string Version();

    // Forgets that the fallback was reported (tests).
    static void ResetForTests();
};

}  // namespace game
