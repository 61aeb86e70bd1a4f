#pragma once

#include <functional>

namespace game {

// The lobby's opening step that grants the weekly rank gift the leaderboards found, once, with
// the reward panel.
class LobbyLeaderboardsRewardDisplayer {
  public:
    [[nodiscard]] bool ShouldBeProcessed(bool isSessionStart) const;
    // onComplete when the reward panel is done; at once when nothing is owed any more.
    void Process(std::function<void()> onComplete, bool isSessionStart);
};

}  // namespace game
