/*
 * Runs the ads start-up as one polling routine plus a chain of callbacks over a shared Flow.
 * DoInitialize starts the ad-quality service and the consent step, then only waits. The consent
 * branches lead to InitAdsService, which builds the loaders and services and starts the mediation.
 * The mediation's answer sets up the enabled slots and then fills the facade, which ends the wait.
 * GivesUp, called while waiting, enforces the time limits and can itself push the consent step
 * forward. Flow's fields carry no lock, so its callbacks must arrive on the main thread.
 */
#include "service_kit/ads/ads_service_initializer.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/number_format.h"
#include "engine/routine.h"
#include "engine/wall_clock.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_config.h"
#include "service_kit/ads/amazon_ads_loader.h"
#include "service_kit/ads/app_harbr_ads_loader.h"
#include "service_kit/ads/applovin_max_ads_loader.h"
#include "service_kit/ads/applovin_max_ads_service.h"
#include "service_kit/ads/applovin_max_callback_listener.h"
#include "service_kit/ads/max_sdk_info.h"
#include "service_kit/ads/rate_limited_ads_service.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/time_utils.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"

namespace kit {

namespace {

constexpr const char* kOrigin = AdsServiceConfig::LoggerOrigin;

std::string Seconds(float t, int decimals) {
    return engine::FormatFixed(t, decimals);
}

// Joins code and message for the log: the timeout error made in GivesUp reads "[-1/no answer in
// time]".
std::string ErrorText(const platform::consent::FormError& error) {
    return "[" + std::to_string(error.code) + "/" + error.message + "]";
}

}  // namespace

// The start-up's state, shared by its routine and the outside services' callbacks (which hold
// it weakly: an answer that comes after the start-up gave up finds nothing).
class AdsServiceInitializer::Flow : public std::enable_shared_from_this<Flow> {
  public:
    explicit Flow(AdsServiceInitializerContext context)
        : services_(context.Services),
          lazyAdsService_(std::move(context.LazyAdsService)),
          appMarketConfig_(std::move(context.AppMarketConfig)),
          consent_(platform::Current().consent),
          max_(platform::Current().adMediation),
          appHarbr_(platform::Current().adQuality) {}

    static engine::Routine DoInitialize(std::shared_ptr<Flow> flow);

  private:
    friend class AdsServiceInitializer;

    ILoggerService& Logger() const { return *services_->Logger; }
    IAnalyticsService& Analytics() const { return *services_->Analytics; }

    void InitAppHarbr();
    void InitCmp();
    void OnConsentInfoUpdated(const std::optional<platform::consent::FormError>& error);
    void OnConsentFormDismissed(const std::optional<platform::consent::FormError>& error);
    void ShowDefaultConsentDialog(const std::string& reason);
    static engine::Routine ShowDefaultConsentDialogRoutine(std::weak_ptr<Flow> weak, std::string reason);
    void InitAdsService();
    void InitMaxSdk();
    void OnMaxSdkInitialized(const platform::mediation::SdkConfiguration& configuration);
    void InitMaxSdkAdUnits();
    // Whether the start-up gives up: the mediation failed to start or did not answer in time.
    bool GivesUp();

    // Borrowed, not owned: the services must outlive the flow and the callbacks that use them.
    const ZarnKitBaseServices* services_;
    std::shared_ptr<LazyAdsService> lazyAdsService_;
    AppMarketConfig appMarketConfig_;
    std::shared_ptr<platform::ConsentInformation> consent_;
    std::shared_ptr<platform::AdMediation> max_;
    std::shared_ptr<platform::AdQuality> appHarbr_;

    // What the consent flow found; the mediation is told it.
    bool hasUserConsent_ = false;
    // Stays empty when the consent service is not asked, and then its time limit does not apply.
    std::optional<double> consentRequestedAt_;
    // Set by the service's answer or by the time limit, whichever comes first; the other is then
    // ignored.
    bool consentAnswered_ = false;

    // This and the next three are null until InitAdsService builds them; a non-null adsService_
    // also marks that it has already run.
    std::shared_ptr<ApplovinMaxConfig> config_;
    std::shared_ptr<IAdsLoader> adsLoader_;
    std::shared_ptr<ApplovinMaxAdsService> maxService_;
    std::shared_ptr<RateLimitedAdsService> adsService_;
    // Has a value only while the mediation's answer is awaited, so time spent on consent does not
    // count against its limit.
    std::optional<double> maxRequestedAt_;
    bool maxFailed_ = false;
    engine::Subscription maxInitialized_;
};

// Takes the shared pointer by value so that the coroutine keeps the flow alive between polls, even
// if the initializer is destroyed meanwhile. That also lets the callbacks' weak pointers still
// lock during the wait.
engine::Routine AdsServiceInitializer::Flow::DoInitialize(std::shared_ptr<Flow> flow) {
    flow->consent_->SetRaiseCallbacksOnMainThread(true);
    flow->InitAppHarbr();
    flow->InitCmp();
    while (!flow->lazyAdsService_->IsInitialized() && !flow->GivesUp()) {
        co_await engine::WaitForSecondsRealtime(0.1);
    }
}

// More than a query: it can start the default consent path or mark the mediation as failed. Both
// limits are checked only when the routine polls, so they take effect at the first poll at or past
// the limit. With consent requested at second 5, a poll at 14.9 does nothing and one at 15.0 acts.
bool AdsServiceInitializer::Flow::GivesUp() {
    if (maxFailed_) {
        return true;
    }
    const double now = engine::WallClock::Seconds();
    if (consentRequestedAt_ && !consentAnswered_ &&
        now - *consentRequestedAt_ >= ConsentUpdateTimeoutSeconds) {
        consentAnswered_ = true;  // a late answer is ignored
        // A made-up error takes the same path as a real one: warning, event, default dialog, then
        // the ads service. A silent consent service therefore delays the ads but does not end the
        // start-up, unlike a silent mediation below.
        OnConsentInfoUpdated(platform::consent::FormError{-1, "no answer in time"});
    }
    if (maxRequestedAt_ && now - *maxRequestedAt_ >= MaxSdkStartTimeoutSeconds) {
        Logger().LogError(kOrigin, "MaxSdk initialization timed out | Ads are off for this session", nullptr);
        maxFailed_ = true;
        return true;
    }
    return false;
}

// Ad quality is optional here: the routine does not wait for its answer, and an exception is
// logged and swallowed so that the consent step still runs.
void AdsServiceInitializer::Flow::InitAppHarbr() {
    const AppHarbrConfig config = services_->Data->GetAdConfig().appHarbr;
    if (!config.enabled) {
        return;
    }
    try {
        if (config.apiKey.empty()) {
            // Thrown only to reach the catch below, so a missing key is logged like any other
            // failure to start.
            throw std::invalid_argument("AppHarbr apiKey is null or empty");
        }
        platform::adquality::Configuration configuration;
        configuration.androidApiKey = config.apiKey;
        configuration.debugSettings.debug = Quendo::debugDevice();
        configuration.muteAds = false;
        configuration.limitFullscreenAdsInSeconds = config.limitFullscreenAdsInSeconds;
        // The callback captures the logger rather than the flow, so the result is still logged
        // after the start-up has ended and the flow is gone.
        ILoggerService* logger = services_->Logger;
        appHarbr_->InitializeForMediation(configuration, [logger](const std::optional<std::string>& error) {
            if (error) {
                logger->LogError(kOrigin, "AppHarbr initialization failed: [" + *error + "]", nullptr);
                return;
            }
            const float t = TimeUtils::GetSecondsSinceProcessStarted();
            logger->Log(ZarnKit::BootTimeLoggerOrigin, "AppHarbr initialized @ " + Seconds(t, 2) + "s");
            logger->SetCustomKey("AppHarbr", Seconds(t, 0));
        });
    } catch (...) {
        Logger().LogError(kOrigin, "AppHarbr initialization failed", std::current_exception());
    }
}

// Picks between the consent service and the default dialog. Both early exits leave hasUserConsent_
// false, which is what the mediation is then told.
void AdsServiceInitializer::Flow::InitCmp() {
    const CmpConfig cmp = services_->Data->GetCmpConfig();
    if (!cmp.enabled) {
        Logger().Log(kOrigin, "CMP disabled");
        ShowDefaultConsentDialog("configuration");
        return;
    }
    Logger().Log(kOrigin, "CMP enabled");
    const std::string idfa = Quendo::deviceIDFA();
    // An empty id and ZERO_IDFA both count as having none; the consent service is then asked only
    // if enabledForEmptyIdfa is set.
    const bool hasIdfa = !idfa.empty() && idfa != ZERO_IDFA;
    if (!hasIdfa && !cmp.enabledForEmptyIdfa) {
        // A desktop never has an advertising id: this is every ordinary start, not a fault.
        Logger().Log(kOrigin, "CMP disabled for an empty IDFA");
        ShowDefaultConsentDialog("empty IDFA");
        return;
    }
    Analytics().TrackEvent(ConsentInitEvent("UMP"));
    consentRequestedAt_ = engine::WallClock::Seconds();
    consent_->Update(platform::consent::RequestParameters{false},
                     [weak = weak_from_this()](const std::optional<platform::consent::FormError>& error) {
                         auto flow = weak.lock();
                         // After a timeout the default path is already under way, so a late answer
                         // must not start a second one.
                         if (!flow || flow->consentAnswered_) {
                             return;
                         }
                         flow->consentAnswered_ = true;
                         flow->OnConsentInfoUpdated(error);
                     });
}

void AdsServiceInitializer::Flow::OnConsentInfoUpdated(
    const std::optional<platform::consent::FormError>& error) {
    if (error) {
        Logger().LogWarning(kOrigin, "CMP error " + ErrorText(*error));
        Analytics().TrackEvent(ConsentErrorEvent("generic", error->code));
        ShowDefaultConsentDialog("form error");
        return;
    }
    // The cast relies on both enums giving the same number to the same status.
    const auto status = static_cast<ConsentStatus>(consent_->ConsentStatus());
    Logger().Log(kOrigin, "CMP consent status : " + ConsentStatusName(status));
    Analytics().TrackEvent(ConsentStatusEvent(status));
    // Required and Obtained go on without the default dialog; the other two pass through it but
    // differ in the flag. NotRequired reaches SetHasUserConsent with true, Unknown with false.
    switch (status) {
        case ConsentStatus::Required:
            // No time limit runs while the form is up: the consent request counts as answered and
            // the mediation has not been asked yet.
            consent_->LoadAndShowConsentFormIfRequired(
                [weak = weak_from_this()](const std::optional<platform::consent::FormError>& formError) {
                    if (auto flow = weak.lock()) {
                        flow->OnConsentFormDismissed(formError);
                    }
                });
            return;
        case ConsentStatus::Obtained:
            hasUserConsent_ = true;
            InitAdsService();
            return;
        case ConsentStatus::NotRequired:
            hasUserConsent_ = true;  // the law asks no consent of this player
            ShowDefaultConsentDialog("form status");
            return;
        case ConsentStatus::Unknown:
            ShowDefaultConsentDialog("form status");
            return;
    }
}

// Goes on to the ads service in either case; after an error hasUserConsent_ keeps its initial
// false.
void AdsServiceInitializer::Flow::OnConsentFormDismissed(
    const std::optional<platform::consent::FormError>& error) {
    if (error) {
        Logger().LogWarning(kOrigin, "CMP form error " + ErrorText(*error));
        Analytics().TrackEvent(ConsentErrorEvent("form", error->code));
    } else {
        Logger().Log(kOrigin, "CMP consent granted");
        Analytics().TrackEvent(ConsentGrantedEvent());
        // Dismissal without an error does not carry the player's choice, so the status is read
        // again from the service.
        hasUserConsent_ = consent_->ConsentStatus() == platform::consent::Status::Obtained;
    }
    InitAdsService();
}

void AdsServiceInitializer::Flow::ShowDefaultConsentDialog(const std::string& reason) {
    // Started as a separate coroutine because the callers are plain functions and callbacks, which
    // cannot await the dialog.
    services_->Threading->StartCoroutine(ShowDefaultConsentDialogRoutine(weak_from_this(), reason));
}

// Holds the flow weakly, so an open dialog does not keep it alive. The strong pointer is limited
// to the first block, and the flow is locked again after the wait; if it is gone by then, no ads
// service is built. The reason is taken by value because the coroutine can outlive its caller's
// string.
engine::Routine AdsServiceInitializer::Flow::ShowDefaultConsentDialogRoutine(std::weak_ptr<Flow> weak,
                                                                             std::string reason) {
    ZarnKitExtension* extension = nullptr;
    if (auto flow = weak.lock()) {
        extension = flow->services_->Extension;
        // Without an extension there is no dialog to show, so the start-up moves on at once.
        if (extension == nullptr) {
            flow->InitAdsService();
            co_return;
        }
        flow->Logger().Log(kOrigin, "CMP show default dialog : " + reason);
        flow->Analytics().TrackEvent(ConsentInitEvent("default"));
    } else {
        co_return;
    }
    co_await extension->ShowDefaultConsentDialog();
    if (auto flow = weak.lock()) {
        flow->InitAdsService();
    }
}

void AdsServiceInitializer::Flow::InitAdsService() {
    // adsService_ covers the time between building the chain and the mediation's answer, when the
    // facade is still empty; without it, a second call would build another chain and start the
    // mediation again.
    if (lazyAdsService_->IsInitialized() || adsService_) {
        Logger().LogWarning(kOrigin, "AdsService already initialized");
        return;
    }
    config_ = std::make_shared<ApplovinMaxConfig>(*services_->Data, appMarketConfig_);
    // Each loader receives the one built before it, so the construction order fixes the nesting,
    // and calls through adsLoader_ enter at the AppHarbr loader.
    auto maxLoader = std::make_shared<ApplovinMaxAdsLoader>(*services_, config_);
    auto amazonLoader = std::make_shared<AmazonAdsLoader>(maxLoader, *services_, config_);
    adsLoader_ = std::make_shared<AppHarbrAdsLoader>(amazonLoader, *services_, config_);
    maxService_ = std::make_shared<ApplovinMaxAdsService>(adsLoader_, *services_, config_);
    adsService_ = std::make_shared<RateLimitedAdsService>(maxService_, *services_);
    InitMaxSdk();
}

void AdsServiceInitializer::Flow::InitMaxSdk() {
    // Consent is passed on before InitializeSdk, so the mediation knows it from its start.
    max_->SetHasUserConsent(hasUserConsent_);
    maxService_->KeepCallbackListener(ApplovinMaxCallbackListener::Init(*services_));
    // Subscribed before the start, so even an answer raised inside InitializeSdk is caught.
    maxInitialized_ = engine::Subscribe(
        max_->onSdkInitialized,
        [weak = weak_from_this()](const platform::mediation::SdkConfiguration& configuration) {
            if (auto flow = weak.lock()) {
                flow->OnMaxSdkInitialized(configuration);
            }
        });
    // Set before the call because the answer clears it; set afterwards, it would restart the clock
    // if the answer came during the call.
    maxRequestedAt_ = engine::WallClock::Seconds();
    max_->InitializeSdk();
}

void AdsServiceInitializer::Flow::OnMaxSdkInitialized(
    const platform::mediation::SdkConfiguration& configuration) {
    // One answer is enough: a repeated event would otherwise set up the slots and fill the facade
    // again.
    maxInitialized_.Reset();
    if (maxFailed_) {
        return;  // too late: the start-up went on without ads
    }
    maxRequestedAt_.reset();
    if (!configuration.isSuccessfullyInitialized) {
        Logger().LogError(kOrigin, "MaxSdk initialization failure", nullptr);
        // The waiting routine sees this flag at its next poll and ends with the facade still
        // empty.
        maxFailed_ = true;
        return;
    }
    Logger().SetCustomKey("Country", configuration.countryCode);
    MaxSdkConfiguration::SetCountryCode(configuration.countryCode);
    Analytics().TrackEvent(ApplovinMaxInitStatusEvent(ToMediatedNetworks(max_->AvailableMediatedNetworks())));
    InitMaxSdkAdUnits();
}

// Each enabled slot is initialized before its first create or load. Disabled slots are only
// logged, so the facade is filled even when all four are off.
void AdsServiceInitializer::Flow::InitMaxSdkAdUnits() {
    if (config_->BannerEnabled()) {
        adsLoader_->InitializeBanner();
        adsLoader_->CreateBanner();
    } else {
        Logger().LogWarning(kOrigin, "AD Banner slot disabled");
    }
    if (config_->MrecEnabled()) {
        adsLoader_->InitializeMrec();
        adsLoader_->CreateMrec();
    } else {
        Logger().LogWarning(kOrigin, "AD MREC slot disabled");
    }
    if (config_->InterEnabled()) {
        adsLoader_->InitializeInterstitial();
        adsLoader_->LoadInterstitial();
    } else {
        Logger().LogWarning(kOrigin, "AD Interstitial slot disabled");
    }
    if (config_->RewardEnabled()) {
        adsLoader_->InitializeRewarded();
        adsLoader_->LoadRewarded();
    } else {
        Logger().LogWarning(kOrigin, "AD Rewarded slot disabled");
    }
    // Comes after the slot setup, so whoever sees the facade initialized finds the enabled slots
    // already requested. It also ends the loop in DoInitialize.
    lazyAdsService_->Initialize(adsService_);
    Logger().Log(ZarnKit::BootTimeLoggerOrigin,
                 "MAX initialized @ " + Seconds(TimeUtils::GetSecondsSinceProcessStarted(), 2) + "s");
}

AdsServiceInitializer::AdsServiceInitializer(AdsServiceInitializerContext context)
    : flow_(std::make_shared<Flow>(std::move(context))) {}

AdsServiceInitializer::~AdsServiceInitializer() = default;

// The caller gets the facade before it holds a real service, and can keep the pointer because the
// same object is filled later.
engine::Routine AdsServiceInitializer::Initialize(std::shared_ptr<IAdsService>& service) {
    service = flow_->lazyAdsService_;
    return Flow::DoInitialize(flow_);
}

}  // namespace kit
