#pragma once

#include <string>

#include "game/state/lives_data.h"

namespace game {

// The lives rules that the level flow and the lives interface share.
class LivesLogic {
  public:
    static constexpr const char* OutOfLivesSource = "outoflives";
    static constexpr const char* RestoreSource = "lives_restore";

    LivesLogic() = delete;

    static LivesData& ObtainData();
    // From the 0-based level index enableLivesFromLevelIndex on.
    [[nodiscard]] static bool IsEnabled();
    // Enabled, no unlimited period, no life left.
    [[nodiscard]] static bool IsOutOfLives();
    // The lobby's play button asks before a level: out of lives opens the out-of-lives popup.
    static bool ShowOutOfLivesIfNeeded();
    // Fills the lives for softPrice coins ("lives_restore"), both saved together. Short of coins
    // it changes nothing and answers false.
    static bool TryLivesFullRestoreForSoft(int softPrice);
    [[nodiscard]] static std::string ObtainOutOfLivesRewardedPlacement();
    [[nodiscard]] static int EvalLivesFullRestoreSoftPrice();
};

}  // namespace game
