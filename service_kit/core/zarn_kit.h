#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/core/ads/ads_service.h"
#include "service_kit/core/app_store_service.h"
#include "service_kit/core/config/app_registry_settings.h"
#include "service_kit/core/data_service.h"
#include "service_kit/core/logger_service.h"
#include "service_kit/core/threading_service.h"
#include "service_kit/core/ua_service.h"

namespace kit {

class ZarnKitSessionTracker;
class IAPService;

// The bag of base services handed to service initializers.
struct ZarnKitBaseServices {
    ILoggerService* Logger = nullptr;
    IBuildInfoService* BuildInfo = nullptr;
    IDataService* Data = nullptr;
    IAnalyticsService* Analytics = nullptr;
    IAdsService* Ads = nullptr;
    IThreadingService* Threading = nullptr;
    class ZarnKitExtension* Extension = nullptr;
};

// An optional game hook into start-up; this game supplies none.
class ZarnKitExtension {
  public:
    virtual ~ZarnKitExtension() = default;
    virtual engine::Routine OnPreInit() = 0;
    virtual engine::Routine ShowDefaultConsentDialog() = 0;
};

// The service kit's root: one scene object in the first scene. It starts every kit service in
// a fixed order, one step per frame, and serves them through the static accessors below. The
// logger, the ads facade and the analytics proxy exist from the first use of the class; the
// rest only once start-up has published the kit.
class ZarnKit final : public engine::GameBehaviour {
  public:
    static constexpr const char* Version = "1.2.17";
    static constexpr double InitCheckInterval = 0.1;
    static constexpr const char* BootTimeLoggerOrigin = "ZarnKitBoot";
    static constexpr double PostInitDelay = 1.0;
    static constexpr const char* LoggerOrigin = "ZarnKit";

    // Valid always.
    static ILoggerService& Logger();
    static LazyAdsService& Ads();
    static LazyAnalyticsService& Analytics();
    static bool Initialized();
    // A start-up step threw, or the kit object went before publication: the kit will not come.
    static bool StartupFailed();
    static const AppRegistrySettings& Settings();
    static const AppMarketConfig& CurrentAppMarketConfig();
    static bool IsDebugDevice();
    static bool IsMediationDebuggerEnabled();

    // Valid once start-up has published the kit; otherwise they throw "ZarnKit is not initialized".
    static IBuildInfoService& BuildInfoService();
    static IThreadingService& Threading();
    static IDataService& Data();
    static IUAService& UA();
    static IAppStoreService& AppStore();
    static IAPService& IAP();

    // A fresh process's class state: new early services, nothing published (tests).
    static void ResetForTests();

    using IExtension = ZarnKitExtension;

    ZarnKit();
    ~ZarnKit() override;
    void Awake() override;

    // The designer's optional extension object.
    std::shared_ptr<IExtension> extension;

    // Called by name one second after start-up, and five seconds after that for the watchdog.
    void OnPostInit();
    void InitializeAnrWatchdog();

    // One start-up step: runs in its frame; a step that hands back a routine is waited for.
    struct Step {
        std::string name;
        std::function<engine::Routine(ZarnKit&)> run;
    };

  private:
    static ZarnKit& Instance();
    engine::Routine Init();
    std::vector<Step> StartupSteps();

    std::unique_ptr<IBuildInfoService> buildInfoService_;
    engine::Handle<MainThreadDispatcher> dispatcher_;
    engine::Handle<ZarnKitSessionTracker> sessionTracker_;
    std::unique_ptr<IThreadingService> threadingService_;
    std::unique_ptr<IDataService> dataService_;
    std::unique_ptr<IUAService> uaService_;
    std::unique_ptr<IAppStoreService> appStoreService_;
    std::unique_ptr<IAPService> iapService_;
    ZarnKitBaseServices baseServices_;
    bool startupRunning_ = false;
};

}  // namespace kit
