/*
 * Keeps the challenge ladder's saved progress and turns campaign wins into tokens, and tokens or
 * watched ads into plays. A paid play leaves the current ladder index in a static slot, which the
 * level flow empties once; a ladder win then pays that level's reward and moves the index on.
 */
#include "game/events/challenge_event_data.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "game/events/endless_pool.h"
#include "game/meta/reward_utility.h"
#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

// levelsForToken_ starts from a value in config_, so config_ must stay declared before it in the
// class.
ChallengeEventData::ChallengeEventData()
    : tokens_(KeyTokens, 0),
      level_(KeyLevel, 0),
      config_(ZarnKitConfigWrapper::GameConfig()->challengeEventConfig),
      // The first counted win pays a token at once; a remote levelsForToken of 0 or less must not
      // leave a negative count in a non-negative value.
      levelsForToken_(KeyLevelsForToken, std::max(SaturatingSub(config_.levelsForToken, 1), 0)) {}

bool ChallengeEventData::IsUnlocked() const {
    // A ladder that cannot run had its threshold raised out of reach where the config was read.
    return GameData::Inst().GetCurrentLevelNumber() >=
           ZarnKitConfigWrapper::GameConfig()->challengeEventFromLevel;
}

// With levelsForToken 3 the counter starts at 2, so the first win makes 3 and pays; the next token
// takes three more wins.
void ChallengeEventData::OnNormalLevelCompleted() {
    if (!IsUnlocked()) {
        return;
    }
    const int counted = SaturatingAdd(LevelsCompletedForToken(), 1);
    if (counted < config_.levelsForToken) {
        SetLevelsCompletedForToken(counted);
        return;
    }
    prefs::SaveBatch batch;
    tokens_.AddValue(1);
    SetLevelsCompletedForToken(0);
}

void ChallengeEventData::OnLevelCompleted() {
    prefs::SaveBatch batch;
    // The reward is read before the index moves, otherwise the next level's reward would be paid.
    RewardUtility::ApplyReward(GetLevelReward(CurrentChallengeLevelIndex()),
                               RewardUtility::SourceChallengeLevelCompletion);
    level_.AddValue(1);
}

// With 10 fixed rewards, index 12 asks the endless pool for entry 2. An empty pool gives an empty
// reward.
RewardRemoteConfig ChallengeEventData::GetLevelReward(int levelIndex) const {
    const int index = std::max(levelIndex, 0);
    const auto& fixed = config_.rewards;
    if (static_cast<std::size_t>(index) < fixed.size()) {
        return fixed[static_cast<std::size_t>(index)];
    }
    if (config_.rewardsInf.empty()) {
        return {};
    }
    return EndlessPoolEntry(config_.rewardsInf, index - static_cast<int>(fixed.size()));
}

void ChallengeEventData::DebugSetLevelIndex(int value) {
    level_.SetValue(std::max(0, value));
}

bool ChallengeEventData::PlayWithToken() {
    if (!IsUnlocked() || TokensAmount() < 1) {
        return false;
    }
    tokens_.AddValue(-1);
    Play();
    return true;
}

bool ChallengeEventData::PlayAfterAd(bool watched) {
    if (!watched || !IsUnlocked()) {
        return false;
    }
    Play();
    return true;
}

void ChallengeEventData::Play() {
    ChallengeModeForNextLaunch = CurrentChallengeLevelIndex();
}

// Empties the slot as it reads it, so a second call gets nothing and a later launch is not a
// challenge by mistake.
std::optional<int> ChallengeEventData::TakeChallengeModeForNextLaunch() {
    return std::exchange(ChallengeModeForNextLaunch, std::nullopt);
}

}  // namespace game
