#pragma once

#include <memory>
#include <string>

#include "engine/event.h"

namespace kit {

// The store as the game sees it. Events carry the product id.
class IAPService {
  public:
    // Grants a bought product; the game has one per kind of product.
    class IPurchaseHandler {
      public:
        virtual ~IPurchaseHandler() = default;
        virtual void OnPurchase(const std::string& productId) = 0;
    };

    virtual ~IAPService() = default;
    engine::Event<const std::string&> OnPurchaseStarted;
    engine::Event<const std::string&> OnPurchaseCompleted;
    engine::Event<const std::string&> PurchaseFailed;

    virtual void Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // The price text shown on buttons.
    [[nodiscard]] virtual std::string GetPrice(const std::string& productId) const = 0;
    virtual void RestorePurchases() = 0;
};

}  // namespace kit
