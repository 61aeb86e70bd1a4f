#include "game/events/collectible_event_data.h"

#include "engine/rounding.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

CollectibleEventData::CollectibleEventData() : stage_(KeyStage, 0), items_(KeyItems, 0) {
    PreviousItemCount = ItemsCount();
    PreviousTargetCount = ItemsTargetCount();
}

bool CollectibleEventData::IsUnlocked() const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    return config->collectibleEvent.has_value() &&
           SaturatingAdd(GameData::Inst().GetCurrentLevelIndex(), 1) >= config->collectibleEventUnlockLevel;
}

int CollectibleEventData::ItemsCount() const {
    return engine::Clamp(SaturatingAdd(StoredItems(), PendingItems), 0, ItemsTargetCount());
}

int CollectibleEventData::ItemsTargetCount() const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    if (!config->collectibleEvent) {
        return 0;
    }
    const auto& stages = config->collectibleEvent->stages;
    const auto& pool = config->collectibleEvent->infStages;
    const int stage = StageIndex();
    if (stage >= 0 && static_cast<std::size_t>(stage) < stages.size()) {
        return stages[static_cast<std::size_t>(stage)].items;
    }
    if (pool.empty()) {
        return 0;
    }
    const int poolSize = static_cast<int>(pool.size());
    const int pick = engine::Clamp(Neighbours::FirstSeededDraw(stage, poolSize), 0, poolSize - 1);
    return pool[static_cast<std::size_t>(pick)].items;
}

void CollectibleEventData::AddPendingItem() {
    PendingItems = SaturatingAdd(PendingItems, 1);
}

}  // namespace game
