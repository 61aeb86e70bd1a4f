/*
 * Forwards to the kit's store and keeps one debug store, built on first use.
 */
#include "game/shop/zarn_kit_iap_wrapper.h"

#include "service_kit/core/zarn_kit.h"

namespace game {

kit::IAPService& ZarnKitIAPWrapper::IAP() {
    return kit::ZarnKit::IAP();
}

std::unique_ptr<DebugIAPService>& ZarnKitIAPWrapper::DebugInst() {
    static std::unique_ptr<DebugIAPService> instance = std::make_unique<DebugIAPService>();
    return instance;
}

void ZarnKitIAPWrapper::ResetDebugInst() {
    // Destroys the previous store, so references to it end here.
    DebugInst() = std::make_unique<DebugIAPService>();
}

}  // namespace game
