/*
 * Takes the battle pass's pending reward out of the game data and shows it through the injected
 * presenter, holding the lobby queue until the presenter reports back.
 */
#include "game/events/lobby_battle_pass_missing_reward_displayer.h"

#include <memory>
#include <utility>

#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"

namespace game {

bool LobbyBattlePassMissingRewardDisplayer::ShouldBeProcessed(bool /*isSessionStart*/) {
    const auto& pending = GameData::Inst().GetBattlePassData().PendingReward;
    return pending && *pending != RewardRemoteConfig::Empty();
}

void LobbyBattlePassMissingRewardDisplayer::Process(std::function<void()> onComplete,
                                                    bool /*isSessionStart*/) {
    // Reading and clearing are one step, taken before the presentation starts, so a later pass of
    // the queue cannot show the same reward twice.
    const std::optional<RewardRemoteConfig> reward =
        std::exchange(GameData::Inst().GetBattlePassData().PendingReward, std::nullopt);
    if (!reward || *reward == RewardRemoteConfig::Empty() || !present_) {
        // With nothing to show, the queue must still be told to go on.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    *presenting_ = true;
    present_(*reward, [presenting = presenting_, onComplete = std::move(onComplete)] {
        *presenting = false;
        // The flag is already down here, so IsProcessing answers false to whatever the queue does
        // next.
        if (onComplete) {
            onComplete();
        }
    });
}

}  // namespace game
