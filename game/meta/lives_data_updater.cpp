/*
 * Grants the lives that have come due and ends an unlimited period that has run out.
 * LivesDataUpdater starts a coroutine on the update root that runs UpdateData, waits PassSeconds
 * and repeats until the destructor stops it. DataUpdateManager::Init sets this going on the shared
 * lives record.
 */
#include "game/meta/lives_data_updater.h"

#include <algorithm>
#include <cstdint>

#include "game/meta/lives_logic.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/saturating.h"

namespace game {

namespace {

engine::Routine UpdateLoop(LivesData& data) {
    for (;;) {
        LivesDataUpdater::UpdateData(data);
        co_await engine::WaitForSeconds(LivesDataUpdater::PassSeconds);
    }
}

}  // namespace

LivesDataUpdater::LivesDataUpdater(LivesData& data, engine::GameBehaviour& updateRoot)
    : updateRoot_(&updateRoot), routine_(updateRoot.StartCoroutine(UpdateLoop(data))) {}

LivesDataUpdater::~LivesDataUpdater() {
    if (engine::GameBehaviour* root = updateRoot_.Get()) {
        root->StopCoroutine(routine_);
    }
}

void LivesDataUpdater::UpdateData(LivesData& data) {
    const int amount = data.GetAmount();
    const int max = data.GetMaxLives();
    const engine::TimeSpan toNext = data.GetTimeToReplenish();
    if (amount < max && toNext <= engine::TimeSpan::Zero) {
        const engine::DateTime now = AdjustableDateTime::UtcNow();
        const std::int64_t period = data.GetFullReplenishDuration().Ticks();
        const int missing = SaturatingSub(max, amount);
        int due = missing;
        std::int64_t left = 0;  // time from now to the life after those granted
        // A period of zero or less skips the division and grants all missing lives at once.
        if (period > 0) {
            // The count of whole periods elapsed, as one period after another would add them up.
            const std::int64_t elapsed = 1 + (-toNext.Ticks()) / period;
            // With a 30-minute period, 5 lives missing and toNext at -70 minutes, elapsed is 1 + 2
            // = 3 and left is -70 + 90 = 20 minutes. The reference becomes 10 minutes ago, so the
            // part of the period already run still counts.
            due = static_cast<int>(std::min<std::int64_t>(missing, elapsed));
            left = toNext.Ticks() + due * period;
        }
        engine::DateTime reference = now;
        if (due < missing) {
            reference = now - engine::TimeSpan(period - left);
        }
        data.Replenish(due, reference);
    }
    if (data.HasInfiniteLives() && data.GetInfiniteTimeRemaining() <= engine::TimeSpan::Zero) {
        data.ResetInfiniteLives();
    }
}

void DataUpdateManager::Init() {
    livesUpdater_ = std::make_unique<LivesDataUpdater>(LivesLogic::ObtainData(), *this);
}

}  // namespace game
