#pragma once

#include <optional>

#include "game/events/config_derived.h"
#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/reward_remote_config.h"

namespace game {

// The collectible event: stars collected in won levels fill one stage after another, the
// configured stages first and then an endless series drawn from a pool by the stage's index. The
// stage and its items are stored; a level's stars and what the lobby widget still has to show live
// for the process only.
class CollectibleEventData {
  public:
    static constexpr const char* KeyStage = "CollectibleStage";
    static constexpr const char* KeyItems = "CollectibleItems";
    static constexpr engine::IntRange StageRange = engine::kNonNegativeInt;
    static constexpr engine::IntRange ItemsRange = engine::kNonNegativeInt;

    // Remembers the current count and target as what the widget last showed.
    CollectibleEventData();

    // The remote section can run and the level number has reached its unlock level. A section
    // without an endless pool or with a stage of 0 items is logged once and keeps the event off.
    [[nodiscard]] bool IsUnlocked() const;
    [[nodiscard]] int StageIndex() const { return stage_.GetValue(); }
    [[nodiscard]] int StoredItems() const { return items_.GetValue(); }
    // Stored plus pending items, clamped to [0, target].
    [[nodiscard]] int ItemsCount() const;
    // The current stage's target: the configured stage, then the pool entry that a generator
    // seeded with the stage index draws first; 0 while the event cannot run.
    [[nodiscard]] int ItemsTargetCount() const;
    // The current stage's reward: the configured one, then the pool shuffled (its first two
    // entries kept in place) with a seed of one per pass through the pool.
    [[nodiscard]] RewardRemoteConfig NextReward() const;

    void AddPendingItem();
    void ClearPendingItems() { PendingItems = 0; }
    // A won level's stars are added; every stage they complete is credited ("collectible_event")
    // and advanced, all in one save.
    void ApplyPendingItems();
    // The cloud restore's progress (negative values stored as 0).
    void ForceSetProgress(int stage, int items);

    int PendingItems = 0;
    int PreviousPendingItems = 0;
    std::optional<RewardRemoteConfig> PendingReward;
    int PreviousItemCount = 0;
    int PreviousTargetCount = 0;

  private:
    [[nodiscard]] const CollectibleEventConfig* Config() const;
    [[nodiscard]] int Stage() const;

    prefs::PlayerPrefsIntValue stage_;
    prefs::PlayerPrefsIntValue items_;
    ConfigDerived<std::optional<CollectibleEventConfig>> config_;
};

}  // namespace game
