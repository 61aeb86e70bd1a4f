#pragma once

#include <memory>

#include "platform/ad_mediation.h"
#include "platform/ad_quality.h"
#include "platform/adjust.h"
#include "platform/cloud_service.h"
#include "platform/consent.h"
#include "platform/crash_reports.h"
#include "platform/facebook_login.h"
#include "platform/firebase_analytics.h"
#include "platform/firebase_app.h"
#include "platform/firebase_functions.h"
#include "platform/google_sign_in.h"
#include "platform/haptics.h"
#include "platform/header_bidding.h"
#include "platform/local_notifications.h"
#include "platform/native_helpers.h"
#include "platform/publisher_plugin.h"
#include "platform/purchase_store.h"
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
    std::shared_ptr<FirebaseApp> firebaseApp;
    std::shared_ptr<FirebaseRemoteConfig> firebaseRemoteConfig;
    std::shared_ptr<FirebaseFunctions> firebaseFunctions;
    std::shared_ptr<Haptics> haptics;
    // The sign-in stand-ins issue tokens for `cloud`; defaults made for a given cloud use it.
    std::shared_ptr<CloudService> cloud;
    std::shared_ptr<GoogleSignIn> googleSignIn;
    std::shared_ptr<FacebookLogin> facebookLogin;
    std::shared_ptr<AdMediation> adMediation;
    std::shared_ptr<HeaderBidding> headerBidding;
    std::shared_ptr<AdQuality> adQuality;
    std::shared_ptr<ConsentInformation> consent;
    std::shared_ptr<PurchaseStore> purchaseStore;
    std::shared_ptr<LocalNotifications> notifications;
    // A player is at the window: ads and the store sheet wait for their clicks. Otherwise the
    // stand-ins answer by script.
    bool interactive = false;
};

// The installed set, created with default stand-ins on first use. A copy, so that a call through
// it keeps its stand-in alive even if the set is replaced meanwhile on another thread.
Services Current();
// Replaces the whole set (tests); missing members get default stand-ins.
void Install(Services services);
// Whether the installed set has a player at the window; SetInteractive changes only that.
bool Interactive();
void SetInteractive(bool interactive);
// Ends every stand-in and joins its worker threads. The app calls it while the engine still
// runs, so that late continuations still find the kit and the log they use.
void Shutdown();

}  // namespace platform
