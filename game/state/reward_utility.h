#pragma once

#include <functional>
#include <string>

#include "game/records/reward_remote_config.h"

namespace game {

// The one way a reward bundle reaches the player's stored state. Crediting is immediate and
// final; panels and flying items only present what was already credited.
class RewardUtility {
  public:
    static constexpr const char* SourceLavaEvent = "lava_event";
    static constexpr const char* SourceCollectibleEvent = "collectible_event";
    static constexpr const char* SourceChallengeLevelCompletion = "challenge_level_completion";
    static constexpr const char* SourceWheelOfFortune = "wheel_of_fortune";
    static constexpr const char* SourceChainOffer = "chain_offer";
    static constexpr const char* SourceLeaderboards = "leaderboards";
    static constexpr const char* SourceBattlePassPrefix = "battle_pass_";
    static constexpr const char* SourceIapPrefix = "iap_";

    RewardUtility() = delete;

    // Coins, tokens, wheel spins, hammers, shuffles, then seconds of unlimited lives, each field
    // only when it is at least 1; a negative field is logged as an error and skipped. The whole
    // bundle is saved at once, so a killed app keeps all of it or none.
    static void ApplyReward(const RewardRemoteConfig& reward, const std::string& source);

    // Shows the bundle on the running scene's reward panel, which calls onComplete when its
    // presentation ends, and credits it. Without a panel the bundle is credited all the same and
    // onComplete is not called.
    static void GiveRewardShowingRewardPanel(const RewardRemoteConfig& reward, const std::string& source,
                                             bool withButton, std::function<void()> onComplete);
};

}  // namespace game
