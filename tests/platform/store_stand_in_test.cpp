/*
 * Drives the purchase store through whole process lifetimes: a fixture builds an engine and a
 * store on one data folder, and a second Start on that folder plays the part of a relaunch. A
 * listener writes down the store's callbacks in order, and most checks compare that journal. Open
 * must come before Buy, because the listener gets its controller only when initialization
 * completes. Answers come from a script, or from the on-screen sheet once the platform is set
 * interactive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "platform/platform.h"
#include "platform/purchase_store.h"
#include "support/engine_fixture.h"
#include "support/host_test_support.h"

namespace {

using platform::store::BuyerAnswer;
using platform::store::ProcessingResult;
using platform::store::Product;

// Notes what the store tells it, and answers deliveries as told.
class Listener final : public platform::store::IStoreListener {
  public:
    // Keeps a bare pointer to the controller without owning it. Start puts a new listener in
    // place, so the pointer from the previous process is dropped with the old one.
    void OnInitialized(platform::store::IStoreController& c) override {
        controller = &c;
        journal.push_back("initialized");
    }
    void OnInitializeFailed(platform::store::InitializationFailureReason,
                            const std::optional<std::string>&) override {
        journal.push_back("init failed");
    }
    // The returned value decides the fate of the purchase: Complete finishes it, while Pending
    // leaves it to be delivered again after the next start.
    ProcessingResult ProcessPurchase(const Product& product) override {
        journal.push_back("delivered " + product.definition.id);
        return result;
    }
    void OnPurchaseFailed(const Product& product, platform::store::PurchaseFailureReason reason,
                          const std::string&) override {
        // The reason is written as its enum number, so a journal line reads like "failed NoAds 6".
        journal.push_back("failed " + product.definition.id + " " + std::to_string(static_cast<int>(reason)));
    }
    platform::store::IStoreController* controller = nullptr;
    ProcessingResult result = ProcessingResult::Complete;
    std::vector<std::string> journal;
};

class StoreStandInTest : public ::testing::Test {
  protected:
    StoreStandInTest() { Start(); }
    ~StoreStandInTest() override {
        // The store goes before the engine it ran on, and both go before the platform is shut
        // down.
        store_.reset();
        runner_.reset();
        platform::Shutdown();
    }

    // A process: an engine on the data folder, and a store with a listener.
    void Start() {
        store_.reset();
        runner_.reset();
        platform::Install({});
        engine::EngineOptions options;
        // The same folder is used by each Start, so what the store saved in one process is found
        // by the next.
        options.dataDir = data_.Path();
        options.echoLogToConsole = false;
        runner_ = std::make_unique<engine::HeadlessRunner>(options);
        store_ = std::make_shared<platform::PurchaseStore>();
        // A fresh listener has an empty journal and answers Complete, so a test that wants Pending
        // must set it after Start and before Open.
        listener_ = std::make_shared<Listener>();
    }
    void Open() {
        store_->Initialize(listener_, {{"Coins", platform::store::ProductType::Consumable, {}},
                                       {"NoAds", platform::store::ProductType::NonConsumable, {}}});
        // The store reports initialization during an engine step, not from Initialize.
        runner_->Step();
        ASSERT_NE(listener_->controller, nullptr);
    }
    void Buy(const std::string& id) {
        listener_->controller->InitiatePurchase(id);
        runner_->StepFrames(2);
    }

    // Start leaves this folder alone. It is declared first and therefore destroyed last, after the
    // engine and store that use it.
    host_test::TempDir data_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::shared_ptr<platform::PurchaseStore> store_;
    std::shared_ptr<Listener> listener_;
};

TEST_F(StoreStandInTest, AChargedPurchaseOutlivesTheProcessUntilTheGameFinishesIt) {
    Open();
    // The buyer is charged, but the process ends before delivery, so the journal of this run holds
    // nothing beyond "initialized".
    store_->ScriptBuyerAnswers({BuyerAnswer::KillBeforeDelivery});
    Buy("Coins");
    EXPECT_EQ(listener_->journal, std::vector<std::string>{"initialized"});
    Start();
    // Pending means delivered but not finished. The third process therefore gets "delivered Coins"
    // again, this time with the default Complete, and the processes after it get only
    // "initialized".
    listener_->result = ProcessingResult::Pending;
    Open();
    EXPECT_EQ(listener_->journal, (std::vector<std::string>{"initialized", "delivered Coins"}));
    Start();
    Open();
    EXPECT_EQ(listener_->journal, (std::vector<std::string>{"initialized", "delivered Coins"})) << "again";
    Start();
    Open();
    EXPECT_TRUE(store_->PendingTransactions().empty()) << "finished with the last delivery";
    Start();
    Open();
    EXPECT_EQ(listener_->journal, std::vector<std::string>{"initialized"});
}

TEST_F(StoreStandInTest, ALastingProductKeepsItsReceiptAndCannotBeBoughtTwice) {
    Open();
    Buy("NoAds");
    Start();
    Open();
    const auto& products = listener_->controller->products();
    // Products keep the order of the definitions in Open: Coins is index 0 and NoAds is index 1.
    // Only NoAds was bought.
    EXPECT_TRUE(products[1].hasReceipt);
    EXPECT_FALSE(products[0].hasReceipt);
    Buy("NoAds");
    EXPECT_EQ(listener_->journal.back(), "failed NoAds 6");
}

TEST_F(StoreStandInTest, AtTheWindowTheSheetAsksBuyOrCancel) {
    // Interactive mode has the sheet ask for the answer, where the other purchases in these tests
    // go through without a click.
    platform::SetInteractive(true);
    Open();
    listener_->controller->InitiatePurchase("Coins");
    runner_->Step();
    ASSERT_NE(runner_->engine().Find("Cancel"), nullptr);
    runner_->engine().Find("Cancel")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    runner_->Step();
    EXPECT_EQ(listener_->journal.back(), "failed Coins 4");
    listener_->controller->InitiatePurchase("Coins");
    // The Coins sheet is still waiting, so this request fails at once with reason 1. The Coins
    // purchase is not disturbed, and the click on Buy below still delivers it.
    listener_->controller->InitiatePurchase("NoAds");
    runner_->Step();
    EXPECT_EQ(listener_->journal.back(), "failed NoAds 1") << "one purchase at a time";
    runner_->engine().Find("Buy")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    runner_->Step();
    EXPECT_EQ(listener_->journal.back(), "delivered Coins");
    EXPECT_FALSE(store_->IsSheetOpen());
}

TEST_F(StoreStandInTest, ProductsAreListedWithTheCataloguesTitleAndPrice) {
    // Must be scripted before Initialize, which is when the product list is put together.
    store_->ScriptMissingMetadata("Coins");
    store_->Initialize(listener_, {{"NoAds", platform::store::ProductType::NonConsumable, {}},
                                   {"Coins", platform::store::ProductType::Consumable, {}},
                                   {"Gems", platform::store::ProductType::Consumable, {}}});
    runner_->Step();
    ASSERT_NE(listener_->controller, nullptr);
    // Here the definitions run NoAds, Coins, Gems, so the indexes below differ from those that
    // Open would give.
    const auto& products = listener_->controller->products();
    ASSERT_EQ(products.size(), 3u);
    ASSERT_TRUE(products[0].metadata);
    EXPECT_EQ(products[0].metadata->localizedTitle, "No ads");
    EXPECT_EQ(products[0].metadata->localizedPriceString, "$4.99");
    EXPECT_DOUBLE_EQ(products[0].metadata->localizedPrice, 4.99);
    EXPECT_EQ(products[0].metadata->isoCurrencyCode, "USD");
    EXPECT_FALSE(products[1].metadata) << "scripted to come without a price";
    ASSERT_TRUE(products[2].metadata);
    EXPECT_EQ(products[2].metadata->localizedTitle, "Gems") << "not in the catalogue";
    EXPECT_EQ(products[2].metadata->localizedPriceString, "$0.99");

    platform::SetInteractive(true);
    listener_->controller->InitiatePurchase("NoAds");
    runner_->Step();
    std::vector<std::string> texts;
    // The sheet is searched through its text components, so the test depends on the wording shown
    // and not on the layout.
    for (const auto* text :
         runner_->engine().Find("StandInStoreSheet")->GetComponentsInChildren<engine::ui::Text>()) {
        texts.push_back(text->text());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No ads"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "$4.99"), texts.end());
}

TEST_F(StoreStandInTest, AStateFileTooLargeToBeTheStoresIsNotRead) {
    // One byte over the limit is the smallest size that must be refused. The file is written after
    // the store was built, so it has to be looked at no earlier than Open.
    std::ofstream(data_ / "purchase_store.json")
        << std::string(platform::PurchaseStore::kMaxStateBytes + 1, ' ');
    std::vector<std::string> errors;
    runner_->engine().logMessageReceived.Add(
        [&](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(m);
            }
        });
    // Open still asserts that a controller arrives: an unreadable state file costs the saved
    // state, not the store.
    Open();
    EXPECT_TRUE(store_->PendingTransactions().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("too large"), std::string::npos);
}

}  // namespace
