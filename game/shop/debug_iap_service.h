#pragma once

#include <map>
#include <memory>
#include <string>

#include "service_kit/base/iap_service.h"

namespace game {

// An in-process store for development runs without one: every purchase of a registered product
// is granted at once, for the price "0.01$".
class DebugIAPService final : public kit::IAPService {
  public:
    // A second handler for one product is refused with std::invalid_argument.
    void Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) override;
    [[nodiscard]] bool IsReady() const override { return true; }
    // Started, granted, completed, all at once; a product without a handler is not sold.
    void Purchase(const std::string& productId) override;
    [[nodiscard]] std::string GetPrice(const std::string&) const override { return "0.01$"; }
    void RestorePurchases() override {}

  private:
    std::map<std::string, std::shared_ptr<IPurchaseHandler>> handlers_;
};

}  // namespace game
