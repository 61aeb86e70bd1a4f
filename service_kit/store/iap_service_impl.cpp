/*
 * Connects the game's purchase handlers to the platform store. The constructor starts the
 * initialization, and the store answers through a listener; OnInitialized then keeps the
 * controller that buying, prices and restoring work through. Purchase saves a start time and asks
 * the store, whose outcome arrives later in ProcessPurchase or OnPurchaseFailed. A purchase is
 * reported complete only after its handler has run without throwing; one without a handler is held
 * until Register supplies it. Most failures are both logged and sent to analytics.
 */
#include "service_kit/store/iap_service_impl.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/date_time.h"
#include "engine/number_format.h"
#include "engine/player_prefs.h"
#include "engine/routine.h"
#include "engine/stored_range.h"
#include "platform/platform.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/logger_outputs.h"
#include "service_kit/core/threading_service.h"
#include "service_kit/core/time_utils.h"
#include "service_kit/core/zarn_kit.h"

namespace kit {

namespace store = platform::store;

namespace {

constexpr const char* kOrigin = IapServiceConfig::LoggerOrigin;

ILoggerService& Log() {
    return ZarnKit::Logger();
}

// Letter case is ignored, so "NonConsumable" is accepted, while "non_consumable" throws because of
// the underscore. Initialize treats the throw as a configuration fault that ends the attempt.
store::ProductType Parse(const std::string& productType) {
    std::string lower = productType;
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "consumable") {
        return store::ProductType::Consumable;
    }
    if (lower == "nonconsumable") {
        return store::ProductType::NonConsumable;
    }
    if (lower == "subscription") {
        return store::ProductType::Subscription;
    }
    throw std::invalid_argument("IAP unsupported product type [" + productType + "]");
}

// A product without metadata still gives its id and transaction id; price and currency keep their
// initial values.
StoreProduct ToStoreProduct(const store::Product& product) {
    StoreProduct out;
    out.id = product.definition.id;
    if (product.metadata) {
        out.localizedPrice = product.metadata->localizedPrice;
        out.isoCurrencyCode = product.metadata->isoCurrencyCode;
    }
    out.transactionId = product.transactionId;
    return out;
}

// The cast goes by number, so the store's enum and the kit's must give each reason the same value.
// OnPurchaseFailed relies on the same match for its analytics event.
std::string ReasonName(store::PurchaseFailureReason reason) {
    return PurchaseFailureReasonName(static_cast<PurchaseFailureReason>(reason));
}

std::string Message(const std::exception_ptr& error) {
    return DescribeException(error);
}

// Waits, then queues the initialize call on the main thread. The parameters are taken by value
// because the coroutine's frame outlives the call that starts it. The token is checked after the
// wait and again when the queued call runs, since it can expire between the two.
engine::Routine RetryAfter(double delay, std::weak_ptr<void> alive, IAPServiceImpl* service,
                           IThreadingService* threading, void (IAPServiceImpl::*initialize)()) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (alive.lock()) {
        threading->ExecuteOnMainThread([alive, service, initialize] {
            if (alive.lock()) {
                (service->*initialize)();
            }
        });
    }
}

}  // namespace

// The store's listener: forwards to the service while it lives.
class IAPServiceImpl::StoreListener final : public store::IStoreListener {
  public:
    explicit StoreListener(IAPServiceImpl& owner) : owner_(&owner) {}
    // After this, the callbacks that arrive are dropped instead of reaching a destroyed service.
    void Detach() { owner_ = nullptr; }
    [[nodiscard]] IAPServiceImpl* owner() const { return owner_; }

    void OnInitialized(store::IStoreController& controller) override {
        if (owner_ != nullptr) {
            owner_->OnInitialized(controller);
        }
    }
    void OnInitializeFailed(store::InitializationFailureReason reason,
                            const std::optional<std::string>& message) override {
        if (owner_ != nullptr) {
            owner_->OnInitializeFailed(reason, message);
        }
    }
    store::ProcessingResult ProcessPurchase(const store::Product& product) override {
        // Without an owner nobody can grant the product, so the answer is Pending and the store
        // does not take the purchase as finished.
        return owner_ != nullptr ? owner_->ProcessPurchase(product) : store::ProcessingResult::Pending;
    }
    void OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason,
                          const std::string& message) override {
        if (owner_ != nullptr) {
            owner_->OnPurchaseFailed(product, reason, message);
        }
    }

  private:
    // Not owned; null once the service has detached.
    IAPServiceImpl* owner_;
};

// The key is kept in the player's preferences, so changing the prefix would lose the start times
// of purchases under way. Product "coins" gives "IAPService.purchase.coins".
std::string IAPServiceImpl::ProductPurchaseKey(const std::string& productId) {
    return "IAPService.purchase." + productId;
}

IAPServiceImpl::IAPServiceImpl(IAnalyticsService& analyticsService, std::vector<IapProduct> iapProducts,
                               IThreadingService* threading)
    : analyticsService_(&analyticsService),
      iapProducts_(std::move(iapProducts)),
      threading_(threading),
      store_(platform::Current().purchaseStore),
      listener_(std::make_shared<StoreListener>(*this)) {
    // Each registration has its own try, so one that fails costs only its own events and neither
    // the others nor the store's initialization.
    for (auto handler :
         {IAPInitializedEvent::Handler(), IAPExceptionEvent::Handler(), PurchaseInitiatedEvent::Handler(),
          PurchaseFailedEvent::Handler(), PurchaseCompleteEvent::Handler()}) {
        try {
            analyticsService_->RegisterEventHandler(std::move(handler));
        } catch (...) {
            Log().LogError(kOrigin, "IAP analytics handler registration failure", std::current_exception());
        }
    }
    // Comes last because it hands out the listener and uses the store and the product list, which
    // must be set by then.
    Initialize();
}

IAPServiceImpl::~IAPServiceImpl() {
    // The listener is shared and the store may hold it longer than this object lives, so letting
    // go of the pointer would not be enough.
    listener_->Detach();
}

// The key shows the last stage reached, the process's age in whole seconds and the attempt. At 12
// seconds in attempt 2, "Initializing" with '#' gives "Initializing [12#2]", and "Initialized"
// with '/' gives "Initialized [12/2]".
void IAPServiceImpl::SetInitKey(const char* stage, char separator) const {
    Log().SetCustomKey("IAP", std::string(stage) + " [" +
                                  engine::FormatFixed(TimeUtils::GetSecondsSinceProcessStarted(), 0) +
                                  separator + std::to_string(initAttemptsCount_) + "]");
}

void IAPServiceImpl::Initialize() {
    if (iapProducts_.empty()) {
        Log().LogWarning(kOrigin, "IAP products list is empty : nothing to initialize");
        return;
    }
    // Counted before the check, so exactly MaxInitAttemptsLimit attempts reach the store; the next
    // call logs the limit and ends the chain of retries.
    ++initAttemptsCount_;
    if (initAttemptsCount_ > MaxInitAttemptsLimit) {
        Log().LogError(kOrigin, "IAP init attempts limit reached", nullptr);
        return;
    }
    Log().Log(kOrigin, "IAP initialization attempt #" + std::to_string(initAttemptsCount_) + " with " +
                           std::to_string(iapProducts_.size()) + " products");
    SetInitKey("Initializing", '#');

    std::vector<store::ProductConfiguration> configuration;
    try {
        for (const auto& product : iapProducts_) {
            // The game knows a product by its key, which is also what the store's products are
            // matched by later; storeKey is the name used on Google Play.
            configuration.push_back({product.key,
                                     Parse(product.type),
                                     {{platform::PurchaseStore::GooglePlay, product.storeKey}}});
            // The list is the same for each attempt, so retries do not log it again.
            if (initAttemptsCount_ == 1) {
                Log().Log(kOrigin, product.ToString());
            }
        }
    } catch (...) {
        // A product list the store cannot take: no retry would help.
        OnUnrecoverableInitFailure(std::current_exception());
        return;
    }
    InitializeStore(std::move(configuration));
}

void IAPServiceImpl::InitializeStore(std::vector<store::ProductConfiguration> configuration) {
    try {
        // The callback may run after the service is gone, so it holds the listener weakly. Both
        // tests are needed: lock fails when the listener is freed, and the owner is null when the
        // listener is still held elsewhere but the service has detached.
        std::weak_ptr<StoreListener> weak = listener_;
        store_->InitializeServices(
            "production", [weak, store = store_, configuration](const std::optional<std::string>& error) {
                auto listener = weak.lock();
                if (!listener || listener->owner() == nullptr) {
                    return;
                }
                if (error) {
                    listener->owner()->OnUnrecoverableInitFailure(
                        std::make_exception_ptr(std::runtime_error(*error)));
                    return;
                }
                // The outer try no longer covers this call if the callback runs later, so failures
                // of the store are caught here as well.
                try {
                    store->Initialize(listener, configuration);
                } catch (...) {
                    listener->owner()->OnUnrecoverableInitFailure(std::current_exception());
                }
            });
    } catch (...) {
        OnUnrecoverableInitFailure(std::current_exception());
    }
}

// Starts no retry, unlike OnInitializeFailed: it serves errors that another attempt is not
// expected to cure, and only reports them.
void IAPServiceImpl::OnUnrecoverableInitFailure(const std::exception_ptr& error) {
    Log().LogError(kOrigin, "IAP initialization failure", error);
    analyticsService_->TrackEvent(
        IAPExceptionEvent("IAPService", "unrecoverable init failure " + Message(error)));
}

// Exceptions are caught here so that a logging or analytics fault does not travel back into the
// store's callback.
void IAPServiceImpl::OnInitialized(store::IStoreController& controller) {
    try {
        Log().Log(kOrigin, "IAP initialized [" + std::to_string(controller.products().size()) + "]");
        // The controller belongs to the store and is only pointed to. It is set before the event
        // is tracked, so a failure in analytics does not cost the game its store.
        storeController_ = &controller;
        analyticsService_->TrackEvent(
            IAPInitializedEvent(true, initAttemptsCount_, static_cast<std::int32_t>(iapProducts_.size())));
        SetInitKey("Initialized", '/');
    } catch (...) {
        Log().LogError(kOrigin, "IAP OnInitialized failure", std::current_exception());
    }
}

void IAPServiceImpl::OnInitializeFailed(store::InitializationFailureReason reason,
                                        const std::optional<std::string>& message) {
    try {
        Log().LogError(kOrigin,
                       std::string("IAP initialize failed : ") +
                           store::InitializationFailureReasonName(reason) + " [" + message.value_or("") + "]",
                       nullptr);
        analyticsService_->TrackEvent(
            IAPInitializedEvent(false, initAttemptsCount_, static_cast<std::int32_t>(iapProducts_.size())));
        SetInitKey("Failed", '/');
        // Without a threading service there is no retry and the failure is final for this run.
        if (threading_ != nullptr) {
            // The wait grows with each attempt: one delay step after the first failure, three
            // after the third. Initialize itself decides whether the limit is reached.
            threading_->StartCoroutine(RetryAfter(initAttemptsCount_ * RetryDelayStepSeconds, listener_, this,
                                                  threading_, &IAPServiceImpl::Initialize));
        }
    } catch (...) {
        Log().LogError(kOrigin, "IAP OnInitializeFailed failure", std::current_exception());
    }
}

// An unlisted product or a null handler throws, as both are faults in the game's setup. A second
// handler is only logged, and the first one stays in force.
void IAPServiceImpl::Register(const std::string& productId, std::shared_ptr<IPurchaseHandler> handler) {
    const bool listed = std::any_of(iapProducts_.begin(), iapProducts_.end(),
                                    [&](const IapProduct& p) { return p.key == productId; });
    if (!listed) {
        analyticsService_->TrackEvent(IAPExceptionEvent(productId, "[iapProducts] mismatch"));
        throw std::invalid_argument("IAP [" + productId +
                                    "] product not found. Please validate config [iapProducts] section");
    }
    if (!handler) {
        throw std::invalid_argument("IAP [" + productId + "] purchase handler is null");
    }
    if (handlers_.contains(productId)) {
        LogProductError(productId, "purchase handler already registered", nullptr);
        return;
    }
    handlers_.emplace(productId, std::move(handler));
    // Must follow the insertion, because delivery looks the handler up in the map.
    DeliverHeld(productId);
}

// Matching purchases are taken out of the held list before the first one is delivered. A handler
// runs the game's code and could lead back to this list, which must not change while it is being
// walked. Several held purchases of one product are delivered in the order they came.
void IAPServiceImpl::DeliverHeld(const std::string& productId) {
    std::vector<store::Product> due;
    std::erase_if(held_, [&](const store::Product& p) {
        if (p.definition.id != productId) {
            return false;
        }
        due.push_back(p);
        return true;
    });
    for (const auto& product : due) {
        // A grant that fails again stays with the store until the next start.
        if (Deliver(product) && storeController_ != nullptr) {
            // The store was answered Pending when this purchase was put on hold, so it has to be
            // told separately that the product is now granted.
            storeController_->ConfirmPendingPurchase(product);
        }
    }
}

// The caller must check IsReady first, as buying too early throws. Failures after that point are
// logged and tracked but not thrown, so returning normally does not mean that a purchase was
// started.
void IAPServiceImpl::Purchase(const std::string& productId) {
    if (!IsReady()) {
        throw std::logic_error("IAP not ready for [" + productId + "] purchase");
    }
    try {
        Log().Log(kOrigin, "IAP [" + productId + "] purchase attempt");
        // Saved before the store is asked, so that the time is in place whenever the answer comes,
        // even from within the call below.
        SetPurchaseInitTime(productId);
        analyticsService_->TrackEvent(PurchaseInitiatedEvent(productId));
        Invoke(OnPurchaseStarted, productId, "OnPurchaseStarted");
        storeController_->InitiatePurchase(productId);
    } catch (...) {
        const auto error = std::current_exception();
        LogProductError(productId, "purchase failure [" + Message(error) + "]", error);
    }
}

// Complete tells the store that the product is granted, so it is returned only after a successful
// delivery. Say "coins" arrives before the game has registered anything: it is held and answered
// Pending, and Register for "coins" later delivers and confirms it.
store::ProcessingResult IAPServiceImpl::ProcessPurchase(const store::Product& product) {
    const std::string& productId = product.definition.id;
    Log().Log(kOrigin, "IAP [" + productId + "] purchase complete");
    try {
        if (!handlers_.contains(productId)) {
            // With no handlers at all the game is probably still starting, which is worth a plain
            // log line. With others present, this product was left out, which is an error. The
            // purchase is held in both cases.
            if (!handlers_.empty()) {
                // The game's handlers are in, but none for this product.
                LogProductError(productId, "handling purchase success",
                                std::make_exception_ptr(std::invalid_argument(
                                    "IAP [" + productId + "] purchase handler not found")));
                if (product.hasReceipt) {
                    Log().LogError(kOrigin, "IAP [" + productId + "] purchase processing failure", nullptr);
                }
            } else {
                Log().Log(kOrigin, "IAP [" + productId + "] purchase waits for its handler");
            }
            held_.push_back(product);
            return store::ProcessingResult::Pending;
        }
        // A purchase whose handler failed is not added to the held list; it stays pending on the
        // store's side.
        return Deliver(product) ? store::ProcessingResult::Complete : store::ProcessingResult::Pending;
    } catch (...) {
        const auto error = std::current_exception();
        LogProductError(productId, "purchase processing [" + Message(error) + "]", error);
        return store::ProcessingResult::Pending;
    }
}

// Grants the product, then reports it. The completion event and OnPurchaseCompleted need a saved
// start time, so a purchase without one is granted silently. Started at second 1000 and delivered
// at 1012, it is reported with a duration of 12.
bool IAPServiceImpl::Deliver(const store::Product& product) {
    const std::string& productId = product.definition.id;
    const auto definition = LookupInventoryProduct(productId);
    const auto startTime = GetPurchaseInitTime(productId);
    if (!HandlePurchaseSuccess(product)) {
        return false;  // the start time stays, so the next delivery still reports its duration
    }
    if (startTime) {
        // A product missing from the list has already been logged by the lookup; it loses only its
        // event, not the grant.
        if (definition) {
            analyticsService_->TrackEvent(
                PurchaseCompleteEvent(ToStoreProduct(product), *definition, Now() - *startTime));
        }
        // Removed after a successful grant, so a later delivery of the same product is not
        // measured from this start.
        ResetPurchaseInitTime(productId);
        Invoke(OnPurchaseCompleted, productId, "OnPurchaseCompleted");
    }
    return true;
}

// Turns whatever the handler throws into false, which callers read as not granted. A handler must
// therefore throw if it could not grant the product; returning normally counts as success.
bool IAPServiceImpl::HandlePurchaseSuccess(const store::Product& product) {
    const std::string& productId = product.definition.id;
    try {
        const auto it = handlers_.find(productId);
        if (it == handlers_.end()) {
            throw std::invalid_argument("IAP [" + productId + "] purchase handler not found");
        }
        // The copy keeps the handler alive through its own call, even if the map's entry goes away
        // meanwhile.
        const auto handler = it->second;
        handler->OnPurchase(productId);
        return true;
    } catch (...) {
        LogProductError(productId, "handling purchase success", std::current_exception());
        if (product.hasReceipt) {
            Log().LogError(kOrigin, "IAP [" + productId + "] purchase processing failure", nullptr);
        }
        return false;
    }
}

// A cancellation is the player's choice, so it gets a warning and no product error. The failure
// event and the PurchaseFailed callback follow in both cases, so the game can close its waiting
// state either way.
void IAPServiceImpl::OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason,
                                      const std::string& message) {
    const std::string& productId = product.definition.id;
    if (reason == store::PurchaseFailureReason::UserCancelled) {
        Log().LogWarning(kOrigin, "IAP [" + productId + "] purchase cancelled");
    } else {
        LogProductError(productId, "purchase failed [" + ReasonName(reason) + "]", nullptr);
    }
    // The attempt is over; a start time left behind would give a later delivery a duration counted
    // from this failure.
    ResetPurchaseInitTime(productId);
    analyticsService_->TrackEvent(
        PurchaseFailedEvent(ToStoreProduct(product), static_cast<PurchaseFailureReason>(reason),
                            message.empty() ? std::nullopt : std::optional(message)));
    Invoke(PurchaseFailed, productId, "PurchaseFailed");
}

// Until the store is ready, the price comes from the product list; afterwards only the store's
// data counts, and a product it does not know gives an empty string. Errors are logged and give an
// empty string too, so a caller can show the result without a try.
std::string IAPServiceImpl::GetPrice(const std::string& productId) const {
    try {
        if (IsReady()) {
            const store::Product* product = LookupStoreProduct(productId);
            if (product == nullptr) {
                return {};
            }
            if (!product->metadata) {
                throw std::runtime_error("product.meta");
            }
            const auto& meta = *product->metadata;
            if (meta.isoCurrencyCode.empty()) {
                throw std::runtime_error("product.meta.isoCurrencyCode");
            }
            std::string code = meta.isoCurrencyCode;
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // For these two currencies the store's own formatted text is used. Others are written
            // as the number followed by the currency code, such as 499 and JPY joined by a space.
            if (code == "eur" || code == "usd") {
                return meta.localizedPriceString;
            }
            return engine::FormatOptionalDecimals(meta.localizedPrice, 6) + " " + meta.isoCurrencyCode;
        }
        const auto definition = LookupInventoryProduct(productId);
        return definition ? definition->price : std::string();
    } catch (...) {
        const auto error = std::current_exception();
        LogProductError(productId, "price lookup failure [" + Message(error) + "]", error);
        return {};
    }
}

void IAPServiceImpl::RestorePurchases() {
    if (!IsReady()) {
        Log().LogWarning(kOrigin, "IAP not ready for RestorePurchases");
        return;
    }
    Log().Log(kOrigin, "IAP restoring purchases");
    // The store of this platform keeps receipts of what was bought: grant the lasting ones.
    const auto products = storeController_->products();
    for (const auto& product : products) {
        // Consumables are left out because running their handler again would grant them a second
        // time.
        if (product.hasReceipt && product.definition.type != store::ProductType::Consumable) {
            // Calls the handler without going through Deliver, so no completion event or callback
            // follows. Each restore runs it again, so handlers of lasting products must bear
            // repeated grants. A failure returns false and the loop goes on to the next product.
            HandlePurchaseSuccess(product);
        }
    }
}

// A null error is allowed, for problems that come without an exception.
void IAPServiceImpl::LogProductError(const std::string& productId, const std::string& description,
                                     const std::exception_ptr& error) const {
    Log().LogError(kOrigin, "IAP [" + productId + "] " + description, error);
    analyticsService_->TrackEvent(IAPExceptionEvent(productId, "product error : " + description));
}

// A subscriber's exception ends here. Otherwise a fault in OnPurchaseStarted would stop the
// purchase, and one in OnPurchaseCompleted would make a granted product look failed.
void IAPServiceImpl::Invoke(engine::Event<const std::string&>& event, const std::string& productId,
                            const char* callbackName) {
    if (event.Empty()) {
        return;
    }
    try {
        event.Invoke(productId);
    } catch (...) {
        LogProductError(productId, std::string("callback [") + callbackName + "] invocation",
                        std::current_exception());
    }
}

// Needs a store controller, which GetPrice ensures by asking IsReady first. The result points into
// the controller's list, so it should be used at once and not kept.
const store::Product* IAPServiceImpl::LookupStoreProduct(const std::string& productId) const {
    const auto& products = storeController_->products();
    const auto it = std::find_if(products.begin(), products.end(),
                                 [&](const store::Product& p) { return p.definition.id == productId; });
    if (it != products.end()) {
        return &*it;
    }
    const std::string message = "[" + productId + "] not found [" + std::to_string(products.size()) + "]";
    Log().LogError(kOrigin, "IAP store product [" + productId + "] lookup failure",
                   std::make_exception_ptr(std::runtime_error(message)));
    analyticsService_->TrackEvent(IAPExceptionEvent(productId, "store product lookup failure : " + message));
    return nullptr;
}

std::optional<IapProduct> IAPServiceImpl::LookupInventoryProduct(const std::string& productId) const {
    const auto it = std::find_if(iapProducts_.begin(), iapProducts_.end(),
                                 [&](const IapProduct& p) { return p.key == productId; });
    if (it != iapProducts_.end()) {
        return *it;
    }
    const std::string message = "[" + productId + "] not found [" + std::to_string(iapProducts_.size()) + "]";
    Log().LogError(kOrigin, "IAP inventory product [" + productId + "] lookup failure",
                   std::make_exception_ptr(std::runtime_error(message)));
    analyticsService_->TrackEvent(
        IAPExceptionEvent(productId, "inventory product lookup failure : " + message));
    return std::nullopt;
}

// No value means that no start time is saved or that the saved text is not a whole number. "abc"
// is logged and tracked, then treated as absent, so Deliver still grants the product but reports
// no completion.
std::optional<std::int64_t> IAPServiceImpl::GetPurchaseInitTime(const std::string& productId) const {
    const std::string key = ProductPurchaseKey(productId);
    if (!engine::PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (auto seconds = engine::ParseInt64(text)) {
        // Within the calendar, so that the duration up to now is a plain difference.
        return engine::CheckedStoredDate("Stored", key, *seconds,
                                         {engine::DateTime::UnixEpoch, engine::DateTime::MaxValue})
            .ToUnixSeconds();
    }
    const std::string message = "not a whole number [" + text + "]";
    Log().LogError(kOrigin, "IAP [" + productId + "] purchase init time parsing failure",
                   std::make_exception_ptr(std::invalid_argument(message)));
    analyticsService_->TrackEvent(IAPExceptionEvent(productId, "purchase time parsing failure : " + message));
    return std::nullopt;
}

// Kept in the preferences because the store may answer after a restart. It is saved at once, since
// the app can be closed while the purchase is open, and written as text that GetPurchaseInitTime
// parses back to 64 bits.
void IAPServiceImpl::SetPurchaseInitTime(const std::string& productId) {
    engine::PlayerPrefs::SetString(ProductPurchaseKey(productId), std::to_string(Now()));
    engine::PlayerPrefs::Save();
}

void IAPServiceImpl::ResetPurchaseInitTime(const std::string& productId) {
    engine::PlayerPrefs::DeleteKey(ProductPurchaseKey(productId));
    // Saved at once as well, so that a sudden end of the app does not bring the old start time
    // back.
    engine::PlayerPrefs::Save();
}

// Whole seconds in UTC, so a change of time zone between start and delivery does not alter the
// duration.
std::int64_t IAPServiceImpl::Now() {
    return engine::DateTime::UtcNow().ToUnixSeconds();
}

}  // namespace kit
