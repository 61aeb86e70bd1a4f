#pragma once

#include <optional>
#include <string>

#include "game/records/reward_remote_config.h"
#include "service_kit/base/iap_service.h"

namespace game {

// The game's purchase layer over the kit's store: one grant handler per product, what each
// product grants, which remove ads, and the one purchase entry point of the interface.
class IAPManager {
  public:
    IAPManager() = delete;

    // The fixed product ids; the coin tiers and battle-pass seasons come from the remote config.
    struct Inventory {
        static constexpr const char* NoAds = "NoAds";
        static constexpr const char* NoAdsOffer0 = "NoAdsOffer0";
        static constexpr const char* OfferPack0 = "OfferPack0";
        static constexpr const char* Pack0 = "Pack0";
        static constexpr const char* SmallOfferPack0 = "SmallOfferPack0";
        static constexpr const char* MediumOfferPack0 = "MediumOfferPack0";
        static constexpr const char* BigOfferPack0 = "BigOfferPack0";
        static constexpr const char* ConversionOffer0 = "ConversionOffer0";
        static constexpr const char* ConversionOffer1 = "ConversionOffer1";
        static constexpr const char* ChainOffer1 = "ChainOffer1";
        static constexpr const char* ChainOffer2 = "ChainOffer2";
        static constexpr const char* FailOffer = "FailOffer";
    };

    static constexpr const char* ConnectionMessage = "Purchase failed, please check your connection";

    // Registers the handlers with the store. A product the store's list lacks is logged and
    // skipped; the others still register.
    static void Initialize();

    // What a product grants; for an unknown one an error is logged and the bundle is 0 coins.
    static RewardRemoteConfig ResolveReward(const std::string& productId);
    // "NoAds" and "NoAdsOffer0"; an unknown product logs an error and answers false.
    static bool HasNoAds(const std::string& productId);
    // Buys through the store when it is ready; otherwise, or when it cannot be reached, shows
    // the connection toast.
    static void Purchase(const std::string& productId);
    // Records the bought product and asks the cloud save for a save; every grant ends with it.
    static void LogPurchaseSuccessful(const std::string& productId);
    // The store's purchase-failed event: the connection toast.
    static void OnPurchaseFailed(const std::string& productId);

    // The grant handlers. Each grants from its own fields; a product whose reward is unknown is
    // refused (it throws), so the store keeps the purchase and nothing is recorded as bought.
    class CoinsPurchaseHandler;
    class NoAdsPurchaseHandler;
    class NoAdsOffer0PurchaseHandler;
    class PackPurchaseHandler;
    class ChainOfferPurchaseHandler;
    class BattlePassPurchaseHandler;

  private:
    // A handler that works from the product it was made for, not from the id the store passes.
    class ProductHandler : public kit::IAPService::IPurchaseHandler {
      public:
        explicit ProductHandler(std::string productId) : productId_(std::move(productId)) {}

      protected:
        std::string productId_;
    };

    // The reward table; none for an unknown product (logged).
    static std::optional<RewardRemoteConfig> FindReward(const std::string& productId);
    static RewardRemoteConfig RequireReward(const std::string& productId);
};

class IAPManager::CoinsPurchaseHandler final : public ProductHandler {
  public:
    using ProductHandler::ProductHandler;
    void OnPurchase(const std::string& productId) override;
};

class IAPManager::NoAdsPurchaseHandler final : public kit::IAPService::IPurchaseHandler {
  public:
    void OnPurchase(const std::string& productId) override;
};

class IAPManager::NoAdsOffer0PurchaseHandler final : public kit::IAPService::IPurchaseHandler {
  public:
    void OnPurchase(const std::string& productId) override;
};

class IAPManager::PackPurchaseHandler final : public kit::IAPService::IPurchaseHandler {
  public:
    PackPurchaseHandler(RewardRemoteConfig reward, std::string productId)
        : reward_(reward), productId_(std::move(productId)) {}
    void OnPurchase(const std::string& productId) override;

  private:
    RewardRemoteConfig reward_;
    std::string productId_;
};

class IAPManager::ChainOfferPurchaseHandler final : public ProductHandler {
  public:
    using ProductHandler::ProductHandler;
    void OnPurchase(const std::string& productId) override;
};

class IAPManager::BattlePassPurchaseHandler final : public ProductHandler {
  public:
    using ProductHandler::ProductHandler;
    void OnPurchase(const std::string& productId) override;
};

}  // namespace game
