/*
 * Checks purchase handlers against the product list and answers prices from that same list, with
 * no store behind it.
 */
#include "service_kit/store/iap_service.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

void NotReadyIAPService::Register(const std::string& productId, PurchaseHandler handler) {
    const bool listed = std::any_of(products_.begin(), products_.end(),
                                    [&](const IapProduct& p) { return p.key == productId; });
    if (!listed) {
        throw std::invalid_argument("Product " + productId + " is not in the product list");
    }
    // emplace leaves an existing entry untouched and reports false, so the first handler stays
    // registered when this throws.
    if (!handlers_.emplace(productId, std::move(handler)).second) {
        throw std::invalid_argument("Product " + productId + " already has a purchase handler");
    }
}

std::string NotReadyIAPService::GetPrice(const std::string& productId) const {
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&](const IapProduct& p) { return p.key == productId; });
    return it == products_.end() ? std::string() : it->price;
}

}  // namespace kit
