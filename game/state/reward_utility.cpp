/*
 * Credits a reward bundle to the player's stored data and can present it on a scene's panel.
 * ApplyReward passes each amount through ShouldCredit and hands it to the data object that owns
 * that currency. GiveRewardShowingRewardPanel finds a panel through SceneRoots, then ends in
 * ApplyReward, so both entry points credit by the same path.
 */
#include "game/state/reward_utility.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log.h"
#include "game/records/prefs/save_batch.h"
#include "game/records/saturating.h"
#include "game/state/game_data.h"
#include "game/state/scene_roots.h"

namespace game {

namespace {

// True for an amount to credit; a negative one is reported and left out.
bool ShouldCredit(int amount, const char* field, const std::string& source) {
    if (amount < 0) {
        engine::Debug::LogError(fmt::format(
            "Reward from {} has a negative {} ({}); that part is not credited", source, field, amount));
    }
    // Zero means the bundle lacks this part and is skipped silently: 0 gives false without a log,
    // -3 gives false with one, 1 gives true.
    return amount >= 1;
}

}  // namespace

void RewardUtility::ApplyReward(const RewardRemoteConfig& reward, const std::string& source) {
    GameData& data = GameData::Inst();
    // Must be opened before the first change and stay in scope to the end, since it joins the
    // changes below into one save.
    prefs::SaveBatch batch;
    if (ShouldCredit(reward.coins, "coins", source)) {
        data.ChangeCoins(reward.coins, source);
    }
    if (ShouldCredit(reward.tokens, "tokens", source)) {
        ChallengeEventData& challenge = data.GetChallengeEventData();
        // The setter takes a total, not an increment, so the sum is formed here; saturating keeps
        // a huge balance from wrapping to a negative one.
        challenge.SetTokensAmount(SaturatingAdd(challenge.TokensAmount(), reward.tokens));
    }
    if (ShouldCredit(reward.wheelSpins, "wheelSpins", source)) {
        WheelOfFortuneData& wheel = data.GetWheelOfFortuneData();
        wheel.SetSpinTokensCount(SaturatingAdd(wheel.SpinTokensCount(), reward.wheelSpins));
    }
    if (ShouldCredit(reward.hammers, "hammers", source)) {
        data.GetBoostersData().GetBoosterData(BoosterType::Hammer).AddBoosters(reward.hammers, source);
    }
    if (ShouldCredit(reward.shuffles, "shuffles", source)) {
        data.GetBoostersData().GetBoosterData(BoosterType::Shuffle).AddBoosters(reward.shuffles, source);
    }
    if (ShouldCredit(reward.livesSeconds, "livesSeconds", source)) {
        data.GetLivesData().AddInfiniteLivesTime(reward.livesSeconds);
    }
}

void RewardUtility::GiveRewardShowingRewardPanel(const RewardRemoteConfig& reward, const std::string& source,
                                                 bool withButton, std::function<void()> onComplete) {
    // The lobby's panel when the lobby's interface exists, else the level scene's.
    ISceneRoot* root = SceneRoots::Lobby();
    // A lobby root can exist before its interface is built, so the root alone is not enough to
    // choose it.
    if (root == nullptr || root->MetaUi() == nullptr) {
        root = SceneRoots::Level();
    }
    if (root != nullptr) {
        // The result is not needed, because the credit below happens with or without a panel. The
        // stored amounts do not yet include the bundle at this point.
        root->ShowRewardPanel(reward, withButton, std::move(onComplete));
    }
    ApplyReward(reward, source);
}

}  // namespace game
