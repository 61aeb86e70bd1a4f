/*
 * Runs the kit's start-up as an ordered list of steps and gives static access to the services they
 * create. Awake lets one kit object through and starts Init, which works through StartupSteps.
 * Logger, ads and analytics live in shared state and can be reached from the start; services held
 * by the kit object can be reached only after the publish step. The flags in that shared state
 * tell callers whether the kit is up or has failed.
 */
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
#include "service_kit/analytics/analytics_types.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/exception_tracker.h"
#include "service_kit/core/firebase_init.h"
#include "service_kit/core/logger_outputs.h"
#include "service_kit/core/session_tracker.h"
#include "service_kit/core/time_utils.h"
#include "service_kit/publisher/quendo.h"
#include "service_kit/publisher/quendo_state.h"
#include "service_kit/store/iap_service_impl.h"

namespace kit {

namespace {

// The class state, created on first use as the kit's class set-up.
struct KitStatics {
    // Only the console is attached at first; the publish step adds the Crashlytics and analytics
    // outputs.
    std::shared_ptr<ILoggerService> logger = std::make_shared<LoggerService>(
        std::vector<std::shared_ptr<ILoggerOutput>>{std::make_shared<ConsoleLoggerOutput>()});
    std::shared_ptr<LazyAdsService> ads = std::make_shared<LazyAdsService>();
    std::shared_ptr<LazyAnalyticsService> analytics = std::make_shared<LazyAnalyticsService>();
    std::atomic<bool> loading{false};
    std::atomic<bool> initialized{false};
    // Set when a step throws, or when the kit object is destroyed in the middle of start-up.
    std::atomic<bool> failed{false};
    engine::Handle<ZarnKit> instance;
    std::mutex settingsMutex;
    std::optional<AppRegistrySettings> settings;
};

// Guards the slot, not the state inside it; that state relies on its own atomics and on
// settingsMutex.
std::mutex g_staticsMutex;

std::shared_ptr<KitStatics>& StaticsSlot() {
    static std::shared_ptr<KitStatics> statics;
    return statics;
}

// The reference outlives the lock, which holds because the slot is replaced only by ResetForTests.
// The mutex is not recursive, so nothing built inside KitStatics may call back into Statics, for
// example through ZarnKit::Logger().
KitStatics& Statics() {
    const std::lock_guard lock(g_staticsMutex);
    auto& slot = StaticsSlot();
    if (!slot) {
        slot = std::make_shared<KitStatics>();
    }
    return *slot;
}

std::string Seconds(float t) {
    return engine::FormatFixed(t, 2);
}

}  // namespace

ILoggerService& ZarnKit::Logger() {
    return *Statics().logger;
}
LazyAdsService& ZarnKit::Ads() {
    return *Statics().ads;
}
LazyAnalyticsService& ZarnKit::Analytics() {
    return *Statics().analytics;
}
bool ZarnKit::Initialized() {
    return Statics().initialized.load();
}
bool ZarnKit::StartupFailed() {
    return Statics().failed.load();
}
bool ZarnKit::IsDebugDevice() {
    return QuendoState::Instance().debugDevice.load();
}
bool ZarnKit::IsMediationDebuggerEnabled() {
    return QuendoState::Instance().mediationDebugger.load();
}

// Loaded once, on first use, under the lock. If Load throws, the optional stays empty and the next
// call tries again. The value is never replaced afterwards, so the returned reference stays good
// without the lock. Load itself must not call Settings.
const AppRegistrySettings& ZarnKit::Settings() {
    auto& s = Statics();
    const std::lock_guard lock(s.settingsMutex);
    if (!s.settings) {
        s.settings = AppRegistrySettingsResolver::Load();
    }
    return *s.settings;
}

const AppMarketConfig& ZarnKit::CurrentAppMarketConfig() {
    return Settings().config.android.googlePlay;
}

ZarnKit& ZarnKit::Instance() {
    auto& s = Statics();
    // The flag says that start-up finished, the handle that the object still exists; both are
    // needed before handing out a reference.
    if (!s.initialized.load() || !s.instance) {
        throw std::logic_error("ZarnKit is not initialized");
    }
    return *s.instance;
}

// This accessor and the ones below throw until the kit is published. After that their pointers are
// set, because each service is created by a step that comes before publish. The steps themselves
// must therefore use the kit's members directly.
IBuildInfoService& ZarnKit::BuildInfoService() {
    return *Instance().buildInfoService_;
}
IThreadingService& ZarnKit::Threading() {
    return *Instance().threadingService_;
}
IDataService& ZarnKit::Data() {
    return *Instance().dataService_;
}
IUAService& ZarnKit::UA() {
    return *Instance().uaService_;
}
IAppStoreService& ZarnKit::AppStore() {
    return *Instance().appStoreService_;
}
IAPService& ZarnKit::IAP() {
    return *Instance().iapService_;
}

void ZarnKit::ResetForTests() {
    {
        const std::lock_guard lock(g_staticsMutex);
        // Swapping the whole state clears the flags and the cached settings together, so a new kit
        // can start. References taken earlier belong to the old state and must not be used after
        // this.
        StaticsSlot() = std::make_shared<KitStatics>();
    }
    FirebaseEventBuilder::ResetForTests();
    MaxSdkConfiguration::SetCountryCode("");
}

ZarnKit::ZarnKit() {
    // The names must match the strings given to Invoke in the post-init step and in OnPostInit.
    RegisterMethod("OnPostInit", [this] { OnPostInit(); });
    RegisterMethod("InitializeAnrWatchdog", [this] { InitializeAnrWatchdog(); });
}

ZarnKit::~ZarnKit() {
    // The published kit going away (the engine shutting down) ends the kit's life.
    auto& s = Statics();
    // A surplus kit that Awake turned away is not the published one, so its end must not mark the
    // running kit as gone.
    if (s.instance.Get() == this) {
        s.initialized = false;
        s.instance.Reset();
    } else if (startupRunning_) {
        // Start-up cannot finish without its object, so code waiting for the kit is told to give
        // up.
        s.failed = true;
    }
}

void ZarnKit::Awake() {
    auto& s = Statics();
    // The exchange claims the start in one atomic step: the first caller gets false and goes on, a
    // later one gets true and is removed.
    if (s.initialized.load() || s.loading.exchange(true)) {
        // Only the first kit object ever runs; later ones (a reloaded first scene) go.
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    // Set before the coroutine starts, because Init clears it when it ends or fails; set
    // afterwards, it could undo that.
    startupRunning_ = true;
    StartCoroutine(Init());
}

namespace {
// Gives the pre-init step a real routine to return when there is no extension, so both branches of
// its conditional have the same type.
engine::Routine Nothing() {
    co_return;
}
}  // namespace

// The order matters. The exception tracker reads the remote configuration that the publisher step
// waits for, analytics and the store use the data and threading services, and publish must follow
// every step that creates a service. The step name appears in the log when a step fails.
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
             // Missing build information is only worth a warning; start-up goes on.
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
             // Added in either case; when tracking is switched off, Disable drops the stored lines
             // and removes the component again.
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
             // The game object owns the dispatcher and the kit keeps a plain pointer. It must
             // exist before the threading service, which is built on it.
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
             // Holds plain pointers, copied now. A service created after this step would stay null
             // in here, so build info, data and threading have to come earlier.
             kit.baseServices_ = ZarnKitBaseServices{
                 &Logger(), kit.buildInfoService_.get(), kit.dataService_.get(), &Analytics(),
                 &Ads(),    kit.threadingService_.get(), kit.extension.get()};
             kit.gameObject().AddComponent<FirebaseInit>();
             auto& data = *kit.dataService_;
             auto service =
                 std::make_shared<AnalyticsService>(data.CpaEvents(), data.CurrentConfigVersion(),
                                                    data.InitialConfigVersion(), data.SessionSerialNumber());
             auto remoteConfig = platform::Current().firebaseRemoteConfig;
             // Passed as a function rather than a finished list, because the fetch starts only
             // after post-init; each call reads the values held at that time.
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
             // The context points at baseServices_, which the analytics step fills, so this step
             // cannot move ahead of it.
             AdsServiceInitializerContext context{&kit.baseServices_, Statics().ads,
                                                  CurrentAppMarketConfig()};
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
             auto& s = Statics();
             // The instance is stored before the flag, so a caller that sees the flag set also
             // finds the instance.
             s.instance = &kit;
             s.initialized = true;
             const float t1 = TimeUtils::GetSecondsSinceProcessStarted();
             logger.SetCustomKey("ZarnKit Init End", Seconds(t1));
             logger.Log(BootTimeLoggerOrigin, "ZarnKit initialized @ " + Seconds(t1) + "s");
             // The logger is a parameter, not a capture: the lambda object is gone once this step
             // returns, while the routine's frame keeps its parameters.
             return [](ILoggerService& log) -> engine::Routine {
                 log.AddOutput(std::make_shared<CrashlyticsLoggerOutput>());
                 log.AddOutput(std::make_shared<AnalyticsLoggerOutput>());
                 co_await engine::NextFrame{};
             }(logger);
         }},
        {"post-init",
         [](ZarnKit& kit) -> engine::Routine {
             // By the time this fires the kit is published, which OnPostInit needs, as Data()
             // would throw otherwise.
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

// The step list lives in this coroutine's frame until the loop ends, so the lambdas outlast the
// routines they hand back.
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
            Statics().failed = true;
            Logger().LogError(LoggerOrigin, "Start-up stopped at the " + step.name + " step");
            throw;
        }
        // The data step returns an empty routine, so one frame passes before the next step. The
        // publisher step returns a real one, and nothing after it runs until that has finished.
        if (handed.Valid()) {
            co_await std::move(handed);
        } else {
            co_await engine::NextFrame{};
        }
    }
    // From here on, destroying the object no longer counts as a failed start.
    startupRunning_ = false;
}

}  // namespace kit
