#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/event.h"
#include "game/online/callback_guard.h"
#include "game/state/feature_configs.h"
#include "game/state/reward_remote_config.h"
#include "platform/cloud_types.h"

namespace game {

enum class LeaderboardState : std::int32_t { InitializingOrRefreshing = 0, FailedToRefresh = 1, Ready = 2 };

// One entry of a board as the pages show it; its display name is checked.
struct LeaderboardEntry {
    std::string playerId;
    std::string displayName;
    int rank = 0;  // 0 is the first place
    double score = 0;
};

// A finished week of the weekly board.
struct LeaderboardVersion {
    std::string id;
    engine::DateTime start;
    engine::DateTime end;
};

// One board of the cloud service as the client keeps it: from one refresh per run its top page,
// the player's own entry and, for the weekly board, its finished weeks; and the rank gift of the
// first finished week that still owes one. Main thread only.
class LeaderboardData {
  public:
    static constexpr int PlayerCountInNormal = 25;
    static constexpr int PlayerCountInArchive = 6;
    static constexpr int NoEntryRank = 2147483647;
    // Integer flag "LdrbrdGift" + board id + version id: absent or 1 a gift may be owed, 0 not.
    static constexpr const char* GiftKeyPrefix = "LdrbrdGift";

    using Variants = std::optional<std::vector<LeaderboardRewardVariantConfig>>;

    // Starts in FailedToRefresh, without an event.
    LeaderboardData(std::string leaderboardId, Variants rewardConfig);

    [[nodiscard]] const std::string& LeaderboardId() const { return leaderboardId_; }
    [[nodiscard]] const Variants& RewardConfig() const { return rewardConfig_; }
    [[nodiscard]] LeaderboardState State() const { return state_; }
    // Every write raises StateChanged.
    void SetState(LeaderboardState state);

    // Reloads the versions (weekly board), the top page and the player's entry, then looks for
    // a gift. Returns at once; `done`, if given, runs when all of it has ended.
    void Refresh(std::function<void()> done = {});
    void CheckForPendingRewards(std::function<void()> done);

    // The player's entry, the no-entry one when the service has none.
    void GetPlayerScore(std::function<void(platform::CloudAnswer<LeaderboardEntry>)> done);
    void GetVersionPlayerScore(const LeaderboardVersion& version,
                               std::function<void(platform::CloudAnswer<LeaderboardEntry>)> done);
    // Failures are logged and answer none.
    void GetVersionPlayer(const std::string& versionId,
                          std::function<void(std::optional<LeaderboardEntry>)> done);
    void GetVersionEntries(const std::string& versionId,
                           std::function<void(std::optional<std::vector<LeaderboardEntry>>)> done);

    // The variant of the weeks starting in versionStartTime's month; none without variants.
    [[nodiscard]] std::optional<LeaderboardRewardVariantConfig> GetRewardForBoard(
        engine::DateTime versionStartTime) const;
    [[nodiscard]] std::optional<LeaderboardRewardVariantConfig> GetVersionRewards(
        const std::string& versionId) const;
    // The running week's variant.
    [[nodiscard]] std::optional<LeaderboardRewardVariantConfig> GetNextRewards() const;
    [[nodiscard]] std::optional<std::string> GetVersionWithGift() const;
    [[nodiscard]] bool HasGift(const std::string& versionId) const;
    void SetGiftClaimed(const std::string& versionId);

    [[nodiscard]] const std::optional<std::vector<LeaderboardVersion>>& Versions() const { return versions_; }
    [[nodiscard]] const std::vector<LeaderboardEntry>& Scores() const { return scores_; }
    [[nodiscard]] const LeaderboardEntry& Player() const { return player_; }
    // Stands in where the service has no entry for the signed-in player.
    [[nodiscard]] static LeaderboardEntry NoEntry();
    // An entry from the service with its name checked and its rank in range.
    [[nodiscard]] static LeaderboardEntry FromService(const platform::CloudEntry& entry);

    // Expires when the board goes, for views that outlive it.
    [[nodiscard]] std::weak_ptr<const char> Life() const { return guard_.Watch(); }

    engine::Event<LeaderboardState> StateChanged;
    std::optional<RewardRemoteConfig> PendingReward;
    std::string PendingRewardVersionId;

  private:
    void RefreshVersions(std::function<void(std::optional<platform::CloudError>)> next);
    void ClaimOwedOutsideTopThree(std::size_t index,
                                  std::function<void(std::optional<platform::CloudError>)> next);
    void RefreshPages(std::function<void(std::optional<platform::CloudError>)> next);
    void SearchGift(std::size_t index, std::function<void()> done);
    [[nodiscard]] const LeaderboardVersion* FindVersion(const std::string& versionId) const;

    std::string leaderboardId_;
    Variants rewardConfig_;
    LeaderboardState state_ = LeaderboardState::FailedToRefresh;
    std::optional<std::vector<LeaderboardVersion>> versions_;
    std::vector<LeaderboardEntry> scores_;
    LeaderboardEntry player_ = NoEntry();
    CallbackGuard guard_;  // last: answers after the object is gone do nothing
};

}  // namespace game
