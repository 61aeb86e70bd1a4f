#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "game/state/feature_configs.h"
#include "game/state/reward_remote_config.h"

namespace game {

enum class LeaderboardState : std::int32_t { InitializingOrRefreshing = 0, FailedToRefresh = 1, Ready = 2 };

// One board of the cloud service as the client keeps it. The pages, versions and rank gifts
// arrive with the online services.
class LeaderboardData {
  public:
    static constexpr int PlayerCountInNormal = 25;
    static constexpr int PlayerCountInArchive = 6;
    // Integer flag "LdrbrdGift" + board id + version id: absent or 1 a gift may be owed, 0 not.
    static constexpr const char* GiftKeyPrefix = "LdrbrdGift";

    // Starts in FailedToRefresh, without an event.
    LeaderboardData(std::string leaderboardId,
                    std::optional<std::vector<LeaderboardRewardVariantConfig>> rewardConfig);

    [[nodiscard]] const std::string& LeaderboardId() const { return leaderboardId_; }
    [[nodiscard]] const std::optional<std::vector<LeaderboardRewardVariantConfig>>& RewardConfig() const {
        return rewardConfig_;
    }
    [[nodiscard]] LeaderboardState State() const { return state_; }
    // Every write raises StateChanged.
    void SetState(LeaderboardState state);

    engine::Event<LeaderboardState> StateChanged;
    std::optional<RewardRemoteConfig> PendingReward;
    std::string PendingRewardVersionId;

  private:
    std::string leaderboardId_;
    std::optional<std::vector<LeaderboardRewardVariantConfig>> rewardConfig_;
    LeaderboardState state_ = LeaderboardState::FailedToRefresh;
};

}  // namespace game
