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
}
}  // namespace

Services& Current() {
    const std::lock_guard lock(g_mutex);
    FillDefaults(Storage());
    return Storage();
}

void Install(Services services) {
    Services previous;
    {
        const std::lock_guard lock(g_mutex);
        FillDefaults(services);
        previous = std::exchange(Storage(), std::move(services));
    }
    // The old set goes outside the lock: its worker threads may still be reaching for Current().
}

}  // namespace platform
