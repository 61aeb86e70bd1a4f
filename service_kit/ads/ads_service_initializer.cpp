#include "service_kit/ads/ads_service_initializer.h"

namespace kit {

engine::Routine AdsServiceInitializer::Initialize(std::shared_ptr<IAdsService>& service) {
    service = context_.LazyAdsService;
    auto lazy = context_.LazyAdsService;
    return [](std::shared_ptr<kit::LazyAdsService> facade) -> engine::Routine {
        if (facade && !facade->IsInitialized()) {
            facade->Initialize(std::make_shared<NoopAdsService>());
        }
        co_return;
    }(lazy);
}

}  // namespace kit
