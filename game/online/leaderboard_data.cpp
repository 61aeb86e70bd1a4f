#include "game/online/leaderboard_data.h"

namespace game {

LeaderboardData::LeaderboardData(std::string leaderboardId,
                                 std::optional<std::vector<LeaderboardRewardVariantConfig>> rewardConfig)
    : leaderboardId_(std::move(leaderboardId)), rewardConfig_(std::move(rewardConfig)) {}

void LeaderboardData::SetState(LeaderboardState state) {
    state_ = state;
    StateChanged.Invoke(state);
}

}  // namespace game
