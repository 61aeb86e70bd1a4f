#pragma once

#include <optional>

#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/reward_remote_config.h"

namespace game {

// The challenge ladder: tokens earned by campaign wins, the next ladder level, and the remote
// section taken when built. A play costs a token or a watched ad and no life.
class ChallengeEventData {
  public:
    static constexpr const char* KeyTokens = "ChallengeTokens";
    static constexpr const char* KeyLevel = "ChallengeLevel";
    static constexpr const char* KeyLevelsForToken = "ChallengeTokLvls";

    // A section whose endless levels or rewards are missing (the ladder would run out) is logged
    // and keeps the event off.
    ChallengeEventData();

    [[nodiscard]] int TokensAmount() const { return tokens_.GetValue(); }
    bool SetTokensAmount(int value) { return tokens_.SetValue(value); }
    [[nodiscard]] int CurrentChallengeLevelIndex() const { return level_.GetValue(); }
    [[nodiscard]] int LevelsCompletedForToken() const { return levelsForToken_.GetValue(); }
    bool SetLevelsCompletedForToken(int value) { return levelsForToken_.SetValue(value); }
    [[nodiscard]] const ChallengeEventConfig& GetConfig() const { return config_; }

    // The level number has reached challengeEventFromLevel and the section can run.
    [[nodiscard]] bool IsUnlocked() const;
    // A campaign win, after the level index moved on: one token per levelsForToken wins, the
    // first at the win that unlocks the event.
    void OnNormalLevelCompleted();
    // A won ladder level: its reward ("challenge_level_completion") and the next level, in one save.
    void OnLevelCompleted();
    // The fixed rewards, then the endless ones, one shuffled order (first two entries kept) per pass.
    [[nodiscard]] RewardRemoteConfig GetLevelReward(int levelIndex) const;
    // Debug builds only; a release build ignores it.
    void DebugSetLevelIndex(int value);

    // A play paid with a token: false, spending nothing, without one or while the event is off.
    bool PlayWithToken();
    // A play after a rewarded ad: only a watched ad plays.
    bool PlayAfterAd(bool watched);

    // The ladder level the next game scene plays in challenge mode: set by a paid play in the
    // lobby and taken once by the level flow when it chooses its mode. Memory only.
    static inline std::optional<int> ChallengeModeForNextLaunch;
    static std::optional<int> TakeChallengeModeForNextLaunch();

  private:
    void Play();

    prefs::PlayerPrefsNonNegativeIntValue tokens_;
    prefs::PlayerPrefsNonNegativeIntValue level_;
    ChallengeEventConfig config_;
    prefs::PlayerPrefsNonNegativeIntValue levelsForToken_;
};

}  // namespace game
