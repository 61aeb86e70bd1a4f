#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/routine.h"
#include "service_kit/base/ads_service.h"
#include "service_kit/base/analytics_interfaces.h"
#include "service_kit/base/app_store_service.h"
#include "service_kit/base/config/app_registry_settings.h"
#include "service_kit/base/data_service.h"
#include "service_kit/base/logger_service.h"
#include "service_kit/base/threading_service.h"
#include "service_kit/base/ua_service.h"

namespace kit {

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

// The services start-up publishes, owned by its kit object and valid while that object lives.
struct PublishedKitServices {
    IBuildInfoService* buildInfo = nullptr;
    IThreadingService* threading = nullptr;
    IDataService* data = nullptr;
    IUAService* ua = nullptr;
    IAppStoreService* appStore = nullptr;
    IAPService* iap = nullptr;
};

// The kit's services as the kit's own parts and the game reach them, below the start-up that
// creates them (ZarnKit, which serves them under its own name). The logger, the ads facade and
// the analytics proxy exist from the first use of the class; the rest only once start-up has
// published the kit.
class KitServices {
  public:
    static constexpr const char* Version = "1.2.17";
    static constexpr const char* BootTimeLoggerOrigin = "ZarnKitBoot";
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

  protected:
    KitServices() = default;

    // False when a kit object is already loading or published: only the first one ever runs.
    static bool StartLoading();
    static void Publish(engine::GameBehaviour& owner, PublishedKitServices services);
    // The published kit going away ends the kit's life (true); another object changes nothing.
    static bool Withdraw(const engine::GameBehaviour& owner);
    static void MarkStartupFailed();
    static std::shared_ptr<LazyAdsService> AdsFacade();
    // A fresh process's class state: new early services, nothing published.
    static void ResetStatics();
};

}  // namespace kit
