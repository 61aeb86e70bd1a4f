#pragma once

#include <functional>
#include <memory>

#include "game/events/event_view_parts.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

// The lobby's opening-queue element that shows what the battle pass granted without a claim (owed
// dailies, rewards settled at a season's end). The bundle was credited already; this only shows it.
class LobbyBattlePassMissingRewardDisplayer final : public ILobbyOpenQueueElement {
  public:
    explicit LobbyBattlePassMissingRewardDisplayer(event_views::PresentReward present)
        : present_(std::move(present)) {}

    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return *presenting_; }

  private:
    event_views::PresentReward present_;
    // Shared with the panel's completion, which may come after the queue let this go.
    std::shared_ptr<bool> presenting_ = std::make_shared<bool>(false);
};

}  // namespace game
