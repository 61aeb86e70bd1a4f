/*
 * Forwards coin and named-event calls to the publisher SDK or to the console, and runs the
 * one-time day-3 check. Both senders implement the same interface, and the wrapper hands out the
 * publisher one. The day-3 check keeps its state in two stored preferences, the first start and a
 * done flag, and passes its gates in order before it compares remote thresholds with live
 * progress.
 */
#include "game/state/custom_analytics.h"

#include <fmt/format.h>

#include "engine/json.h"
#include "engine/log.h"
#include "game/state/game_data.h"
#include "game/state/prefs/player_prefs_values.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"

namespace game {

void CustomAnalytics::SoftIncome(int amount, int total, const std::string& place) {
    kit::Quendo::SoftIncome(amount, total, place);
}

void CustomAnalytics::SoftOutcome(int amount, int total, const std::string& place) {
    kit::Quendo::SoftOutcome(amount, total, place);
}

void CustomAnalytics::SendEvent(const std::string& eventName, const std::string& context) {
    kit::Quendo::SendEvent(eventName, context);
}

void DebugCustomAnalytics::SoftIncome(int amount, int total, const std::string& place) {
    engine::Debug::Log(fmt::format("Soft income {0}. Total {1}. Placement {2}", amount, total, place));
}

void DebugCustomAnalytics::SoftOutcome(int amount, int total, const std::string& place) {
    engine::Debug::Log(fmt::format("Soft outcome {0}. Total {1}. Placement {2}", amount, total, place));
}

void DebugCustomAnalytics::SendEvent(const std::string& eventName, const std::string& context) {
    engine::Debug::Log("Event " + eventName + ". Context " + context);
}

ICustomAnalytics& CustomAnalyticsWrapper::Analytics() {
    static CustomAnalytics analytics;
    return analytics;
}

kit::IAnalyticsService& ZarnAnalyticsWrapper::Analytics() {
    return kit::ZarnKit::Analytics();
}

void CustomCpaEventsService::SendEventsIfNeeded() {
    // The platform clock itself, not the game's adjustable one.
    const engine::DateTime now = engine::DateTime::UtcNow();
    // The first start is stored before the other gates are looked at, so the first launch starts
    // the 72-hour count and then returns at the age gate.
    prefs::PlayerPrefsDatetimeValue firstStart(KeyFirstStart, prefs::kNeverDate);
    if (firstStart.GetValue() == prefs::kNeverDate) {
        firstStart.SetValue(now);
    }
    prefs::PlayerPrefsBoolValue hasDay3Sent(KeyHasDay3Sent, false);
    if (hasDay3Sent.GetValue()) {
        return;
    }
    // Exactly 72 hours still returns. A clock set back to before the first start gives a negative
    // span and returns too.
    if (now - firstStart.GetValue() <= engine::TimeSpan::FromHours(72)) {
        return;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    if (config->day3Events.empty()) {
        return;
    }
    // Stored before the thresholds are tested: the evaluation happens exactly once.
    hasDay3Sent.SetValue(true);

    for (const kit::CpaEvent& event : config->day3Events) {
        int measure = 0;
        if (event.type == EventDay3LevelCount) {
            measure = GameData::Inst().GetCurrentLevelNumber();
        } else if (event.type == EventDay3SessionCount) {
            // Without an initialized kit the count is 0, which meets only a threshold of 0 or
            // less.
            measure = kit::ZarnKit::Initialized() ? kit::ZarnKit::Data().SessionSerialNumber() : 0;
        } else {
            engine::Debug::LogError("Unknown cpa event type " + event.type);
            continue;
        }
        // Equality is enough: with value 20, level 20 is sent and level 19 is not, and the flag
        // set above rules out a later retry.
        if (measure >= event.value) {
            engine::Debug::Log(fmt::format("CpaEvent {0}, {1} is sent", event.type, event.value));
            kit::CpaAnalyticsEvent record;
            record.EventKey = event.eventKey;
            kit::ZarnKit::Analytics().TrackEvent(std::move(record));
        }
    }
}

}  // namespace game
