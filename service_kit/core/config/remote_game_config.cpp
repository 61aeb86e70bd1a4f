/*
 * Defines the usable ranges of the kit's remote config sections. ConfigCheck finds the free
 * CheckRanges overloads below by argument lookup when it descends into nested records and list
 * entries, and RemoteGameConfig::CheckRanges starts the walk. These checks only clamp values and
 * shorten lists; none refuses a section, which is why Report is given an empty text.
 */
#include "service_kit/core/config/remote_game_config.h"

#include "service_kit/core/config/config_check.h"

namespace kit {

namespace {

constexpr std::int32_t MaxSeconds = 86'400;
constexpr std::int32_t MaxCpaCount = 9'999'999;
constexpr std::size_t MaxCpaEvents = 100;
constexpr std::size_t MaxIapProducts = 200;
constexpr std::size_t MaxLogLevels = 5;

}  // namespace

void CheckRanges(AppHarbrConfig& harbr, ConfigCheck& check) {
    check.Clamp(harbr.limitFullscreenAdsInSeconds, 0, MaxSeconds, "limitFullscreenAdsInSeconds");
}

void CheckRanges(AdConfig& ads, ConfigCheck& check) {
    check.Clamp(ads.skipAfterAppStart, 0, MaxSeconds, "skipAfterAppStart");
    check.Clamp(ads.skipAfterAnyInterstitial, 0, MaxSeconds, "skipAfterAnyInterstitial");
    check.Clamp(ads.skipAfterAnyRewarded, 0, MaxSeconds, "skipAfterAnyRewarded");
    // Going through Record puts the nested name in front, so a bad limit is logged as
    // "appHarbr.limitFullscreenAdsInSeconds".
    check.Record(ads.appHarbr, "appHarbr");
}

void CheckRanges(CpaEvent& event, ConfigCheck& check) {
    check.Clamp(event.value, 0, MaxCpaCount, "value");
}

void CheckRanges(SessionTracking& tracking, ConfigCheck& check) {
    check.Clamp(tracking.minimalGapBetweenSessions, 0, MaxSeconds, "minimalGapBetweenSessions");
}

void CheckRanges(AnrWatchdogConfig& watchdog, ConfigCheck& check) {
    check.Clamp(watchdog.timeout, 0, MaxSeconds, "timeout");
}

void CheckRanges(ExceptionTracking& tracking, ConfigCheck& check) {
    check.Clamp(tracking.timeout, 0, MaxSeconds, "timeout");
    // Cut to five entries first, then clamped one by one: {7, 1} becomes {4, 1}. Duplicates stay.
    check.EachClamped(tracking.logLevels, MaxLogLevels, 0, 4, "logLevels");
}

void RemoteGameConfig::CheckRanges() {
    // Each section is reported on its own, so that one bad value names where it is.
    const auto section = [](auto& record, const char* name) {
        ConfigCheck check(name);
        // The qualifier is needed: inside this member function the plain name finds the member
        // CheckRanges, which hides the free overloads.
        kit::CheckRanges(record, check);
        check.Report("");
    };
    section(adConfig, "adConfig");
    section(sessionTracking, "sessionTracking");
    section(anrWatchdog, "anrWatchdog");
    section(exceptionTracking, "exceptionTracking");
    // Both lists share one check and so one log line. A value of -5 in the fourth event is
    // reported as "cpaEvents[3].value" and becomes 0.
    ConfigCheck lists("game_config");
    lists.Each(cpaEvents, MaxCpaEvents, "cpaEvents");
    // Products are limited in number only; their fields are not checked.
    lists.Cap(iapProducts, MaxIapProducts, "iapProducts");
    lists.Report("");
}

}  // namespace kit
