/*
 * Gives the store tests a service of their own on a booted kit, with the clock, log and analytics
 * under the test's control. The constructor boots the kit, Make builds a service whose purchase
 * callbacks write to a shared journal, and the handlers write their grants to the same journal, so
 * one list shows the order of both. NewProcess repeats the boot over the same data. The journal
 * and the clock survive it, while the service, recorded events and log output are replaced.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/player_prefs.h"
#include "platform/platform.h"
#include "service_kit/analytics/analytics_fixture.h"
#include "service_kit/analytics/firebase_event_builder.h"
#include "service_kit/analytics/kit_events.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/store/iap_service_impl.h"
#include "support/dispatching_analytics.h"
#include "support/kit_fixture.h"

namespace store_test {

// A grant handler that notes each grant in a journal, and fails while told to.
class JournalHandler final : public kit::IAPService::IPurchaseHandler {
  public:
    JournalHandler(std::vector<std::string>& journal, std::string name)
        : journal_(&journal), name_(std::move(name)) {}
    void OnPurchase(const std::string& productId) override {
        // The entry and the count come before the throw, so a failed grant is recorded like a
        // successful one.
        journal_->push_back(name_ + ":" + productId);
        ++grants;
        if (fails) {
            throw std::runtime_error("grant broke");
        }
    }
    bool fails = false;
    int grants = 0;

  private:
    // Not owned: the journal must outlive the handler.
    std::vector<std::string>* journal_;
    std::string name_;
};

// A booted kit, a fixed UTC clock, and a store service of the test's own over the purchase-store
// stand-in, its analytics recorded and dispatched to the store's handlers.
class StoreTest : public test::KitTest {
  protected:
    // The fixed clock is in force before the kit boots. Booting is a separate void method because
    // gtest's ASSERT macros return from the function and cannot stand in a constructor.
    StoreTest() : scopedClock_(clock_) { BootKit(); }
    ~StoreTest() override { kit::FirebaseEventBuilder::ResetForTests(); }

    void BootKit() {
        ASSERT_TRUE(Boot(400));
        kit::FirebaseEventBuilder::SetFirebaseReady(true);
        // A new recorder for every boot, so Has() finds only lines logged since the last one.
        output_ = std::make_shared<analytics_test::RecordingOutput>();
        kit::ZarnKit::Logger().AddOutput(output_);
    }
    // A new process over the same data folder, with its kit booted.
    void NewProcess() {
        // The service goes first, as it was built on the analytics and the kit's threading that
        // are replaced next.
        service_.reset();
        analytics_ = std::make_shared<test::DispatchingAnalytics>();
        Relaunch();
        BootKit();
    }

    static std::vector<kit::IapProduct> Products() {
        // Tests rely on this order and index into it: 0 is Coins1, 1 is NoAds, 2 is Pass.
        return {{"Coins1", "consumable", "coins_1", "adj-coins", "$0.99"},
                {"NoAds", "NonConsumable", "no_ads", "adj-noads", "$2.99"},
                {"Pass", "subscription", "season_pass", "adj-pass", "$4.99"}};
    }
    kit::IAPServiceImpl& Make(std::vector<kit::IapProduct> products = Products()) {
        // Replaces any earlier service, so references returned before become invalid. The new one
        // is not ready yet; the runner has to be stepped for that.
        service_ = std::make_unique<kit::IAPServiceImpl>(*analytics_, std::move(products),
                                                         &kit::ZarnKit::Threading());
        service_->OnPurchaseStarted.Add(
            [this](const std::string& id) { journal_.push_back("started:" + id); });
        service_->OnPurchaseCompleted.Add(
            [this](const std::string& id) { journal_.push_back("completed:" + id); });
        service_->PurchaseFailed.Add([this](const std::string& id) { journal_.push_back("failed:" + id); });
        return *service_;
    }
    kit::IAPServiceImpl& MakeReady(std::vector<kit::IapProduct> products = Products()) {
        auto& service = Make(std::move(products));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A store not
        // ready within 20 s fails the test, but the service is still returned.
        EXPECT_TRUE(runner().RunUntil([&service] { return service.IsReady(); }, 20));
        return service;
    }
    std::shared_ptr<JournalHandler> Handler(const std::string& name) {
        return std::make_shared<JournalHandler>(journal_, name);
    }
    // The ad-free purchase, its process killed after the store took the payment.
    void BuyNoAdsKilledBeforeDelivery() {
        auto& service = MakeReady();
        service.Register("NoAds", Handler("noads"));
        store().ScriptBuyerAnswers({platform::store::BuyerAnswer::KillBeforeDelivery});
        service.Purchase("NoAds");
        runner().StepFrames(5);
    }

    // Looked up anew on each call, so it follows the current platform after a relaunch.
    platform::PurchaseStore& store() const { return *platform::Current().purchaseStore; }
    template <class T>
    [[nodiscard]] std::vector<const T*> Events() const {
        // Read these pointers before NewProcess, which replaces the recorder they come from.
        return analytics_->Of<T>();
    }
    [[nodiscard]] bool Has(const std::string& part) const { return output_->Has(part); }
    [[nodiscard]] static bool HasKey(const std::string& productId) {
        return engine::PlayerPrefs::HasKey(kit::IAPServiceImpl::ProductPurchaseKey(productId));
    }
    [[nodiscard]] static std::string Key(const std::string& productId) {
        return engine::PlayerPrefs::GetString(kit::IAPServiceImpl::ProductPurchaseKey(productId));
    }
    [[nodiscard]] std::vector<std::string> ExceptionMessages() const {
        std::vector<std::string> messages;
        for (const auto* e : Events<kit::IAPExceptionEvent>()) {
            // Joined in the order sent, for example "Gems: [iapProducts] mismatch".
            messages.push_back(e->ProductId + ": " + e->Message);
        }
        return messages;
    }

    // Must stay declared before scopedClock_, which is constructed from it.
    std::shared_ptr<engine::FixedClock> clock_ = std::make_shared<engine::FixedClock>(
        engine::DateTime(2025, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scopedClock_;
    std::shared_ptr<test::DispatchingAnalytics> analytics_ = std::make_shared<test::DispatchingAnalytics>();
    std::vector<std::string> journal_;
    std::shared_ptr<analytics_test::RecordingOutput> output_;
    // Declared last and so destroyed first, while the analytics it refers to and the journal its
    // callbacks write to still exist.
    std::unique_ptr<kit::IAPServiceImpl> service_;
};

}  // namespace store_test
