#include "platform/platform.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {
std::mutex g_mutex;

Services& Storage() {
    static Services services;
    return services;
}

// Runs with g_mutex held, so no constructor here may call Current() or Interactive(): std::mutex
// is not recursive. Members already set stay as they are.
void FillDefaults(Services& s) {
    if (!s.crashReports) {
        s.crashReports = std::make_shared<CrashReports>();
    }
    if (!s.anrWatchdog) {
        s.anrWatchdog = std::make_shared<AnrWatchdog>();
    }
    if (!s.review) {
        s.review = std::make_shared<ReviewManager>();
    }
    if (!s.firebaseAnalytics) {
        s.firebaseAnalytics = std::make_shared<FirebaseAnalytics>();
    }
    if (!s.publisherPlugin) {
        s.publisherPlugin = std::make_shared<PublisherPlugin>();
    }
    if (!s.adjust) {
        s.adjust = std::make_shared<Adjust>();
    }
    if (!s.firebaseApp) {
        s.firebaseApp = std::make_shared<FirebaseApp>();
    }
    if (!s.firebaseRemoteConfig) {
        s.firebaseRemoteConfig = std::make_shared<FirebaseRemoteConfig>();
    }
    if (!s.firebaseFunctions) {
        s.firebaseFunctions = std::make_shared<FirebaseFunctions>();
    }
    if (!s.haptics) {
        s.haptics = std::make_shared<Haptics>();
    }
    if (!s.cloud) {
        s.cloud = std::make_shared<CloudService>();
    }
    // The cloud must exist by now, as both sign-in defaults are built from it; placed above it,
    // they would get a null pointer.
    if (!s.googleSignIn) {
        s.googleSignIn = std::make_shared<GoogleSignIn>(s.cloud);
    }
    if (!s.facebookLogin) {
        s.facebookLogin = std::make_shared<FacebookLogin>(s.cloud);
    }
    if (!s.adMediation) {
        s.adMediation = std::make_shared<AdMediation>();
    }
    if (!s.headerBidding) {
        s.headerBidding = std::make_shared<HeaderBidding>();
    }
    if (!s.adQuality) {
        s.adQuality = std::make_shared<AdQuality>();
    }
    if (!s.consent) {
        s.consent = std::make_shared<ConsentInformation>();
    }
    if (!s.purchaseStore) {
        s.purchaseStore = std::make_shared<PurchaseStore>();
    }
    if (!s.notifications) {
        s.notifications = std::make_shared<LocalNotifications>();
    }
}
}  // namespace

Services Current() {
    const std::lock_guard lock(g_mutex);
    FillDefaults(Storage());
    return Storage();
}

bool Interactive() {
    const std::lock_guard lock(g_mutex);
    return Storage().interactive;
}

void SetInteractive(bool interactive) {
    // Only the flag: stand-ins made now, before the engine, would find no data folder.
    const std::lock_guard lock(g_mutex);
    Storage().interactive = interactive;
}

namespace {
// Ends the worker threads of a set, while it is still reachable for continuations that reach
// for another stand-in.
void Quiesce(const Services& services) {
    // Members are null when the set was never filled, as on a first Install or a Shutdown before
    // any use.
    if (services.firebaseApp) {
        services.firebaseApp->WaitForWorkers();
    }
    if (services.firebaseRemoteConfig) {
        services.firebaseRemoteConfig->WaitForWorkers();
    }
    if (services.firebaseFunctions) {
        services.firebaseFunctions->WaitIdle();
    }
    if (services.adjust) {
        services.adjust->WaitIdle();
    }
    if (services.anrWatchdog) {
        services.anrWatchdog->Stop();
    }
    if (services.googleSignIn) {
        services.googleSignIn->WaitForWorkers();
    }
}
}  // namespace

void Install(Services services) {
    Services previous;
    {
        const std::lock_guard lock(g_mutex);
        FillDefaults(services);
        // The incoming set brings its own interactive flag, so one built without setting it turns
        // interactive off.
        previous = std::exchange(Storage(), std::move(services));
    }
    // Outside the lock: the old set's worker threads may still be reaching for Current().
    Quiesce(previous);
}

void Shutdown() {
    Services current;
    {
        const std::lock_guard lock(g_mutex);
        // Copied and not moved, so that workers calling Current() as they wind down get this same
        // set and not new defaults.
        current = Storage();
    }
    Quiesce(current);
    const std::lock_guard lock(g_mutex);
    Storage() = Services{};
}

}  // namespace platform
