#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "service_kit/core/config/remote_game_config.h"

namespace kit {

class IAnalyticsService;

// What the game does when a product is bought (grants it).
using PurchaseHandler = std::function<void(const std::string& productId)>;

class IAPService {
  public:
    virtual ~IAPService() = default;
    engine::Event<const std::string&> OnPurchaseStarted;
    engine::Event<const std::string&> OnPurchaseCompleted;
    engine::Event<const std::string&> PurchaseFailed;

    // Throws for a product that was never listed or a second handler for one product.
    virtual void Register(const std::string& productId, PurchaseHandler handler) = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    [[nodiscard]] virtual std::string GetPrice(const std::string& productId) const = 0;
    virtual void RestorePurchases() = 0;
};

// The store until a purchase store is connected: knows the products, sells nothing.
class NotReadyIAPService final : public IAPService {
  public:
    explicit NotReadyIAPService(std::vector<IapProduct> products) : products_(std::move(products)) {}

    void Register(const std::string& productId, PurchaseHandler handler) override;
    [[nodiscard]] bool IsReady() const override { return false; }
    void Purchase(const std::string& productId) override { PurchaseFailed.Invoke(productId); }
    [[nodiscard]] std::string GetPrice(const std::string& productId) const override;
    void RestorePurchases() override {}

  private:
    std::vector<IapProduct> products_;
    std::map<std::string, PurchaseHandler> handlers_;
};

}  // namespace kit
