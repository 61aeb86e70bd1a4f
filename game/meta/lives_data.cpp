/*
 * Keeps the player's stock of lives, the time it was last replenished and a period of infinite
 * lives, all in stored values. Changes to the stock go through Set, which applies the current cap,
 * and the public changes then raise an event. Values that belong together are written inside one
 * SaveBatch, and the remaining times are computed from the stored start times when asked.
 */
#include "game/meta/lives_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/game_data.h"
#include "game/state/prefs/save_batch.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

// One config is fetched and passed on, so the defaults and ranges below come from the same
// snapshot.
LivesData::LivesData() : LivesData(ZarnKitConfigWrapper::GameConfig()) {}

LivesData::LivesData(std::shared_ptr<const ZarnKitGameConfig> config)
    : replenishDurationSeconds_(config->liveReplenishDurationSeconds),
      // A negative remote cap must not become a negative stored stock; a stock beyond both caps
      // was never granted.
      livesAmount_(KeyLivesAmount, std::max(config->maxLives, 0),
                   {0, std::max({config->maxLives, config->maxLivesBattlePass, 0})}),
      lastTimeReplenish_(KeyLastTimeReplenish, AdjustableDateTime::UtcNow() - engine::TimeSpan::FromDays(1)),
      infiniteStartTime_(KeyInfiniteStartTime, engine::DateTime(0, engine::DateTimeKind::Utc)),
      infiniteDuration_(KeyInfiniteDuration, -1, InfiniteDurationRange) {
    const engine::DateTime now = AdjustableDateTime::UtcNow();
    // A replenish time in the future, as after the clock is set back, would make the wait longer
    // than a full period, so it is pulled back to now.
    if (lastTimeReplenish_.GetValue() > now) {
        lastTimeReplenish_.SetValue(now);
    }
}

int LivesData::GetMaxLives() const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    BattlePassData& pass = GameData::Inst().GetBattlePassData();
    const BattlePassState state = pass.GetState();
    // A purchased pass gives its own cap while it is active and also once it is completed.
    const bool passRuns = state == BattlePassState::Active || state == BattlePassState::Completed;
    return passRuns && pass.IsPassPurchased() ? config->maxLivesBattlePass : config->maxLives;
}

void LivesData::Set(int amount) {
    const int max = GetMaxLives();
    if (amount > max) {
        engine::Debug::LogError("Trying to set lives more than a maximum");
        amount = max;
    }
    livesAmount_.SetValue(amount);
}

void LivesData::Add(int amount) {
    // Capped before Set so that an ordinary overflow is not logged as an error: 4 lives plus 3
    // with a cap of 5 gives 5.
    Set(std::min(SaturatingAdd(GetAmount(), amount), GetMaxLives()));
    RaiseAmountChanged();
}

void LivesData::Decrease() {
    if (HasInfiniteLives()) {
        return;
    }
    {
        prefs::SaveBatch batch;
        // The countdown starts with the first life lost from a full stock. Below the cap it is
        // already running, and a reset would cost the player the time waited.
        if (GetAmount() >= GetMaxLives()) {
            lastTimeReplenish_.SetValue(AdjustableDateTime::UtcNow());
        }
        // At 0 (a level restarted without lives) the store refuses the -1, with its error.
        Set(GetAmount() - 1);
    }
    // Raised after the batch's scope has ended, so listeners run outside it.
    RaiseAmountChanged();
}

void LivesData::Replenish(int livesAmount, engine::DateTime lastReplenishTimeUtc) {
    {
        // The new stock without its reference time would grant the same lives again next launch.
        prefs::SaveBatch batch;
        // Not capped beforehand, unlike Add: going past the cap is logged by Set and cut there.
        Set(SaturatingAdd(GetAmount(), livesAmount));
        lastTimeReplenish_.SetValue(lastReplenishTimeUtc);
    }
    RaiseAmountChanged();
}

void LivesData::AddInfiniteLivesTime(int durationSeconds) {
    if (HasInfiniteLives()) {
        // Extends the running period and keeps its start: 600 s with 200 gone, plus 300, becomes
        // 900 with 700 left. The state does not change, so no event is raised.
        infiniteDuration_.SetValue(SaturatingAdd(InfiniteDuration(), durationSeconds));
        return;
    }
    {
        prefs::SaveBatch batch;
        infiniteDuration_.SetValue(durationSeconds);
        infiniteStartTime_.SetValue(AdjustableDateTime::UtcNow());
        // A new period also fills the stock, so the player comes out of it with full lives.
        Set(GetMaxLives());
    }
    OnInfiniteLivesStateChanged.Invoke(true);
}

void LivesData::ResetInfiniteLives() {
    // Back to the default of -1; the start time is left as it was.
    infiniteDuration_.SetValue(-1);
    OnInfiniteLivesStateChanged.Invoke(false);
}

engine::TimeSpan LivesData::GetInfiniteTimeRemaining() const {
    // Turns negative once the period is over; it is not clamped to zero.
    return engine::TimeSpan::FromSeconds(InfiniteDuration()) -
           (AdjustableDateTime::UtcNow() - InfiniteStartTime());
}

engine::TimeSpan LivesData::GetTimeToReplenish() const {
    // With a period of 1800 s and 500 s passed, 1300 s remain. An overdue life gives a negative
    // span.
    return GetFullReplenishDuration() - (AdjustableDateTime::UtcNow() - LastTimeReplenish());
}

engine::TimeSpan LivesData::GetFullReplenishDuration() const {
    // Uses the duration read at construction, while GetMaxLives asks the config anew at every
    // call.
    return engine::TimeSpan::FromSeconds(replenishDurationSeconds_);
}

}  // namespace game
