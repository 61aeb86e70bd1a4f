#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/object.h"
#include "platform/answer_later.h"

namespace platform {

class StoreSheet;

namespace store {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct Product {
    ProductDefinition definition;
    std::optional<ProductMetadata> metadata;
    bool hasReceipt = false;
    std::string transactionId;
};

// One product of the configuration the store starts with.
struct ProductConfiguration {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;  // store name -> that store's product id
};

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
const char* InitializationFailureReasonName(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};

// What the game tells the store about a delivered purchase: finished, or keep it for later.
enum class ProcessingResult { Complete, Pending };

class IStoreController {
  public:
    virtual ~IStoreController() = default;
    [[nodiscard]] virtual const std::vector<Product>& products() const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a transaction the game left pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::optional<std::string>& message) = 0;
    virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason,
                                  const std::string& message) = 0;
};

// What the buyer answers on the store sheet. KillBeforeDelivery stands for the app being killed
// after the store charged but before the purchase reached the game: it stays pending and comes
// back when the store starts next time.
enum class BuyerAnswer { Buy, Cancel, Decline, KillBeforeDelivery };

// A store's state that outlives the process, as the real store keeps it on its servers.
struct PendingTransaction {
    std::string transactionId;
    std::string productId;
};
BLOMP_JSON_RECORD(PendingTransaction, transactionId, productId);

// How the stand-in store lists a product: its title and price (its catalogue in the shipped
// resources).
struct CatalogEntry {
    std::string title;
    std::string price;
    double amount = 0;
    std::string currency;
};
BLOMP_JSON_RECORD(CatalogEntry, title, price, amount, currency);

struct StoredState {
    std::int64_t nextTransaction = 1;
    std::vector<PendingTransaction> pending;
    std::vector<std::string> owned;  // non-consumables bought
};
BLOMP_JSON_RECORD(StoredState, nextTransaction, pending, owned);

}  // namespace store

// The in-app purchase store and its services layer. The stand-in records every call in
// "purchase_store.jsonl" and keeps its pending transactions and owned products in
// "purchase_store.json", both in the data folder, and answers on the main thread in a later
// frame. Products are listed with the title and price the text resource "StandInStoreCatalog"
// gives them, else as their id at $0.99, unless a test sets a price. In the window a purchase
// asks Buy or Cancel on a small store sheet that shows the title and price; without a player the
// answers come from the script (Buy unless told otherwise). No payment network is contacted.
class PurchaseStore : public std::enable_shared_from_this<PurchaseStore>, private store::IStoreController {
  public:
    static constexpr const char* GooglePlay = "GooglePlay";
    // Larger files are not read: they cannot be the store's own.
    static constexpr std::uintmax_t kMaxStateBytes = 256 * 1024;
    static constexpr std::size_t kMaxCatalogBytes = 64 * 1024;

    PurchaseStore();
    // State kept in `stateFile` (empty: the data folder's file, found at first use).
    explicit PurchaseStore(std::filesystem::path stateFile);
    ~PurchaseStore() override;
    PurchaseStore(const PurchaseStore&) = delete;
    PurchaseStore& operator=(const PurchaseStore&) = delete;

    using ServicesDone = std::function<void(const std::optional<std::string>& error)>;
    void InitializeServices(const std::string& environment, ServicesDone done);
    void Initialize(std::weak_ptr<store::IStoreListener> listener,
                    std::vector<store::ProductConfiguration> products);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    // The buyer's answer to the open store sheet (its buttons, or a test).
    void AnswerSheet(store::BuyerAnswer answer);
    [[nodiscard]] bool IsSheetOpen() const { return sheetProduct_.has_value(); }

    // Scripting for tests.
    void ScriptServicesError(std::optional<std::string> error) { servicesError_ = std::move(error); }
    void ScriptServicesThrow(bool fail) { servicesThrow_ = fail; }
    // The next `count` starts fail with this reason and message.
    void ScriptInitFailures(int count, store::InitializationFailureReason reason,
                            std::optional<std::string> message = std::nullopt);
    void SetPrice(const std::string& productId, store::ProductMetadata metadata);
    // The store knows the product but gives no price for it.
    void ScriptMissingMetadata(const std::string& productId) { noMetadata_.insert(productId); }
    // The store does not sell the product at all.
    void ScriptUnknownProduct(const std::string& productId) { unknown_.insert(productId); }
    // Answers for the next purchases without a player, in order; then Buy.
    void ScriptBuyerAnswers(std::vector<store::BuyerAnswer> answers);

    [[nodiscard]] std::vector<engine::Json> Calls() const { return log_.ReadAll(); }
    [[nodiscard]] std::vector<engine::Json> CallsNamed(const std::string& call) const {
        return log_.Named(call);
    }
    [[nodiscard]] std::vector<store::PendingTransaction> PendingTransactions() const;
    [[nodiscard]] std::vector<std::string> OwnedProducts() const;

  private:
    // IStoreController
    [[nodiscard]] const std::vector<store::Product>& products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const store::Product& product) override;

    store::StoredState& State();
    void SaveState();
    store::Product* FindProduct(const std::string& productId);
    std::optional<store::ProductMetadata> PriceOf(const std::string& productId);
    void Answer(const std::string& productId, store::BuyerAnswer answer);
    void Deliver(const store::PendingTransaction& transaction);
    void Finish(const std::string& transactionId);
    void RefreshReceipts();

    DataFolderLog log_{"purchase_store.jsonl"};
    std::filesystem::path stateFile_;
    std::optional<store::StoredState> state_;
    std::weak_ptr<store::IStoreListener> listener_;
    std::vector<store::Product> products_;
    bool initialized_ = false;
    std::optional<std::string> servicesError_;
    bool servicesThrow_ = false;
    int initFailuresLeft_ = 0;
    store::InitializationFailureReason initFailureReason_ =
        store::InitializationFailureReason::PurchasingUnavailable;
    std::optional<std::string> initFailureMessage_;
    std::map<std::string, store::ProductMetadata> prices_;
    std::optional<std::map<std::string, store::CatalogEntry>> catalog_;
    std::set<std::string> noMetadata_;
    std::set<std::string> unknown_;
    std::deque<store::BuyerAnswer> answers_;
    std::optional<std::string> sheetProduct_;
    engine::Handle<StoreSheet> sheet_;
    std::set<std::string> withheld_;  // charged, but kept from the game until the next start
};

}  // namespace platform
