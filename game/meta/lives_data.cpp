#include "game/meta/lives_data.h"

#include <algorithm>

#include "game/state/adjustable_date_time.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

LivesData::LivesData() : LivesData(ZarnKitConfigWrapper::GameConfig()) {}

LivesData::LivesData(std::shared_ptr<const ZarnKitGameConfig> config)
    : replenishDurationSeconds_(config->liveReplenishDurationSeconds),
      maxLives_(std::max(config->maxLives, 0)),
      // A negative remote cap must not become a negative stored stock.
      livesAmount_(KeyLivesAmount, maxLives_),
      lastTimeReplenish_(KeyLastTimeReplenish, AdjustableDateTime::UtcNow() - engine::TimeSpan::FromDays(1)),
      infiniteStartTime_(KeyInfiniteStartTime, engine::DateTime(0, engine::DateTimeKind::Utc)),
      infiniteDuration_(KeyInfiniteDuration, -1) {
    const engine::DateTime now = AdjustableDateTime::UtcNow();
    if (lastTimeReplenish_.GetValue() > now) {
        lastTimeReplenish_.SetValue(now);
    }
}

void LivesData::AddInfiniteLivesTime(int durationSeconds) {
    if (HasInfiniteLives()) {
        infiniteDuration_.SetValue(SaturatingAdd(infiniteDuration_.GetValue(), durationSeconds));
        return;
    }
    infiniteDuration_.SetValue(durationSeconds);
    infiniteStartTime_.SetValue(AdjustableDateTime::UtcNow());
    livesAmount_.SetValue(maxLives_);
    OnInfiniteLivesStateChanged.Invoke(true);
}

}  // namespace game
