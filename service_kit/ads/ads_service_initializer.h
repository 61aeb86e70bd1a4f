#pragma once

#include <memory>

#include "service_kit/core/ads/ads_service.h"
#include "service_kit/core/config/app_registry_settings.h"
#include "service_kit/core/service_initializer.h"

namespace kit {

struct ZarnKitBaseServices;

struct AdsServiceInitializerContext {
    const ZarnKitBaseServices* Services = nullptr;
    std::shared_ptr<LazyAdsService> LazyAdsService;
    AppMarketConfig AppMarketConfig;
};

// Installs the ads chain into the kit's facade. Without a mediation SDK on this platform the
// chain is the no-op service, installed at once, so start-up never waits on ads.
class AdsServiceInitializer final : public IServiceInitializer<IAdsService> {
  public:
    explicit AdsServiceInitializer(AdsServiceInitializerContext context) : context_(std::move(context)) {}
    engine::Routine Initialize(std::shared_ptr<IAdsService>& service) override;

  private:
    AdsServiceInitializerContext context_;
};

class AdsServiceInitializerFactory final
    : public IServiceInitializerFactory<AdsServiceInitializerContext, IAdsService> {
  public:
    std::unique_ptr<IServiceInitializer<IAdsService>> Create(AdsServiceInitializerContext context) override {
        return std::make_unique<AdsServiceInitializer>(std::move(context));
    }
};

}  // namespace kit
