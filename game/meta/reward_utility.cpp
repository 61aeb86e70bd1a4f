/*
 * Adds each field of a reward bundle to its own part of the shared GameData, skipping fields below
 * 1, so a zero or negative field takes nothing away.
 */
#include "game/meta/reward_utility.h"

#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

void RewardUtility::ApplyReward(const RewardRemoteConfig& reward, const std::string& source) {
    GameData& data = GameData::Inst();
    if (reward.coins >= 1) {
        data.ChangeCoins(reward.coins, source);
    }
    if (reward.tokens >= 1) {
        auto& challenge = data.GetChallengeEventData();
        // The sum stops at the integer limit instead of wrapping, as it does for the wheel spins
        // below.
        challenge.SetTokensAmount(SaturatingAdd(challenge.TokensAmount(), reward.tokens));
    }
    if (reward.wheelSpins >= 1) {
        auto& wheel = data.GetWheelOfFortuneData();
        wheel.SetSpinTokensCount(SaturatingAdd(wheel.SpinTokensCount(), reward.wheelSpins));
    }
    if (reward.hammers >= 1) {
        data.GetBoostersData().GetBoosterData(BoosterType::Hammer).AddBoosters(reward.hammers, source);
    }
    if (reward.shuffles >= 1) {
        data.GetBoostersData().GetBoosterData(BoosterType::Shuffle).AddBoosters(reward.shuffles, source);
    }
    // Seconds are added as they are, and no source goes with them.
    if (reward.livesSeconds >= 1) {
        data.GetLivesData().AddInfiniteLivesTime(reward.livesSeconds);
    }
}

}  // namespace game
