#pragma once

#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The challenge ladder's tokens and position, and the remote section taken when built. Token
// progress and ladder wins arrive with the event.
class ChallengeEventData {
  public:
    static constexpr const char* KeyTokens = "ChallengeTokens";
    static constexpr const char* KeyLevel = "ChallengeLevel";
    static constexpr const char* KeyLevelsForToken = "ChallengeTokLvls";

    ChallengeEventData();

    [[nodiscard]] int TokensAmount() const { return tokens_.GetValue(); }
    bool SetTokensAmount(int value) { return tokens_.SetValue(value); }
    [[nodiscard]] int CurrentChallengeLevelIndex() const { return level_.GetValue(); }
    [[nodiscard]] int LevelsCompletedForToken() const { return levelsForToken_.GetValue(); }
    bool SetLevelsCompletedForToken(int value) { return levelsForToken_.SetValue(value); }
    [[nodiscard]] const ChallengeEventConfig& GetConfig() const { return config_; }

  private:
    prefs::PlayerPrefsNonNegativeIntValue tokens_;
    prefs::PlayerPrefsNonNegativeIntValue level_;
    ChallengeEventConfig config_;
    prefs::PlayerPrefsNonNegativeIntValue levelsForToken_;
};

}  // namespace game
