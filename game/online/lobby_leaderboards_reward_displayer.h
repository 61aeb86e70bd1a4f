#pragma once

#include <functional>

#include "game/ui/lobby_open_queue.h"

namespace game {

// The lobby's opening step that grants the weekly rank gift the leaderboards found, once, with
// the reward panel.
class LobbyLeaderboardsRewardDisplayer final : public ILobbyOpenQueueElement {
  public:
    bool ShouldBeProcessed(bool isSessionStart) override;
    // onComplete when the reward panel is done; at once when nothing is owed any more.
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    // While the lobby's reward panel shows the gift.
    [[nodiscard]] bool IsProcessing() const override;
};

}  // namespace game
