#include "game/meta/lives_data.h"

#include <algorithm>

#include "game/state/adjustable_date_time.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

LivesData::LivesData() : LivesData(ZarnKitConfigWrapper::GameConfig()) {}

LivesData::LivesData(std::shared_ptr<const ZarnKitGameConfig> config)
    : replenishDurationSeconds_(config->liveReplenishDurationSeconds),
      // A negative remote cap must not become a negative stored stock.
      livesAmount_(KeyLivesAmount, std::max(config->maxLives, 0)),
      lastTimeReplenish_(KeyLastTimeReplenish, AdjustableDateTime::UtcNow() - engine::TimeSpan::FromDays(1)),
      infiniteStartTime_(KeyInfiniteStartTime, engine::DateTime(0, engine::DateTimeKind::Utc)),
      infiniteDuration_(KeyInfiniteDuration, -1) {
    const engine::DateTime now = AdjustableDateTime::UtcNow();
    if (lastTimeReplenish_.GetValue() > now) {
        lastTimeReplenish_.SetValue(now);
    }
}

}  // namespace game
