/*
 * Picks one picture by scanning for the first entry with an empty key, falling back to the front
 * of the table.
 */
#include "game/meta/reward_view_database.h"

#include <algorithm>

namespace game {

RewardViewDatabase::Icon RewardViewDatabase::GetRewardIcon(const RewardRemoteConfig& /*reward*/) const {
    // front() below needs at least one entry.
    if (rewards.empty()) {
        return nullptr;
    }
    const auto keyless =
        std::find_if(rewards.begin(), rewards.end(), [](const Entry& entry) { return entry.key.empty(); });
    return keyless != rewards.end() ? keyless->icon : rewards.front().icon;
}

}  // namespace game
