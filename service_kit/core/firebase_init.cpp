/*
 * Brings up the Firebase back end and later fetches its remote configuration. Start launches the
 * dependency check, whose continuation raises the ready flag and records the time.
 * FirebaseRemoteConfigRoutine waits for that flag, then starts the fetch and reports its outcome
 * as log lines and analytics events.
 */
#include "service_kit/core/firebase_init.h"

#include <stdexcept>

#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/core/zarn_kit.h"

namespace kit {

namespace {
// Atomic because the check's continuation writes it on a worker thread while others read it. It
// reads 0 until the back end is up.
std::atomic<float> g_initTime{0};
}  // namespace

float FirebaseInit::InitTime() {
    return g_initTime.load();
}

void FirebaseInit::Start() {
    platform::Current().firebaseApp->CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        auto& logger = ZarnKit::Logger();
        if (status != platform::DependencyStatus::Available) {
            const std::string message = std::string("Could not resolve all Firebase dependencies: ") +
                                        platform::DependencyStatusName(status);
            // The exception is never thrown; it only gives the logger an error object with the
            // same text. Returning here leaves the ready flag untouched, so the remote config
            // routine does not go on to fetch.
            logger.LogError(LoggerOrigin, message, std::make_exception_ptr(std::runtime_error(message)));
            return;
        }
        if (ZarnKit::IsDebugDevice()) {
            platform::Current().firebaseAnalytics->SetLogLevelDebug(true);
            logger.SetCustomKey("Environment", "Debug");
        }
        logger.SetCustomKey("Platform", "Android");
        FirebaseEventBuilder::SetFirebaseReady(true);
        const float t = TimeUtils::GetSecondsSinceProcessStarted();
        g_initTime = t;
        logger.Log(ZarnKit::BootTimeLoggerOrigin,
                   "Firebase initialized @ " + engine::FormatFixed(t, 2) + "s");
    });
}

engine::Routine FirebaseRemoteConfigRoutine() {
    // This wait has no time limit: after a failed dependency check the routine just stays
    // suspended, and the start-up steps do not depend on it.
    co_await engine::WaitUntil([] { return FirebaseEventBuilder::FirebaseReady(); });
    const auto remoteConfigHeld = platform::Current().firebaseRemoteConfig;
    // Raw in the continuation: it runs on the stand-in's own worker, which the stand-in joins
    // before it goes, and a strong reference there would keep it from ever going.
    auto* remoteConfig = remoteConfigHeld.get();
    // Catches only what is thrown while starting the fetch. A fetch that starts and then fails
    // arrives in the callback with ok unset.
    try {
        remoteConfig->FetchAndActivateAsync(
            [remoteConfig](const platform::FirebaseRemoteConfig::FetchResult& r) {
                auto& logger = ZarnKit::Logger();
                if (!r.ok) {
                    const std::string message = "Firebase remote config fetch fault [" + r.error + "]";
                    logger.LogWarning(ZarnKit::LoggerOrigin, message);
                    ZarnKit::Analytics().TrackEvent(FirebaseExceptionEvent(message));
                    return;
                }
                // The brackets hold the key count and whether new values were activated, for
                // example [12/True].
                logger.Log(ZarnKit::LoggerOrigin, "Firebase remote config fetch OK [" +
                                                      std::to_string(remoteConfig->KeyCount()) + "/" +
                                                      (r.activated ? "True" : "False") + "]");
                const float t2 = TimeUtils::GetSecondsSinceProcessStarted();
                // Carries two moments, both counted from process start: when the back end became
                // ready and when this fetch finished.
                ZarnKit::Analytics().TrackEvent(FirebaseInitEvent(FirebaseInit::InitTime(), t2));
                logger.Log(ZarnKit::BootTimeLoggerOrigin,
                           "Firebase remote config @ " + engine::FormatDefault(t2) + "s");
            });
    } catch (const std::exception& e) {
        ZarnKit::Analytics().TrackEvent(
            FirebaseExceptionEvent(std::string("Firebase remote config init failure [") + e.what() + "]"));
    }
}

}  // namespace kit
