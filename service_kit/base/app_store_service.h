#pragma once

#include "engine/component.h"

namespace kit {

class IAppStoreService {
  public:
    virtual ~IAppStoreService() = default;
    // Runs the store's review flow as a routine on `host`.
    virtual void ShowRateUsDialog(engine::GameBehaviour& host) = 0;
};

struct AppStoreServiceConfig {
    static constexpr const char* LoggerOrigin = "AppStoreService";
};

class AppStoreService final : public IAppStoreService {
  public:
    void ShowRateUsDialog(engine::GameBehaviour& host) override;
};

}  // namespace kit
