#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/purchase_store.h"
#include "service_kit/base/config/remote_game_config.h"
#include "service_kit/base/iap_service.h"

namespace kit {

class IAnalyticsService;
class IThreadingService;

struct IapServiceConfig {
    // The origin of every log line of the store service.
    static constexpr const char* LoggerOrigin = "IAPService";
};

// The kit's store: configures the purchase store with the remote product list (retrying a
// failed start a bounded number of times), starts purchases and records when each started,
// hands every bought or restored product to the game's handler for it, answers prices and
// restores, and reports each step to analytics and the log. A delivered purchase is confirmed
// to the store only once its handler granted it; until then the store keeps it and delivers it
// again, in this run once its handler is registered, or at the next start.
class IAPServiceImpl final : public IAPService {
  public:
    static constexpr int MaxInitAttemptsLimit = 3;
    // The n-th failed start is retried after n times this.
    static constexpr double RetryDelayStepSeconds = 30;

    // "IAPService.purchase." + product id: when its purchase started (UTC Unix seconds, text).
    static std::string ProductPurchaseKey(const std::string& productId);

    // Registers the store's five analytics handlers and starts the store; never throws. The
    // retry delays run as routines of `threading`.
    IAPServiceImpl(IAnalyticsService& analyticsService, std::vector<IapProduct> iapProducts,
                   IThreadingService* threading);
    ~IAPServiceImpl() override;
    IAPServiceImpl(const IAPServiceImpl&) = delete;
    IAPServiceImpl& operator=(const IAPServiceImpl&) = delete;

    // Throws std::invalid_argument for a product missing from the product list; a second
    // handler for one product is logged and the first stays.
    void Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) override;
    [[nodiscard]] bool IsReady() const override { return storeController_ != nullptr; }
    // Throws std::logic_error before the store is ready (callers check IsReady first).
    void Purchase(const std::string& productId) override;
    [[nodiscard]] std::string GetPrice(const std::string& productId) const override;
    void RestorePurchases() override;

    [[nodiscard]] int InitAttempts() const { return initAttemptsCount_; }

  private:
    class StoreListener;
    friend class StoreListener;

    void Initialize();
    void InitializeStore(std::vector<platform::store::ProductConfiguration> configuration);
    void OnUnrecoverableInitFailure(const std::exception_ptr& error);
    void OnInitialized(platform::store::IStoreController& controller);
    void OnInitializeFailed(platform::store::InitializationFailureReason reason,
                            const std::optional<std::string>& message);
    platform::store::ProcessingResult ProcessPurchase(const platform::store::Product& product);
    void OnPurchaseFailed(const platform::store::Product& product,
                          platform::store::PurchaseFailureReason reason, const std::string& message);

    // Grants and reports; answers whether the grant ran without error.
    bool Deliver(const platform::store::Product& product);
    bool HandlePurchaseSuccess(const platform::store::Product& product);
    void DeliverHeld(const std::string& productId);

    void LogProductError(const std::string& productId, const std::string& description,
                         const std::exception_ptr& error) const;
    void Invoke(engine::Event<const std::string&>& event, const std::string& productId,
                const char* callbackName);
    const platform::store::Product* LookupStoreProduct(const std::string& productId) const;
    std::optional<IapProduct> LookupInventoryProduct(const std::string& productId) const;
    std::optional<std::int64_t> GetPurchaseInitTime(const std::string& productId) const;
    static void SetPurchaseInitTime(const std::string& productId);
    static void ResetPurchaseInitTime(const std::string& productId);
    static std::int64_t Now();
    void SetInitKey(const char* stage, char separator) const;

    IAnalyticsService* analyticsService_;
    std::vector<IapProduct> iapProducts_;
    IThreadingService* threading_;
    std::shared_ptr<platform::PurchaseStore> store_;
    std::shared_ptr<StoreListener> listener_;
    std::map<std::string, std::shared_ptr<IPurchaseHandler>> handlers_;
    int initAttemptsCount_ = 0;
    platform::store::IStoreController* storeController_ = nullptr;
    // Delivered before their handler was registered; the store keeps them pending meanwhile.
    std::vector<platform::store::Product> held_;
};

}  // namespace kit
