#include "service_kit/core/zarn_kit.h"

#include "engine/game_object.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/number_format.h"
#include "platform/platform.h"
#include "service_kit/ads/ads_service_initializer.h"
#include "service_kit/analytics/adjust_attribution.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/base/analytics_types.h"
#include "service_kit/base/kit_events.h"
#include "service_kit/base/logger_outputs.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/base/time_utils.h"
#include "service_kit/core/exception_tracker.h"
#include "service_kit/core/firebase_init.h"
#include "service_kit/core/session_tracker.h"
#include "service_kit/publisher/quendo.h"
#include "service_kit/store/iap_service_impl.h"

namespace kit {

namespace {

std::string Seconds(float t) {
    return engine::FormatFixed(t, 2);
}

}  // namespace

void ZarnKit::ResetForTests() {
    ResetStatics();
    FirebaseEventBuilder::ResetForTests();
    MaxSdkConfiguration::SetCountryCode("");
}

ZarnKit::ZarnKit() {
    RegisterMethod("OnPostInit", [this] { OnPostInit(); });
    RegisterMethod("InitializeAnrWatchdog", [this] { InitializeAnrWatchdog(); });
}

ZarnKit::~ZarnKit() {
    // The published kit going away (the engine shutting down) ends the kit's life.
    if (!Withdraw(*this) && startupRunning_) {
        MarkStartupFailed();
    }
}

void ZarnKit::Awake() {
    if (!StartLoading()) {
        // Only the first kit object ever runs; later ones (a reloaded first scene) go.
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    startupRunning_ = true;
    StartCoroutine(Init());
}

namespace {
engine::Routine Nothing() {
    co_return;
}
}  // namespace

std::vector<ZarnKit::Step> ZarnKit::StartupSteps() {
    auto& logger = Logger();
    return {
        {"build info",
         [&logger](ZarnKit& kit) -> engine::Routine {
             const float t0 = TimeUtils::GetSecondsSinceProcessStarted();
             logger.SetCustomKey("ZarnKit", Version);
             logger.SetCustomKey("ZarnKit Init Start", Seconds(t0));
             logger.Log(BootTimeLoggerOrigin, "ZarnKit init start @ " + Seconds(t0) + "s");
             kit.buildInfoService_ = std::make_unique<kit::BuildInfoService>();
             if (const auto* info = kit.buildInfoService_->BuildInfo()) {
                 logger.Log(LoggerOrigin, "BuildInfoService ready | Build hash: " + info->BuildHash +
                                              " | Build branch: " + info->BranchName);
             } else {
                 logger.LogWarning(LoggerOrigin, "BuildInfoService is not available");
             }
             return {};
         }},
        {"extension pre-init",
         [](ZarnKit& kit) -> engine::Routine {
             return kit.extension ? kit.extension->OnPreInit() : Nothing();
         }},
        {"publisher", [](ZarnKit&) -> engine::Routine { return Quendo::WaitForInit(InitCheckInterval); }},
        {"exception tracker",
         [](ZarnKit& kit) -> engine::Routine {
             auto& tracker = kit.gameObject().AddComponent<ZarnKitExceptionTracker>();
             const auto settings = QuendoState::Instance().remoteConfig()->exceptionTracking;
             if (settings.enabled) {
                 tracker.Init(settings.timeout, settings.logLevels);
             } else {
                 tracker.Disable();
             }
             return {};
         }},
        {"threading",
         [](ZarnKit& kit) -> engine::Routine {
             kit.dispatcher_ = &kit.gameObject().AddComponent<MainThreadDispatcher>();
             kit.threadingService_ = std::make_unique<ThreadingService>(kit, *kit.dispatcher_);
             return {};
         }},
        {"data",
         [](ZarnKit& kit) -> engine::Routine {
             kit.dataService_ = std::make_unique<DataService>();
             return {};
         }},
        {"ua",
         [](ZarnKit& kit) -> engine::Routine {
             kit.uaService_ = std::make_unique<UAService>([] { return AdjustAttributionCampaign(); });
             return {};
         }},
        {"analytics",
         [](ZarnKit& kit) -> engine::Routine {
             kit.baseServices_ = ZarnKitBaseServices{
                 &Logger(), kit.buildInfoService_.get(), kit.dataService_.get(), &Analytics(),
                 &Ads(),    kit.threadingService_.get(), kit.extension.get()};
             kit.gameObject().AddComponent<FirebaseInit>();
             auto& data = *kit.dataService_;
             auto service =
                 std::make_shared<AnalyticsService>(data.CpaEvents(), data.CurrentConfigVersion(),
                                                    data.InitialConfigVersion(), data.SessionSerialNumber());
             auto remoteConfig = platform::Current().firebaseRemoteConfig;
             service->SetRemoteConfigValues([remoteConfig] {
                 const auto values = remoteConfig->Values();
                 return std::vector<std::pair<std::string, std::string>>(values.begin(), values.end());
             });
             Analytics().Initialize(service);
             if (data.IsFirstGameStart()) {
                 Analytics().TrackEvent(FirstGameStartEvent());
             }
             Analytics().TrackEvent(GameStartEvent(data.SessionSerialNumber()));
             return {};
         }},
        {"ads",
         [](ZarnKit& kit) -> engine::Routine {
             AdsServiceInitializerContext context{&kit.baseServices_, AdsFacade(), CurrentAppMarketConfig()};
             auto initializer = AdsServiceInitializerFactory().Create(std::move(context));
             std::shared_ptr<IAdsService> unused;
             return initializer->Initialize(unused);
         }},
        {"in-app review",
         [](ZarnKit& kit) -> engine::Routine {
             kit.appStoreService_ = std::make_unique<AppStoreService>();
             return {};
         }},
        {"session tracker",
         [](ZarnKit& kit) -> engine::Routine {
             kit.sessionTracker_ = &kit.gameObject().AddComponent<ZarnKitSessionTracker>();
             kit.sessionTracker_->Init(*kit.dataService_);
             return {};
         }},
        {"store",
         [](ZarnKit& kit) -> engine::Routine {
             kit.iapService_ = std::make_unique<IAPServiceImpl>(Analytics(), kit.dataService_->IapProducts(),
                                                                kit.threadingService_.get());
             return {};
         }},
        {"publish",
         [&logger](ZarnKit& kit) -> engine::Routine {
             Publish(kit, {kit.buildInfoService_.get(), kit.threadingService_.get(), kit.dataService_.get(),
                           kit.uaService_.get(), kit.appStoreService_.get(), kit.iapService_.get()});
             const float t1 = TimeUtils::GetSecondsSinceProcessStarted();
             logger.SetCustomKey("ZarnKit Init End", Seconds(t1));
             logger.Log(BootTimeLoggerOrigin, "ZarnKit initialized @ " + Seconds(t1) + "s");
             return [](ILoggerService& log) -> engine::Routine {
                 log.AddOutput(std::make_shared<CrashlyticsLoggerOutput>());
                 log.AddOutput(std::make_shared<AnalyticsLoggerOutput>());
                 co_await engine::NextFrame{};
             }(logger);
         }},
        {"post-init",
         [](ZarnKit& kit) -> engine::Routine {
             kit.Invoke("OnPostInit", PostInitDelay);
             return {};
         }},
    };
}

void ZarnKit::OnPostInit() {
    StartCoroutine(FirebaseRemoteConfigRoutine());
    if (Data().GetAnrWatchdogConfig().enabled) {
        Invoke("InitializeAnrWatchdog", 5.0);
    }
}

void ZarnKit::InitializeAnrWatchdog() {
    AnrWatchdog::Initialize(Data().GetAnrWatchdogConfig().timeout);
}

engine::Routine ZarnKit::Init() {
    // A plain step is followed by one frame; a step that hands back a routine is waited for.
    for (auto& step : StartupSteps()) {
        engine::Routine handed;
        try {
            handed = step.run(*this);
        } catch (...) {
            // The error itself still ends the routine and reaches the log; whoever waits for the
            // kit must not wait for it any longer.
            startupRunning_ = false;
            MarkStartupFailed();
            Logger().LogError(LoggerOrigin, "Start-up stopped at the " + step.name + " step");
            throw;
        }
        if (handed.Valid()) {
            co_await std::move(handed);
        } else {
            co_await engine::NextFrame{};
        }
    }
    startupRunning_ = false;
}

}  // namespace kit
