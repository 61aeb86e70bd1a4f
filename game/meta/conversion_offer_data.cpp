/*
 * Works out the conversion offer's repeating cycle from one stored start time: first it runs for
 * the configured duration, then it rests for the cooldown. EvalCooldownState is the step that
 * moves the cycle on, and GetTimeRemaining measures from the start it stored. Separate rules
 * decide whether the player may see the offer and whether it may open by itself.
 */
#include "game/meta/conversion_offer_data.h"

#include <cstdint>

#include "game/meta/offer_clock.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

engine::TimeSpan Hours(std::int64_t hours) {
    return SaturatingSpan(hours, engine::TimeSpan::TicksPerHour);
}

}  // namespace

ConversionOfferData::ConversionOfferData()
    : showTime_(KeyStartedOfferShowTime, prefs::kNeverDate),
      purchased_(KeyHasConversionOfferPurchased, false),
      lastOpen_(KeyLastOpen, prefs::kNeverDate) {}

bool ConversionOfferData::EvalCooldownState() {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const engine::DateTime now = AdjustableDateTime::UtcNow();
    const engine::TimeSpan elapsed = now - showTime_.GetValue();
    // A start in the future, as after the clock is set back, counts as resting until the clock
    // catches up.
    if (elapsed < engine::TimeSpan::Zero) {
        return true;
    }
    const engine::TimeSpan duration = Hours(config->conversionOfferDurationHours);
    // The sum is formed in 64 bits, so two large hour counts do not overflow before the
    // conversion.
    const engine::TimeSpan cycle = Hours(static_cast<std::int64_t>(config->conversionOfferDurationHours) +
                                         config->conversionOfferCooldownHours);
    // With 24 hours running and 48 resting, 20 hours elapsed gives false, 30 gives true, and 73
    // passes the cycle of 72 and starts a new one now. Both limits are inclusive: at exactly 24
    // hours the offer still runs.
    if (elapsed <= cycle) {
        return elapsed > duration;
    }
    showTime_.SetValue(now);
    return false;
}

engine::TimeSpan ConversionOfferData::GetTimeRemaining() const {
    const engine::TimeSpan duration = Hours(ZarnKitConfigWrapper::GameConfig()->conversionOfferDurationHours);
    const engine::TimeSpan elapsed = AdjustableDateTime::UtcNow() - showTime_.GetValue();
    // A duration of hundreds of centuries reads as for ever rather than overflowing.
    if (duration == engine::TimeSpan::MaxValue ||
        duration.Ticks() < -(engine::TimeSpan::MaxValue.Ticks() / 2)) {
        return duration;
    }
    return duration - elapsed;
}

bool ConversionOfferData::OfferShouldBeHidden() const {
    GameData& data = GameData::Inst();
    const int level = data.GetCurrentLevelNumber();
    return level < ZarnKitConfigWrapper::GameConfig()->showConversionOfferAfterLevel || HasPurchased() ||
           data.IsPayer();
}

bool ConversionOfferData::ShouldForceOpen() const {
    // Strictly more than the interval must have passed since OnForcedOpen last stored the time.
    return AdjustableDateTime::UtcNow() - lastOpen_.GetValue() >
           engine::TimeSpan::FromHours(ForceOpenIntervalHours);
}

void ConversionOfferData::OnForcedOpen() {
    lastOpen_.SetValue(AdjustableDateTime::UtcNow());
}

}  // namespace game
