#pragma once

#include <memory>
#include <optional>

#include "game/state/game_config.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/reward_remote_config.h"

namespace game {

// The collectible event's progress: the stored stage and items, and what the lobby widget still
// has to show. Applying items and stage rewards arrives with the event.
class CollectibleEventData {
  public:
    static constexpr const char* KeyStage = "CollectibleStage";
    static constexpr const char* KeyItems = "CollectibleItems";

    // Remembers the current count and target as what the widget last showed.
    CollectibleEventData();

    // The remote section exists and the level number has reached its unlock level.
    [[nodiscard]] bool IsUnlocked() const;
    [[nodiscard]] int StageIndex() const { return stage_.GetValue(); }
    [[nodiscard]] int StoredItems() const { return items_.GetValue(); }
    // Stored plus pending items, clamped to [0, target].
    [[nodiscard]] int ItemsCount() const;
    // The current stage's target: the campaign stage, then a seeded pick from the endless pool;
    // 0 without a remote section or with an empty pool.
    [[nodiscard]] int ItemsTargetCount() const;

    void AddPendingItem();
    void ClearPendingItems() { PendingItems = 0; }

    int PendingItems = 0;
    int PreviousPendingItems = 0;
    std::optional<RewardRemoteConfig> PendingReward;
    int PreviousItemCount = 0;
    int PreviousTargetCount = 0;

  private:
    prefs::PlayerPrefsIntValue stage_;
    prefs::PlayerPrefsIntValue items_;
};

}  // namespace game
