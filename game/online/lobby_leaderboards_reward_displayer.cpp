#include "game/online/lobby_leaderboards_reward_displayer.h"

#include <optional>
#include <string>
#include <utility>

#include "game/shop/content_reward_panel.h"
#include "game/shop/scene_lookup.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"

namespace game {

bool LobbyLeaderboardsRewardDisplayer::ShouldBeProcessed(bool /*isSessionStart*/) {
    return GameData::Inst().OnlineData().WeeklyLeaderboard.PendingReward.has_value();
}

void LobbyLeaderboardsRewardDisplayer::Process(std::function<void()> onComplete, bool /*isSessionStart*/) {
    LeaderboardData& weekly = GameData::Inst().OnlineData().WeeklyLeaderboard;
    const std::optional<RewardRemoteConfig> reward = std::exchange(weekly.PendingReward, std::nullopt);
    const std::string versionId = weekly.PendingRewardVersionId;
    // A week already paid (the popup's own step ran first) pays nothing more.
    if (!reward || !weekly.HasGift(versionId)) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Credited before the week is marked paid: a crash between the two never loses the gift.
    RewardUtility::GiveRewardShowingRewardPanel(*reward, RewardUtility::SourceLeaderboards, true,
                                                std::move(onComplete));
    weekly.SetGiftClaimed(versionId);
}

}  // namespace game

namespace game {

bool LobbyLeaderboardsRewardDisplayer::IsProcessing() const {
    const IMetaSceneUi* lobby = SceneLookup::LobbyUi();
    const ContentRewardPanel* panel = lobby != nullptr ? lobby->GetContentRewardPanel() : nullptr;
    return panel != nullptr && panel->IsShown();
}

}  // namespace game
