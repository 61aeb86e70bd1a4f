#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "service_kit/analytics/analytics_service.h"
#include "service_kit/base/kit_services.h"

namespace kit {

class ZarnKitSessionTracker;

// The service kit's root: one scene object in the first scene. It starts every kit service in
// a fixed order, one step per frame, and serves them through the static accessors of the
// services it publishes.
class ZarnKit final : public engine::GameBehaviour, public KitServices {
  public:
    static constexpr double InitCheckInterval = 0.1;
    static constexpr double PostInitDelay = 1.0;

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
