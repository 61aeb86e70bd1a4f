#pragma once

#include <memory>

#include "engine/event.h"
#include "game/state/game_config.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The player's lives, persisted. The regeneration and the rules arrive with the lives feature.
class LivesData {
  public:
    static constexpr const char* KeyLivesAmount = "LivesAmount";
    static constexpr const char* KeyLastTimeReplenish = "LivesLastTimeReplenish";
    static constexpr const char* KeyInfiniteStartTime = "LivesInfiniteStartTime";
    static constexpr const char* KeyInfiniteDuration = "LivesInfiniteDuration";

    // Reads maxLives and the replenish period of the game config; a stored replenish time after
    // now (the device clock went back) is set to now at once.
    LivesData();

    [[nodiscard]] int GetAmount() const { return livesAmount_.GetValue(); }
    [[nodiscard]] engine::DateTime LastTimeReplenish() const { return lastTimeReplenish_.GetValue(); }
    [[nodiscard]] engine::DateTime InfiniteStartTime() const { return infiniteStartTime_.GetValue(); }
    // Seconds; -1 while no infinite period runs.
    [[nodiscard]] int InfiniteDuration() const { return infiniteDuration_.GetValue(); }
    [[nodiscard]] int ReplenishDurationSeconds() const { return replenishDurationSeconds_; }
    [[nodiscard]] int GetMaxLives() const { return maxLives_; }
    [[nodiscard]] bool HasInfiniteLives() const { return infiniteDuration_.GetValue() >= 0; }
    // Extends a running infinite period; otherwise starts one now with lives filled to the
    // maximum and raises OnInfiniteLivesStateChanged with true.
    void AddInfiniteLivesTime(int durationSeconds);

    engine::Event<int>& OnLivesAmountChanged() { return livesAmount_.OnChange; }
    engine::Event<bool> OnInfiniteLivesStateChanged;

  private:
    explicit LivesData(std::shared_ptr<const ZarnKitGameConfig> config);

    int replenishDurationSeconds_;
    int maxLives_;
    prefs::PlayerPrefsNonNegativeIntValue livesAmount_;
    prefs::PlayerPrefsDatetimeValue lastTimeReplenish_;
    prefs::PlayerPrefsDatetimeValue infiniteStartTime_;
    prefs::PlayerPrefsIntValue infiniteDuration_;
};

}  // namespace game
