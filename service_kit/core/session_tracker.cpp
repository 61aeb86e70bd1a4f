/*
 * Counts a return to the app as a new session after a long enough absence, and sets up the
 * watchdog for a stalled main loop. Losing focus and pausing both stamp the time of leaving;
 * gaining focus compares against that stamp and clears it.
 */
#include "service_kit/core/session_tracker.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/base/data_service.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/core/zarn_kit.h"

namespace kit {

std::int64_t ZarnKitSessionTracker::Now() {
    return engine::DateTime::Now().Ticks() / engine::TimeSpan::TicksPerSecond;
}

void ZarnKitSessionTracker::OnApplicationFocus(bool focused) {
    if (!focused) {
        pausedOnTime_ = Now();
        return;
    }
    // A stamp of 0 means no departure was seen, so the first focus after launch starts no session.
    // With a minimal gap of 30, leaving at 1000 and returning at 1030 counts, returning at 1029
    // does not.
    if (ZarnKit::Initialized() && dataService_ != nullptr && pausedOnTime_ > 0 &&
        Now() - pausedOnTime_ >= dataService_->GetSessionTracking().minimalGapBetweenSessions) {
        GameStartEvent e;
        e.SessionId = dataService_->GenerateNextSessionSerialNumber();
        ZarnKit::Analytics().TrackEvent(e);
    }
    // Cleared even when no session started, so a short absence is never added to a later one.
    pausedOnTime_ = 0;
}

void ZarnKitSessionTracker::OnApplicationPause(bool paused) {
    if (paused) {
        // A pause after the focus loss moves the stamp forward. Resuming does nothing here; the
        // decision waits for focus.
        pausedOnTime_ = Now();
    }
}

void AnrWatchdog::Initialize(int timeout) {
    try {
        auto watchdog = platform::Current().anrWatchdog;
        const bool detected = watchdog->Initialize(timeout, [](double stalled) {
            ZarnKit::Logger().LogError(
                LoggerOrigin,
                fmt::format("ANR Detected: main loop stalled for {}s", engine::FormatFixed(stalled, 1)),
                std::make_exception_ptr(std::runtime_error("ANR")));
        });
        // The main loop's heartbeat: once per frame, as early as possible.
        engine::Engine::Current().AddSystem(engine::FramePhase::EarlyUpdate,
                                            [watchdog] { watchdog->Heartbeat(); });
        const float t = TimeUtils::GetSecondsSinceProcessStarted();
        const auto at = engine::FormatFixed(t, 2);
        ZarnKit::Logger().SetCustomKey("ANR Watchdog", at);
        ZarnKit::Logger().Log(LoggerOrigin, fmt::format("ANR Watchdog timeout [{}]", timeout));
        ZarnKit::Logger().Log(ZarnKit::BootTimeLoggerOrigin, "ANR Watchdog initialized @ " + at + "s");
        // This is the result of the Initialize call itself, separate from stalls reported through
        // the callback.
        if (detected) {
            ZarnKit::Logger().LogError(LoggerOrigin, "ANR Detected",
                                       std::make_exception_ptr(std::runtime_error("ANR")));
        }
    } catch (...) {
        ZarnKit::Logger().LogError(LoggerOrigin, "ANR Watchdog initialization failure",
                                   std::current_exception());
    }
}

}  // namespace kit
