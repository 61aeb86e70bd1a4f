#pragma once

#include <memory>

#include "game/shop/debug_iap_service.h"
#include "service_kit/base/iap_service.h"

namespace game {

// The game's way to the store.
class ZarnKitIAPWrapper {
  public:
    ZarnKitIAPWrapper() = delete;

    // The kit's store; throws std::logic_error "ZarnKit is not initialized" before the kit runs.
    static kit::IAPService& IAP();
    // Puts a fresh, empty debug store in place of the kept one.
    static void ResetDebugInst();

  private:
    static std::unique_ptr<DebugIAPService>& DebugInst();
};

}  // namespace game
