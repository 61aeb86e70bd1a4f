#pragma once

#include <memory>
#include <string>

#include "service_kit/base/ads_service.h"
#include "service_kit/base/config/app_registry_settings.h"
#include "service_kit/base/service_initializer.h"

namespace kit {

struct ZarnKitBaseServices;

struct AdsServiceInitializerContext {
    const ZarnKitBaseServices* Services = nullptr;
    std::shared_ptr<LazyAdsService> LazyAdsService;
    AppMarketConfig AppMarketConfig;
};

// The ads step of the kit's start-up: gathers consent, starts the ad-quality service and the
// mediation, builds the loader chain and the rate-limited service, loads the enabled slots and
// installs the service in the early facade. Its routine ends once the facade holds the service,
// or once the mediation failed to start or gave no answer in time: then ads stay off for the
// session, so the start-up never hangs on them.
class AdsServiceInitializer final : public IServiceInitializer<IAdsService> {
  public:
    static constexpr const char* ZERO_IDFA = "00000000-0000-0000-0000-000000000000";
    // Wall seconds the mediation's start and the consent information update may take.
    static constexpr double MaxSdkStartTimeoutSeconds = 10;
    static constexpr double ConsentUpdateTimeoutSeconds = 10;

    explicit AdsServiceInitializer(AdsServiceInitializerContext context);
    ~AdsServiceInitializer() override;

    // Hands back the facade; the routine, not yet started, does the rest.
    engine::Routine Initialize(std::shared_ptr<IAdsService>& service) override;

  private:
    class Flow;
    std::shared_ptr<Flow> flow_;
};

class AdsServiceInitializerFactory final
    : public IServiceInitializerFactory<AdsServiceInitializerContext, IAdsService> {
  public:
    std::unique_ptr<IServiceInitializer<IAdsService>> Create(AdsServiceInitializerContext context) override {
        return std::make_unique<AdsServiceInitializer>(std::move(context));
    }
};

}  // namespace kit
