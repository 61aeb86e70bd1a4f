#pragma once

#include <memory>

#include "platform/adjust.h"
#include "platform/crash_reports.h"
#include "platform/firebase_analytics.h"
#include "platform/haptics.h"
#include "platform/native_helpers.h"
#include "platform/publisher_plugin.h"
#include "platform/review.h"

namespace platform {

// The outside services the kit talks to, as one process-wide set, like the real SDKs' statics.
// Tests install fresh, scripted ones; the app uses the defaults.
struct Services {
    std::shared_ptr<CrashReports> crashReports;
    std::shared_ptr<AnrWatchdog> anrWatchdog;
    std::shared_ptr<ReviewManager> review;
    std::shared_ptr<FirebaseAnalytics> firebaseAnalytics;
    std::shared_ptr<PublisherPlugin> publisherPlugin;
    std::shared_ptr<Adjust> adjust;
    std::shared_ptr<Haptics> haptics;
};

// The installed set; created with default stand-ins on first use.
Services& Current();
// Replaces the whole set (tests); missing members get default stand-ins.
void Install(Services services);

}  // namespace platform
