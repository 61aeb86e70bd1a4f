/*
 * Keeps the kit's process-wide state in one KitStatics object and serves it through static
 * accessors. The logger, ads facade and analytics proxy are created with that object; the other
 * services are borrowed pointers that Live() hands out between Publish and Withdraw. Control runs
 * from StartLoading to Publish to Withdraw, and ResetStatics swaps in a new object, which lets the
 * sequence begin again.
 */
#include "service_kit/base/kit_services.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "service_kit/base/logger_outputs.h"
#include "service_kit/base/quendo_state.h"

namespace kit {

namespace {

// The class state, created on first use as the kit's class set-up.
struct KitStatics {
    std::shared_ptr<ILoggerService> logger = std::make_shared<LoggerService>(
        std::vector<std::shared_ptr<ILoggerOutput>>{std::make_shared<ConsoleLoggerOutput>()});
    std::shared_ptr<LazyAdsService> ads = std::make_shared<LazyAdsService>();
    std::shared_ptr<LazyAnalyticsService> analytics = std::make_shared<LazyAnalyticsService>();
    std::atomic<bool> loading{false};
    std::atomic<bool> initialized{false};
    std::atomic<bool> failed{false};
    engine::Handle<engine::GameBehaviour> instance;
    PublishedKitServices published;
    std::mutex settingsMutex;
    std::optional<AppRegistrySettings> settings;
};

std::mutex g_staticsMutex;

std::shared_ptr<KitStatics>& StaticsSlot() {
    static std::shared_ptr<KitStatics> statics;
    return statics;
}

KitStatics& Statics() {
    const std::lock_guard lock(g_staticsMutex);
    auto& slot = StaticsSlot();
    if (!slot) {
        // Runs with g_staticsMutex held, so no constructor reached from KitStatics may call back
        // into KitServices: it would lock the same mutex twice.
        slot = std::make_shared<KitStatics>();
    }
    return *slot;
}

}  // namespace

ILoggerService& KitServices::Logger() {
    return *Statics().logger;
}
LazyAdsService& KitServices::Ads() {
    return *Statics().ads;
}
LazyAnalyticsService& KitServices::Analytics() {
    return *Statics().analytics;
}
bool KitServices::Initialized() {
    return Statics().initialized.load();
}
bool KitServices::StartupFailed() {
    return Statics().failed.load();
}
bool KitServices::IsDebugDevice() {
    return QuendoState::Instance().debugDevice.load();
}
bool KitServices::IsMediationDebuggerEnabled() {
    return QuendoState::Instance().mediationDebugger.load();
}

// Loads on the first call and returns the same object afterwards. If Load throws, the optional
// stays empty and the next call tries again. Load logs while settingsMutex is held, so a logger
// output must not call Settings().
const AppRegistrySettings& KitServices::Settings() {
    auto& s = Statics();
    const std::lock_guard lock(s.settingsMutex);
    if (!s.settings) {
        s.settings = AppRegistrySettingsResolver::Load();
    }
    return *s.settings;
}

// Reads the Google Play branch on every platform; the amazonStore and ios branches are not
// consulted.
const AppMarketConfig& KitServices::CurrentAppMarketConfig() {
    return Settings().config.android.googlePlay;
}

namespace {

const PublishedKitServices& Live() {
    auto& s = Statics();
    if (!s.initialized.load() || !s.instance) {
        throw std::logic_error("ZarnKit is not initialized");
    }
    return s.published;
}

}  // namespace

IBuildInfoService& KitServices::BuildInfoService() {
    return *Live().buildInfo;
}
IThreadingService& KitServices::Threading() {
    return *Live().threading;
}
IDataService& KitServices::Data() {
    return *Live().data;
}
IUAService& KitServices::UA() {
    return *Live().ua;
}
IAppStoreService& KitServices::AppStore() {
    return *Live().appStore;
}
IAPService& KitServices::IAP() {
    return *Live().iap;
}

bool KitServices::StartLoading() {
    auto& s = Statics();
    // exchange returns the old value, so of two simultaneous callers just one gets true. Withdraw
    // leaves loading set, so a later kit object is still refused.
    return !s.initialized.load() && !s.loading.exchange(true);
}

void KitServices::Publish(engine::GameBehaviour& owner, PublishedKitServices services) {
    auto& s = Statics();
    s.published = services;
    s.instance = &owner;
    // Set last, so a thread that sees the flag also sees the pointers and the instance stored
    // before it.
    s.initialized = true;
}

bool KitServices::Withdraw(const engine::GameBehaviour& owner) {
    auto& s = Statics();
    if (s.instance.Get() != &owner) {
        return false;
    }
    // The flag falls before the handle is cleared, the reverse of Publish. The pointers in
    // published stay, but Live() no longer hands them out.
    s.initialized = false;
    s.instance.Reset();
    return true;
}

void KitServices::MarkStartupFailed() {
    Statics().failed = true;
}

// Shares ownership, so the facade can outlive a ResetStatics, unlike the reference from Ads().
std::shared_ptr<LazyAdsService> KitServices::AdsFacade() {
    return Statics().ads;
}

// References obtained earlier from Logger() or Settings() belong to the replaced object and must
// not be used afterwards.
void KitServices::ResetStatics() {
    const std::lock_guard lock(g_staticsMutex);
    StaticsSlot() = std::make_shared<KitStatics>();
}

}  // namespace kit
