#include "platform/platform.h"

#include <mutex>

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
    if (!s.haptics) {
        s.haptics = std::make_shared<Haptics>();
    }
}
}  // namespace

Services& Current() {
    const std::lock_guard lock(g_mutex);
    FillDefaults(Storage());
    return Storage();
}

void Install(Services services) {
    const std::lock_guard lock(g_mutex);
    FillDefaults(services);
    Storage() = std::move(services);
}

}  // namespace platform
