#pragma once

#include <limits>
#include <memory>

#include "engine/date_time.h"
#include "engine/event.h"
#include "game/state/game_config.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The player's lives: the stock, the moment from which the next life is counted, and a period of
// unlimited lives. All times are UTC from the game's clock.
class LivesData {
  public:
    static constexpr const char* KeyLivesAmount = "LivesAmount";
    static constexpr const char* KeyLastTimeReplenish = "LivesLastTimeReplenish";
    static constexpr const char* KeyInfiniteStartTime = "LivesInfiniteStartTime";
    static constexpr const char* KeyInfiniteDuration = "LivesInfiniteDuration";
    // Seconds, -1 for none.
    static constexpr engine::IntRange InfiniteDurationRange{-1, std::numeric_limits<int>::max()};

    // Reads maxLives and the replenish period of the game config; a stored replenish time after
    // now (the device clock went back) is set to now at once.
    LivesData();

    [[nodiscard]] int GetAmount() const { return livesAmount_.GetValue(); }
    // maxLivesBattlePass while a bought battle pass runs, else maxLives.
    [[nodiscard]] int GetMaxLives() const;
    [[nodiscard]] bool HasMaxLives() const { return GetAmount() >= GetMaxLives(); }

    // Above the maximum logs "Trying to set lives more than a maximum" and stores the maximum; a
    // negative amount is refused by the store.
    void Set(int amount);
    // Up to the maximum; raises OnLivesAmountChanged with the count even when it did not change.
    void Add(int amount);
    // One life lost (none while unlimited lives run, none below 0). Losing one from a full stock
    // starts the regeneration clock now.
    void Decrease();
    // Lives regained up to lastReplenishTimeUtc, stored together with that time.
    void Replenish(int livesAmount, engine::DateTime lastReplenishTimeUtc);

    [[nodiscard]] bool HasInfiniteLives() const { return InfiniteDuration() >= 0; }
    // Extends a running period; otherwise starts one now and fills the lives.
    void AddInfiniteLivesTime(int durationSeconds);
    void ResetInfiniteLives();
    // Negative once the period is over.
    [[nodiscard]] engine::TimeSpan GetInfiniteTimeRemaining() const;
    // Zero or negative when a life is due.
    [[nodiscard]] engine::TimeSpan GetTimeToReplenish() const;
    [[nodiscard]] engine::TimeSpan GetFullReplenishDuration() const;

    [[nodiscard]] engine::DateTime LastTimeReplenish() const { return lastTimeReplenish_.GetValue(); }
    [[nodiscard]] engine::DateTime InfiniteStartTime() const { return infiniteStartTime_.GetValue(); }
    // Seconds; -1 while no infinite period runs.
    [[nodiscard]] int InfiniteDuration() const { return infiniteDuration_.GetValue(); }
    [[nodiscard]] int ReplenishDurationSeconds() const { return replenishDurationSeconds_; }

    // Raised by every stored change, and once more at the end of Add, Decrease and Replenish.
    engine::Event<int>& OnLivesAmountChanged() { return livesAmount_.OnChange; }
    engine::Event<bool> OnInfiniteLivesStateChanged;

  private:
    explicit LivesData(std::shared_ptr<const ZarnKitGameConfig> config);
    void RaiseAmountChanged() { livesAmount_.OnChange.Invoke(GetAmount()); }

    int replenishDurationSeconds_;
    prefs::PlayerPrefsNonNegativeIntValue livesAmount_;
    prefs::PlayerPrefsDatetimeValue lastTimeReplenish_;
    prefs::PlayerPrefsDatetimeValue infiniteStartTime_;
    prefs::PlayerPrefsIntValue infiniteDuration_;
};

}  // namespace game
