/*
 * Runs a purchase synchronously: it looks up the product's handler, grants through it and raises
 * the store events around the grant.
 */
#include "game/shop/debug_iap_service.h"

#include <stdexcept>

#include "engine/log.h"

namespace game {

void DebugIAPService::Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) {
    // On a duplicate id emplace inserts nothing, so the first handler stays registered when this
    // throws.
    if (!handlers_.emplace(productId, std::move(handler)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + productId);
    }
}

void DebugIAPService::Purchase(const std::string& productId) {
    const auto it = handlers_.find(productId);
    if (it == handlers_.end() || !it->second) {
        // Completing it would tell the game that a product nobody grants was bought.
        engine::Debug::LogError("Debug store: no purchase handler for [" + productId + "]");
        PurchaseFailed.Invoke(productId);
        return;
    }
    OnPurchaseStarted.Invoke(productId);
    // A handler that throws leaves here before the completed event is raised.
    it->second->OnPurchase(productId);
    OnPurchaseCompleted.Invoke(productId);
}

}  // namespace game
