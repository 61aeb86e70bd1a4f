/*
 * Tracks the collectible event's stage and items, and pays a reward for each stage filled. Items
 * gathered during play wait in PendingItems until ApplyPendingItems adds them to the saved count
 * and moves through as many stages as they cover. Targets and rewards come from the fixed stages
 * first, then from the endless pool, and a missing config makes them zero or empty.
 */
#include "game/events/collectible_event_data.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/rounding.h"
#include "game/events/endless_pool.h"
#include "game/meta/reward_utility.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"

namespace game {

namespace {

// A section without endless stages, or with a stage of no items, was switched off where the
// config was read.
std::optional<CollectibleEventConfig> UsableCollectible(const ZarnKitGameConfig& config) {
    return config.collectibleEvent;
}

}  // namespace

CollectibleEventData::CollectibleEventData()
    : stage_(KeyStage, 0, StageRange), items_(KeyItems, 0, ItemsRange), config_(&UsableCollectible) {
    // These calls read the stage and the config, so they stand in the body, after all the
    // initialisers have run.
    PreviousItemCount = ItemsCount();
    PreviousTargetCount = ItemsTargetCount();
}

const CollectibleEventConfig* CollectibleEventData::Config() const {
    const auto& config = config_.Get();
    return config ? &*config : nullptr;
}

int CollectibleEventData::Stage() const {
    return std::max(StageIndex(), 0);
}

bool CollectibleEventData::IsUnlocked() const {
    return Config() && GameData::Inst().GetCurrentLevelNumber() >=
                           ZarnKitConfigWrapper::GameConfig()->collectibleEventUnlockLevel;
}

// Pending items count at once but never past the stage's target: 8 stored and 5 pending of 10 give
// 10. With no config the target, and so the result, is 0.
int CollectibleEventData::ItemsCount() const {
    return engine::Clamp(SaturatingAdd(StoredItems(), PendingItems), 0, ItemsTargetCount());
}

int CollectibleEventData::ItemsTargetCount() const {
    const CollectibleEventConfig* config = Config();
    if (!config) {
        return 0;
    }
    const std::size_t stage = static_cast<std::size_t>(Stage());
    if (stage < config->stages.size()) {
        return config->stages[stage].items;
    }
    const int poolSize = static_cast<int>(config->infStages.size());
    // The draw depends on the stage number and the pool size, so nothing extra is saved for it;
    // the clamp keeps the index inside the pool.
    const int pick = engine::Clamp(Neighbours::FirstSeededDraw(Stage(), poolSize), 0, poolSize - 1);
    return config->infStages[static_cast<std::size_t>(pick)].items;
}

RewardRemoteConfig CollectibleEventData::NextReward() const {
    const CollectibleEventConfig* config = Config();
    if (!config) {
        return {};
    }
    const int stage = Stage();
    if (static_cast<std::size_t>(stage) < config->stages.size()) {
        return config->stages[static_cast<std::size_t>(stage)].reward;
    }
    return EndlessPoolEntry(config->infStages, stage).reward;
}

void CollectibleEventData::AddPendingItem() {
    PendingItems = SaturatingAdd(PendingItems, 1);
}

void CollectibleEventData::ApplyPendingItems() {
    const int collected = PendingItems;
    PreviousPendingItems = collected;
    // Cleared before the config check, so items gathered while the event is off are dropped and
    // not carried over.
    PendingItems = 0;
    if (!Config()) {
        return;
    }
    std::vector<int> stagesDone;
    {
        prefs::SaveBatch batch;
        items_.SetValue(SaturatingAdd(StoredItems(), collected));
        // The target is read again after each stage because it changes with it. With 23 items and
        // targets of 10 and then 12, the first pass leaves 13, the second leaves 1, and two
        // rewards are paid.
        for (int target = ItemsTargetCount(); StoredItems() >= target; target = ItemsTargetCount()) {
            // Read before the stage number moves on. PendingReward is overwritten on each pass, so
            // after several stages it holds the last one, though all were applied.
            const RewardRemoteConfig reward = NextReward();
            RewardUtility::ApplyReward(reward, RewardUtility::SourceCollectibleEvent);
            PendingReward = reward;
            PreviousTargetCount = target;
            items_.SetValue(StoredItems() - target);
            stagesDone.push_back(Stage());
            stage_.SetValue(SaturatingAdd(Stage(), 1));
        }
    }
    // Tracking waits until the batch has closed, so events are sent after the progress and rewards
    // are written.
    for (const int stage : stagesDone) {
        ZarnCustomAnalyticsEvents::Get().CollectibleStageDone.Track(stage);
    }
}

// Pays nothing itself; items at or above the target are turned into stages by the next
// ApplyPendingItems.
void CollectibleEventData::ForceSetProgress(int stage, int items) {
    prefs::SaveBatch batch;
    stage_.SetValue(std::max(stage, 0));
    items_.SetValue(std::max(items, 0));
}

}  // namespace game
