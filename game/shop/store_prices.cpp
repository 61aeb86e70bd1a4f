/*
 * Asks the store for a price and turns any std::exception, including the one thrown before the kit
 * runs, into empty text.
 */
#include "game/shop/store_prices.h"

#include <exception>

#include "engine/log.h"
#include "game/shop/zarn_kit_iap_wrapper.h"

namespace game {

std::string StorePriceText(const std::string& productId) {
    try {
        return ZarnKitIAPWrapper::IAP().GetPrice(productId);
    } catch (const std::exception& e) {
        engine::Debug::LogError("No price for [" + productId + "]: " + e.what());
        return "";
    }
}

}  // namespace game
