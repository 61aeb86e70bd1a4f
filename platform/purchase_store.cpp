/*
 * Simulates an in-app store: it builds a product list, takes one purchase at a time and reports to
 * an IStoreListener. A purchase runs through InitiatePurchase, AnswerSheet, Answer and Deliver,
 * and through Finish once the listener completes or confirms it; the answer comes from a sheet or
 * from a script. Pending and owned purchases are kept in a JSON file, loaded on first need and
 * saved when a purchase is paid or finished, so an unfinished one can return at a later
 * Initialize. Callbacks that need the store hold it weakly, so they do nothing once it is gone.
 */
#include "platform/purchase_store.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/player_prefs.h"
#include "platform/json_lines_log.h"
#include "platform/platform.h"
#include "platform/store_sheet.h"

namespace platform {

using store::BuyerAnswer;
using store::Product;
using store::ProductType;

namespace store {
const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached by a value with no case above, such as a number cast to the enum.
    return "PurchasingUnavailable";
}
}  // namespace store

namespace {
// Feeds the product list of the Initialize record, so a changed string changes what readers of
// that log see.
const char* TypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "consumable";
        case ProductType::NonConsumable:
            return "nonconsumable";
        case ProductType::Subscription:
            return "subscription";
    }
    return "consumable";
}
}  // namespace

PurchaseStore::PurchaseStore() = default;
PurchaseStore::PurchaseStore(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {}

PurchaseStore::~PurchaseStore() {
    // Weak pointers to this store have expired by now, so if closing the sheet fires its callback,
    // the callback finds no store and does nothing.
    if (auto* sheet = sheet_.Get()) {
        sheet->Close();
    }
}

// Loads the state once and then answers from memory, so later edits to the file by others are not
// seen. The empty state is set up before the file is touched, and each early return hands out that
// one. The path is looked up at first use, so constructing the store needs no data folder.
store::StoredState& PurchaseStore::State() {
    if (state_) {
        return *state_;
    }
    if (stateFile_.empty()) {
        stateFile_ = JsonLinesLog::InDataFolder("purchase_store.json");
    }
    state_.emplace();
    std::error_code ec;
    if (stateFile_.empty() || !std::filesystem::exists(stateFile_, ec)) {
        return *state_;
    }
    const auto size = std::filesystem::file_size(stateFile_, ec);
    // Measured before reading, so that an oversized file is not pulled into memory.
    if (ec || size > kMaxStateBytes) {
        engine::Debug::LogError("The store's state file " + stateFile_.string() + " is too large to read");
        return *state_;
    }
    if (const auto text = engine::files::ReadAll(stateFile_)) {
        if (auto parsed = engine::ParseJson<store::StoredState>(*text, "purchase_store")) {
            state_ = std::move(*parsed);
        }
    }
    return *state_;
}

void PurchaseStore::SaveState() {
    // State() has to come first: it is what fills in stateFile_ when the constructor got no path.
    // A path still empty after that keeps the store in memory only.
    const auto& state = State();
    if (!stateFile_.empty()) {
        engine::files::WriteAtomically(stateFile_, engine::WriteJson(state, 2));
    }
}

std::vector<store::PendingTransaction> PurchaseStore::PendingTransactions() const {
    // Even a getter may trigger the first load, hence the cast; a PurchaseStore object must
    // therefore not itself be declared const. The caller gets a copy that later purchases don't
    // change.
    return const_cast<PurchaseStore*>(this)->State().pending;
}

std::vector<std::string> PurchaseStore::OwnedProducts() const {
    return const_cast<PurchaseStore*>(this)->State().owned;
}

void PurchaseStore::ScriptInitFailures(int count, store::InitializationFailureReason reason,
                                       std::optional<std::string> message) {
    // Each Initialize that reaches the listener uses up one failure: with a count of 2, two starts
    // fail and the third goes on to build the products.
    initFailuresLeft_ = count;
    initFailureReason_ = reason;
    initFailureMessage_ = std::move(message);
}

void PurchaseStore::SetPrice(const std::string& productId, store::ProductMetadata metadata) {
    // Initialize copies prices into the products, so a price set afterwards shows only after
    // another Initialize.
    prices_[productId] = std::move(metadata);
}

void PurchaseStore::ScriptBuyerAnswers(std::vector<BuyerAnswer> answers) {
    // Replaces answers still waiting from an earlier script. Once the queue runs dry, purchases
    // are answered with Buy.
    answers_ = std::deque<BuyerAnswer>(answers.begin(), answers.end());
}

void PurchaseStore::InitializeServices(const std::string& environment, ServicesDone done) {
    log_.Record("InitializeServices", {{"environment", environment}});
    // The call is recorded first, so one that throws still leaves its entry. This failure hits the
    // caller directly, while servicesError_ travels through the callback.
    if (servicesThrow_) {
        throw std::runtime_error("the services layer is not available");
    }
    // The error is copied now, and the closure holds no pointer to the store, so it can run after
    // the store is gone.
    Later([error = servicesError_, done = std::move(done)] { done(error); });
}

void PurchaseStore::Initialize(std::weak_ptr<store::IStoreListener> listener,
                               std::vector<store::ProductConfiguration> configuration) {
    engine::Json ids = engine::Json::array();
    for (const auto& p : configuration) {
        ids.push_back({{"id", p.id}, {"type", TypeName(p.type)}});
    }
    log_.Record("Initialize", {{"products", ids}});
    // Stored at once, while the rest waits in Later. The closure reads listener_ when it runs, so
    // a second Initialize made before then also redirects the first one's report.
    listener_ = std::move(listener);
    Later([self = weak_from_this(), configuration = std::move(configuration)] {
        auto me = self.lock();
        if (!me) {
            return;
        }
        auto listener = me->listener_.lock();
        if (!listener) {
            return;
        }
        if (me->initFailuresLeft_ > 0) {
            --me->initFailuresLeft_;
            listener->OnInitializeFailed(me->initFailureReason_, me->initFailureMessage_);
            return;
        }
        // Rebuilding the list invalidates every Product pointer that FindProduct gave out before.
        me->products_.clear();
        for (const auto& p : configuration) {
            if (me->unknown_.contains(p.id)) {
                continue;
            }
            Product product;
            product.definition.id = p.id;
            const auto storeId = p.storeIds.find(GooglePlay);
            // An id "gems" with the Google Play id "gems.v2" gets the store id "gems.v2"; without
            // such an entry it stays "gems". Lookups in this class go by the plain id either way.
            product.definition.storeSpecificId = storeId == p.storeIds.end() ? p.id : storeId->second;
            product.definition.type = p.type;
            product.metadata = me->PriceOf(p.id);
            me->products_.push_back(std::move(product));
        }
        // Covers an empty configuration as well as one whose ids are all in unknown_.
        if (me->products_.empty()) {
            listener->OnInitializeFailed(store::InitializationFailureReason::NoProductsAvailable,
                                         std::nullopt);
            return;
        }
        // Set before OnInitialized, so that the listener may start a purchase from inside that
        // callback. The receipts are refreshed first too, so it sees owned and pending products
        // marked.
        me->initialized_ = true;
        me->RefreshReceipts();
        listener->OnInitialized(*me);
        // Purchases the game has not finished come back at every start.
        const auto pending = me->State().pending;
        // Walks a copy, because Deliver can end in Finish, which erases from the state's own list
        // and would invalidate the loop.
        for (const auto& transaction : pending) {
            me->Deliver(transaction);
        }
    });
}

// The sources are tried in order: ids scripted to have no metadata, prices from SetPrice, the
// catalogue resource, then a fixed default.
std::optional<store::ProductMetadata> PurchaseStore::PriceOf(const std::string& productId) {
    if (noMetadata_.contains(productId)) {
        return std::nullopt;
    }
    if (const auto set = prices_.find(productId); set != prices_.end()) {
        return set->second;
    }
    if (!catalog_) {
        // Filled before loading, so that a missing or unreadable catalogue counts as an empty one
        // and is not loaded again for each product.
        catalog_.emplace();
        const auto text = engine::Resources::LoadText("StandInStoreCatalog");
        if (text && text->size() <= kMaxCatalogBytes) {
            if (auto parsed =
                    engine::ParseJson<std::map<std::string, store::CatalogEntry>>(*text, "store catalogue")) {
                catalog_ = std::move(*parsed);
            }
        } else if (text) {
            engine::Debug::LogError("The store catalogue is too large to read");
        }
    }
    // An entry with an amount of 0 or less is passed over, so its product gets the $0.99 default
    // and its own id as title.
    if (const auto entry = catalog_->find(productId); entry != catalog_->end() && entry->second.amount > 0) {
        const auto& listed = entry->second;
        return store::ProductMetadata{listed.price, listed.amount, listed.currency,
                                      listed.title.empty() ? productId : listed.title};
    }
    return store::ProductMetadata{"$0.99", 0.99, "USD", productId};
}

Product* PurchaseStore::FindProduct(const std::string& productId) {
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&](const Product& p) { return p.definition.id == productId; });
    return it == products_.end() ? nullptr : &*it;
}

// A product has a receipt while it is owned or has a pending transaction, but a transaction id
// only while one is pending. A finished consumable thus loses both, and a finished non-consumable
// keeps the receipt with an empty id. With several pending for one product, the first in the list
// gives the id.
void PurchaseStore::RefreshReceipts() {
    auto& state = State();
    for (auto& product : products_) {
        const auto pending = std::find_if(state.pending.begin(), state.pending.end(), [&](const auto& t) {
            return t.productId == product.definition.id;
        });
        const bool owned =
            std::find(state.owned.begin(), state.owned.end(), product.definition.id) != state.owned.end();
        product.hasReceipt = owned || pending != state.pending.end();
        product.transactionId = pending != state.pending.end() ? pending->transactionId : std::string();
    }
}

void PurchaseStore::InitiatePurchase(const std::string& productId) {
    log_.Record("InitiatePurchase", {{"productId", productId}});
    // Refusals go through Later, so the listener is not called from inside InitiatePurchase. The
    // product is captured by value because products_ may be rebuilt before the closure runs; an id
    // the store doesn't sell gets a bare product holding just that id.
    auto failLater = [this](const std::string& id, store::PurchaseFailureReason reason, std::string message) {
        Product product;
        if (const Product* found = FindProduct(id)) {
            product = *found;
        } else {
            product.definition.id = id;
        }
        Later([self = weak_from_this(), product, reason, message] {
            auto me = self.lock();
            if (auto listener = me ? me->listener_.lock() : nullptr) {
                listener->OnPurchaseFailed(product, reason, message);
            }
        });
    };
    const Product* product = FindProduct(productId);
    // Checked before the product itself, since the list is empty until the store starts and each
    // id would otherwise be reported as not sold.
    if (!initialized_) {
        failLater(productId, store::PurchaseFailureReason::PurchasingUnavailable, "The store is not started");
        return;
    }
    if (product == nullptr) {
        failLater(productId, store::PurchaseFailureReason::ProductUnavailable, "The store does not sell it");
        return;
    }
    // Set from here until AnswerSheet runs, also when the answer is scripted, so a second purchase
    // in between is refused in both modes.
    if (sheetProduct_) {
        failLater(productId, store::PurchaseFailureReason::ExistingPurchasePending,
                  "Another purchase is open");
        return;
    }
    auto& owned = State().owned;
    // Consumables skip this check, as they may be bought again and Finish does not add them to the
    // owned list.
    if (product->definition.type != ProductType::Consumable &&
        std::find(owned.begin(), owned.end(), productId) != owned.end()) {
        failLater(productId, store::PurchaseFailureReason::DuplicateTransaction, "Already owned");
        return;
    }
    sheetProduct_ = productId;
    auto* engine = engine::Engine::TryCurrent();
    // A sheet needs a running engine to show it; without one the purchase falls through to the
    // scripted answer even in interactive mode. Here nothing is queued: the purchase stays open
    // until the sheet's callback comes.
    if (platform::Interactive() && engine != nullptr) {
        const auto& listing = product->metadata;
        sheet_ = &StoreSheet::Show(*engine, listing ? listing->localizedTitle : productId,
                                   listing ? listing->localizedPriceString : "",
                                   [self = weak_from_this()](bool buy) {
                                       if (auto me = self.lock()) {
                                           me->AnswerSheet(buy ? BuyerAnswer::Buy : BuyerAnswer::Cancel);
                                       }
                                   });
        return;
    }
    BuyerAnswer answer = BuyerAnswer::Buy;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // Queued, so that a scripted buyer, like one at the sheet, answers after InitiatePurchase has
    // returned.
    Later([self = weak_from_this(), answer] {
        if (auto me = self.lock()) {
            me->AnswerSheet(answer);
        }
    });
}

void PurchaseStore::AnswerSheet(BuyerAnswer answer) {
    if (!sheetProduct_) {
        return;
    }
    // The open purchase is cleared before the sheet closes and the listener hears of it. A
    // repeated answer then stops at the check above, and the listener may start the next purchase
    // from its callback.
    const std::string productId = *std::exchange(sheetProduct_, std::nullopt);
    if (auto* sheet = sheet_.Get()) {
        sheet->Close();
    }
    sheet_ = nullptr;
    Answer(productId, answer);
}

void PurchaseStore::Answer(const std::string& productId, BuyerAnswer answer) {
    // Indexed by the numeric value of BuyerAnswer, so the names must keep the order of the enum,
    // and a new answer needs a name here.
    static constexpr const char* kNames[] = {"buy", "cancel", "decline", "killed before delivery"};
    log_.Record("Answered", {{"productId", productId}, {"answer", kNames[static_cast<int>(answer)]}});
    auto listener = listener_.lock();
    Product* product = FindProduct(productId);
    if (!listener || product == nullptr) {
        return;
    }
    if (answer == BuyerAnswer::Cancel || answer == BuyerAnswer::Decline) {
        const bool cancelled = answer == BuyerAnswer::Cancel;
        listener->OnPurchaseFailed(*product,
                                   cancelled ? store::PurchaseFailureReason::UserCancelled
                                             : store::PurchaseFailureReason::PaymentDeclined,
                                   cancelled ? "The buyer cancelled" : "The payment was declined");
        return;
    }
    auto& state = State();
    const store::PendingTransaction transaction{"GPA.stand-in-" + std::to_string(state.nextTransaction++),
                                                productId};
    state.pending.push_back(transaction);
    // Saved before delivery, so that a paid purchase is on disk if the game stops inside
    // ProcessPurchase.
    SaveState();
    RefreshReceipts();
    if (answer == BuyerAnswer::KillBeforeDelivery) {
        // The transaction stays in the saved pending list, but Deliver passes over it while its id
        // is withheld. The withheld ids are not part of what SaveState writes.
        withheld_.insert(transaction.transactionId);
        return;
    }
    Deliver(transaction);
}

void PurchaseStore::Deliver(const store::PendingTransaction& transaction) {
    auto listener = listener_.lock();
    Product* found = FindProduct(transaction.productId);
    if (!listener || found == nullptr || withheld_.contains(transaction.transactionId)) {
        return;
    }
    // A copy carries this transaction's own id, where the listed product may show another pending
    // one. It also stays unchanged if the listener confirms the purchase from inside
    // ProcessPurchase and the receipts are refreshed.
    Product product = *found;
    product.transactionId = transaction.transactionId;
    product.hasReceipt = true;
    const auto result = listener->ProcessPurchase(product);
    const bool complete = result == store::ProcessingResult::Complete;
    log_.Record("Delivered", {{"productId", transaction.productId},
                              {"transactionId", transaction.transactionId},
                              {"result", complete ? "complete" : "pending"}});
    // Any other result leaves the transaction pending until ConfirmPendingPurchase, and a later
    // Initialize delivers it again.
    if (complete) {
        Finish(transaction.transactionId);
    }
}

void PurchaseStore::ConfirmPendingPurchase(const Product& product) {
    log_.Record("ConfirmPendingPurchase",
                {{"productId", product.definition.id}, {"transactionId", product.transactionId}});
    // Matched by transaction id, so the caller must pass a product that still carries the id it
    // was delivered with.
    Finish(product.transactionId);
}

void PurchaseStore::Finish(const std::string& transactionId) {
    auto& state = State();
    const auto it = std::find_if(state.pending.begin(), state.pending.end(),
                                 [&](const auto& t) { return t.transactionId == transactionId; });
    // An unknown or already finished id changes nothing, so confirming twice, or confirming and
    // then returning Complete, does no harm.
    if (it == state.pending.end()) {
        return;
    }
    // Copied out because the erase below destroys the entry it belongs to.
    const std::string productId = it->productId;
    state.pending.erase(it);
    const Product* product = FindProduct(productId);
    // Ownership begins here and not at payment, and the search keeps a product from being listed
    // twice.
    if (product != nullptr && product->definition.type != ProductType::Consumable &&
        std::find(state.owned.begin(), state.owned.end(), productId) == state.owned.end()) {
        state.owned.push_back(productId);
    }
    SaveState();
    RefreshReceipts();
}

}  // namespace platform
