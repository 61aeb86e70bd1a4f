/*
 * Drives IAPServiceImpl against the scripted purchase store, from initialization through purchase,
 * delivery, failure and restore. A test scripts the store, builds the service with Make or
 * MakeReady, steps the runner and then compares the journal, the analytics events, the log lines
 * and the calls the store received. NewProcess stands for a restart: pending transactions and
 * saved start times carry over, while the service, events and log start afresh. The last test uses
 * the store that the kit itself builds instead of the fixture's.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "service_kit/store/store_fixture.h"
#include "support/engine_fixture.h"

namespace {

using platform::store::BuyerAnswer;
using platform::store::InitializationFailureReason;
using store_test::StoreTest;

// Gives a time in the text form in which the service stores a purchase's start, for comparison
// with Key().
std::string UnixSeconds(const engine::DateTime& time) {
    return std::to_string(time.ToUnixSeconds());
}

TEST_F(StoreTest, AFailingStoreIsRetriedAfter30And60sAndThenGivenUp) {
    store().ScriptInitFailures(3, InitializationFailureReason::PurchasingUnavailable, "no network");
    auto& service = Make();
    // Counts the calls that reached the store, so a retry the service merely announced would not
    // pass.
    const auto attempts = [this] { return store().CallsNamed("Initialize").size(); };
    // The first failure must be in before any waiting is measured, because the 30 s delay runs
    // from it.
    ASSERT_TRUE(runner().RunUntil([&] { return Events<kit::IAPInitializedEvent>().size() == 1; }, 20));
    EXPECT_TRUE(Has("error [IAPService] IAP initialize failed : PurchasingUnavailable [no network]"));
    EXPECT_TRUE(Has("key IAP=Failed ["));
    for (const double delay : {30.0, 60.0}) {
        const auto before = attempts();
        // Stops 0.2 s short of the delay, then crosses it by 0.2 s: for 30 s the checks fall at
        // about 29.8 and 30.2. The three frames afterwards let the new attempt fail, so that the
        // next delay has begun before the loop measures it.
        runner().Advance(delay - 0.2);
        EXPECT_EQ(attempts(), before) << "not before " << delay << " s";
        runner().Advance(0.4);
        EXPECT_EQ(attempts(), before + 1) << "after " << delay << " s";
        runner().StepFrames(3);
    }
    // The limit is expected in the log by 90.5 s after the third failure. The further 300 s show
    // that no fourth attempt comes later.
    runner().Advance(90.5);
    EXPECT_TRUE(Has("error [IAPService] IAP init attempts limit reached"));
    EXPECT_EQ(attempts(), 3u);
    runner().Advance(300);
    EXPECT_EQ(attempts(), 3u) << "the retries stay bounded";
    std::vector<int> reported;
    for (const auto* e : Events<kit::IAPInitializedEvent>()) {
        EXPECT_FALSE(e->Success);
        // The count is that of the configured list, three entries from Products(), even though the
        // store never started.
        EXPECT_EQ(e->ProductsCount, 3);
        reported.push_back(e->Attempt);
    }
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(service.IsReady());
}

TEST_F(StoreTest, AStoreThatStartsOnItsThirdAttemptIsReady) {
    store().ScriptInitFailures(2, InitializationFailureReason::NoProductsAvailable);
    auto& service = Make();
    // Two failures cost 30 + 60 = 90 s of waiting, which leaves 5 s for the attempts themselves.
    runner().Advance(95);
    ASSERT_TRUE(service.IsReady());
    // The last event is the successful one; the two failed attempts reported theirs before it.
    const auto* last = Events<kit::IAPInitializedEvent>().back();
    EXPECT_TRUE(last->Success);
    EXPECT_EQ(last->Attempt, 3);
    EXPECT_TRUE(Has("log [IAPService] IAP initialized [3]"));
    EXPECT_TRUE(Has("key IAP=Initialized ["));
    EXPECT_EQ(store().CallsNamed("InitializeServices")[0]["environment"], "production");
}

TEST_F(StoreTest, AnEmptyProductListStartsNothing) {
    auto& service = Make({});
    runner().StepFrames(5);
    EXPECT_TRUE(Has("warning [IAPService] IAP products list is empty : nothing to initialize"));
    EXPECT_EQ(service.InitAttempts(), 0);
    EXPECT_FALSE(service.IsReady());
    EXPECT_TRUE(store().Calls().empty());
    // Restoring too early only logs a warning, whereas Purchase throws when the store is not
    // ready.
    service.RestorePurchases();
    EXPECT_TRUE(Has("warning [IAPService] IAP not ready for RestorePurchases"));
}

TEST_F(StoreTest, ProductTypesAreReadInAnyCaseAndAnUnknownOneEndsTheStartWithoutThrowing) {
    MakeReady();
    // The entries keep the order of Products(): index 1 is NoAds, configured as "NonConsumable",
    // and index 2 is Pass. The store receives the type in lower case, while the log line shows it
    // as NonConsumable.
    const auto configured = store().CallsNamed("Initialize")[0]["products"];
    EXPECT_EQ(configured[1]["type"], "nonconsumable");
    EXPECT_EQ(configured[2]["type"], "subscription");
    EXPECT_TRUE(Has("log [IAPService] IAP Product (NoAds NonConsumable no_ads adj-noads $2.99)"));

    NewProcess();
    auto products = Products();
    products[1].type = "lifetime";
    // The bad type must not escape from construction; it shows up as a logged error and an
    // exception event. The 100 s that follow outlast the 30 and 60 s retry delays, so a retry
    // would be seen in the store's calls.
    ASSERT_NO_THROW(Make(products));
    runner().Advance(100);
    EXPECT_TRUE(Has("error [IAPService] IAP initialization failure"));
    // ExceptionMessages puts the event's ProductId first, and for a failure of the whole start
    // that field holds "IAPService" instead of a product.
    EXPECT_EQ(ExceptionMessages(),
              std::vector<std::string>{
                  "IAPService: unrecoverable init failure IAP unsupported product type [lifetime]"});
    EXPECT_TRUE(store().Calls().empty()) << "no retry follows";
}

// The services layer comes up before the store's Initialize, so its error ends the start there.
// Unlike a failed Initialize it is not repeated: after 100 s there is still one InitializeServices
// call and no Initialize.
TEST_F(StoreTest, AServicesLayerErrorIsUnrecoverable) {
    store().ScriptServicesError("offline");
    auto& service = Make();
    runner().Advance(100);
    EXPECT_FALSE(service.IsReady());
    EXPECT_EQ(ExceptionMessages(),
              std::vector<std::string>{"IAPService: unrecoverable init failure offline"});
    EXPECT_EQ(store().CallsNamed("InitializeServices").size(), 1u);
    EXPECT_TRUE(store().CallsNamed("Initialize").empty());
}

TEST_F(StoreTest, RegistrationIsCheckedAgainstTheProductList) {
    // Make is enough here: handlers can be registered before the store is ready, and the list
    // check needs only the configured products.
    auto& service = Make();
    try {
        service.Register("Gems", Handler("gems"));
        FAIL() << "an unlisted product must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "IAP [Gems] product not found. Please validate config [iapProducts] section");
    }
    // The two refusals differ: an unlisted product throws to the caller, but a second handler is
    // only reported and dropped. The test keeps its own pointer to the first handler to read its
    // grants later.
    auto first = Handler("first");
    service.Register("Coins1", first);
    service.Register("Coins1", Handler("second"));
    EXPECT_EQ(ExceptionMessages(),
              (std::vector<std::string>{"Gems: [iapProducts] mismatch",
                                        "Coins1: product error : purchase handler already registered"}));
    EXPECT_TRUE(Has("error [IAPService] IAP [Coins1] purchase handler already registered"));

    ASSERT_TRUE(runner().RunUntil([&] { return service.IsReady(); }, 20));
    service.Purchase("Coins1");
    runner().StepFrames(3);
    EXPECT_EQ(first->grants, 1) << "the first handler stays";
}

TEST_F(StoreTest, APurchaseRunsFromItsStartToItsGrantWithItsAnalyticsAndStartTime) {
    auto& service = MakeReady();
    service.Register("Coins1", Handler("coins"));
    const auto start = clock_->UtcNow();
    service.Purchase("Coins1");
    // No frame has been stepped yet, so the start time is written inside Purchase itself. That is
    // what lets a later process work out the duration if this one is killed.
    EXPECT_EQ(Key("Coins1"), UnixSeconds(start)) << "the start is stored at once";
    EXPECT_EQ(journal_, std::vector<std::string>{"started:Coins1"});
    ASSERT_EQ(Events<kit::PurchaseInitiatedEvent>().size(), 1u);

    // The UTC clock is a fixed one, so the duration of 42 comes from this step alone and the
    // frames run below add nothing to it.
    clock_->Advance(engine::TimeSpan::FromSeconds(42));
    runner().StepFrames(3);
    EXPECT_EQ(journal_, (std::vector<std::string>{"started:Coins1", "coins:Coins1", "completed:Coins1"}));
    ASSERT_EQ(Events<kit::PurchaseCompleteEvent>().size(), 1u);
    const auto* complete = Events<kit::PurchaseCompleteEvent>()[0];
    EXPECT_EQ(complete->Duration, 42);
    EXPECT_EQ(complete->Product.id, "Coins1");
    EXPECT_EQ(complete->Product.isoCurrencyCode, "USD");
    EXPECT_FALSE(complete->Product.transactionId.empty());
    EXPECT_EQ(complete->ProductDefinition.adjustToken, "adj-coins");
    // Completion removes the stored start; a key left behind would belong to a purchase already
    // finished.
    EXPECT_FALSE(HasKey("Coins1"));
    EXPECT_TRUE(store().PendingTransactions().empty()) << "confirmed to the store";
    const auto sent = platform::Current().firebaseAnalytics->EventsNamed("purchase_complete");
    ASSERT_EQ(sent.size(), 1u);
    bool hasDuration = false;
    // Each parameter is a name and value pair. The scan looks for duration = 42 at whatever
    // position it was sent.
    for (const auto& parameter : sent[0]["parameters"]) {
        hasDuration |= parameter[0] == "duration" && parameter[1] == 42;
    }
    EXPECT_TRUE(hasDuration) << sent[0].dump();
    EXPECT_FALSE(platform::Current().firebaseAnalytics->EventsNamed("purchase_initiated").empty());
}

TEST_F(StoreTest, APurchaseKilledBeforeDeliveryIsGrantedAtTheNextStart) {
    {
        BuyNoAdsKilledBeforeDelivery();
        EXPECT_EQ(journal_, std::vector<std::string>{"started:NoAds"});
        ASSERT_EQ(store().PendingTransactions().size(), 1u);
    }
    // The clock has not moved since the purchase, so this is also its start time. It has to be
    // read before the ten minutes are added.
    const auto start = clock_->UtcNow();
    NewProcess();
    // The journal belongs to the fixture and outlives NewProcess, so the earlier "started:NoAds"
    // would otherwise still stand in it.
    journal_.clear();
    clock_->Advance(engine::TimeSpan::FromMinutes(10));
    auto& service = MakeReady();
    runner().StepFrames(3);
    EXPECT_TRUE(journal_.empty()) << "held until its handler comes";
    EXPECT_TRUE(Has("log [IAPService] IAP [NoAds] purchase waits for its handler"));
    ASSERT_EQ(store().PendingTransactions().size(), 1u);
    EXPECT_EQ(Key("NoAds"), UnixSeconds(start));

    // Registering hands over the held purchase within the call: the grant and the completion are
    // in the journal without another frame. There is no "started" entry, as that was written in
    // the first run.
    service.Register("NoAds", Handler("noads"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"noads:NoAds", "completed:NoAds"}));
    ASSERT_EQ(Events<kit::PurchaseCompleteEvent>().size(), 1u);
    // 10 minutes x 60 = 600 s, counted from the start time saved by the first process.
    EXPECT_EQ(Events<kit::PurchaseCompleteEvent>()[0]->Duration, 600) << "the duration spans both runs";
    EXPECT_TRUE(store().PendingTransactions().empty());
    EXPECT_EQ(store().OwnedProducts(), std::vector<std::string>{"NoAds"});
    EXPECT_FALSE(HasKey("NoAds"));
}

// A start time left damaged in the store still gives a duration, counted from the earliest time a
// store may hold, not an overflow.
TEST_F(StoreTest, ADamagedStartTimeIsReadWithinTheCalendar) {
    {
        BuyNoAdsKilledBeforeDelivery();
        // This is the smallest signed 64-bit value; taking it from the present time would
        // overflow.
        engine::PlayerPrefs::SetString(kit::IAPServiceImpl::ProductPurchaseKey("NoAds"),
                                       "-9223372036854775808");
        engine::PlayerPrefs::Save();
    }
    NewProcess();
    auto& service = MakeReady();
    service.Register("NoAds", Handler("noads"));
    ASSERT_EQ(Events<kit::PurchaseCompleteEvent>().size(), 1u);
    // The damaged start counts as Unix time 0, so the duration equals the present time itself:
    // with the clock at 1740823200, it is 1740823200 - 0. The purchase is still granted and the
    // product owned.
    EXPECT_EQ(Events<kit::PurchaseCompleteEvent>()[0]->Duration, clock_->UtcNow().ToUnixSeconds());
    EXPECT_EQ(store().OwnedProducts(), std::vector<std::string>{"NoAds"});
}

TEST_F(StoreTest, AGrantThatFailsStaysWithTheStoreUntilTheNextStart) {
    {
        auto& service = MakeReady();
        auto handler = Handler("coins");
        handler->fails = true;
        service.Register("Coins1", handler);
        service.Purchase("Coins1");
        runner().StepFrames(3);
        // The handler writes its entry before it throws, so "coins:Coins1" marks an attempted
        // grant. The missing "completed" shows that it did not count, and there is no "failed"
        // entry either, since the payment stands.
        EXPECT_EQ(journal_, (std::vector<std::string>{"started:Coins1", "coins:Coins1"}));
        EXPECT_TRUE(Has("error [IAPService] IAP [Coins1] handling purchase success"));
        EXPECT_TRUE(Has("error [IAPService] IAP [Coins1] purchase processing failure"));
        EXPECT_EQ(store().PendingTransactions().size(), 1u);
        // The start time stays as long as the transaction is pending, so the grant in the next run
        // can still be timed.
        EXPECT_TRUE(HasKey("Coins1"));
        EXPECT_TRUE(Events<kit::PurchaseCompleteEvent>().empty());
    }
    NewProcess();
    journal_.clear();
    auto& service = Make();
    // Registered before the store is ready, so the pending purchase finds its handler as soon as
    // it is delivered. This handler is a new one that does not fail.
    service.Register("Coins1", Handler("coins"));
    ASSERT_TRUE(runner().RunUntil([&] { return service.IsReady(); }, 20));
    runner().StepFrames(2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"coins:Coins1", "completed:Coins1"}));
    EXPECT_TRUE(store().PendingTransactions().empty());
}

TEST_F(StoreTest, ADeliveryWithoutItsHandlerIsReportedAndKeptPending) {
    auto& service = MakeReady();
    service.Register("Coins1", Handler("coins"));
    store().ScriptBuyerAnswers({BuyerAnswer::Buy});
    // Only Coins1 has a handler. The store takes the payment for NoAds all the same, so the
    // delivery must be neither confirmed nor lost.
    service.Purchase("NoAds");
    runner().StepFrames(3);
    EXPECT_EQ(ExceptionMessages(),
              std::vector<std::string>{"NoAds: product error : handling purchase success"});
    EXPECT_EQ(store().PendingTransactions().size(), 1u);
    EXPECT_EQ(journal_, std::vector<std::string>{"started:NoAds"});

    service.Register("NoAds", Handler("noads"));  // a handler coming later still gets it
    EXPECT_EQ(journal_, (std::vector<std::string>{"started:NoAds", "noads:NoAds", "completed:NoAds"}));
    EXPECT_TRUE(store().PendingTransactions().empty());
}

// One way for the buyer not to buy, with what the game, the log and the analytics should then
// show. The name labels the case in the test's output.
struct FailureCase {
    std::string name;
    BuyerAnswer answer;
    kit::PurchaseFailureReason reason;
    std::string line;
    // Messages as ExceptionMessages() joins them; empty where the failure is no error, as with a
    // cancelled purchase.
    std::vector<std::string> exceptions;
};

class PurchaseFailureTest : public StoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PurchaseFailureTest, AFailedPurchaseForgetsItsStartAndTellsTheGame) {
    const auto& c = GetParam();
    auto& service = MakeReady();
    service.Register("Coins1", Handler("coins"));
    store().ScriptBuyerAnswers({c.answer});
    service.Purchase("Coins1");
    runner().StepFrames(3);
    // The handler is registered yet has no entry here: a failed purchase must not reach the grant.
    EXPECT_EQ(journal_, (std::vector<std::string>{"started:Coins1", "failed:Coins1"}));
    EXPECT_FALSE(HasKey("Coins1"));
    ASSERT_EQ(Events<kit::PurchaseFailedEvent>().size(), 1u);
    EXPECT_EQ(Events<kit::PurchaseFailedEvent>()[0]->FailureReason, c.reason);
    EXPECT_TRUE(Events<kit::PurchaseFailedEvent>()[0]->Message.has_value());
    EXPECT_TRUE(Has(c.line)) << c.line;
    EXPECT_EQ(ExceptionMessages(), c.exceptions);
}

// A cancellation is the buyer's choice, so it is logged as a warning and raises no exception
// event. A declined payment is logged as an error, and its reason is repeated in the event.
INSTANTIATE_TEST_SUITE_P(
    Answers, PurchaseFailureTest,
    ::testing::Values(FailureCase{"Cancelled",
                                  BuyerAnswer::Cancel,
                                  kit::PurchaseFailureReason::UserCancelled,
                                  "warning [IAPService] IAP [Coins1] purchase cancelled",
                                  {}},
                      FailureCase{"Declined",
                                  BuyerAnswer::Decline,
                                  kit::PurchaseFailureReason::PaymentDeclined,
                                  "error [IAPService] IAP [Coins1] purchase failed [PaymentDeclined]",
                                  {"Coins1: product error : purchase failed [PaymentDeclined]"}}),
    test::CaseName{});

TEST_F(StoreTest, PurchasingBeforeTheStoreIsReadyIsRefusedToTheCaller) {
    auto& service = Make();
    try {
        service.Purchase("Coins1");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "IAP not ready for [Coins1] purchase");
    }
    // The refusal has to come before the start time is stored, or a purchase that never began
    // would leave a key behind.
    EXPECT_FALSE(HasKey("Coins1"));
}

TEST_F(StoreTest, ASubscriberThatThrowsDoesNotStopThePurchase) {
    auto& service = MakeReady();
    service.Register("Coins1", Handler("coins"));
    // Added after the fixture's own listener. Its exception is caught and reported under the
    // callback's name, and the purchase goes on to completion.
    service.OnPurchaseStarted.Add([](const std::string&) { throw std::runtime_error("listener broke"); });
    service.Purchase("Coins1");
    runner().StepFrames(3);
    EXPECT_EQ(ExceptionMessages(),
              std::vector<std::string>{"Coins1: product error : callback [OnPurchaseStarted] invocation"});
    EXPECT_EQ(journal_.back(), "completed:Coins1");
}

// A price as the store gives it, in text, number and currency code, and the text the game should
// show for it.
struct PriceCase {
    std::string name;
    std::string priceText;
    double price;
    std::string currency;
    std::string shown;
};

class PriceTest : public StoreTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTest, ThePriceTextFollowsTheCurrency) {
    const auto& c = GetParam();
    // Scripted before the service starts, so the price is in place when the store is initialized.
    store().SetPrice("Coins1", {c.priceText, c.price, c.currency, "Coins"});
    auto& service = MakeReady();
    EXPECT_EQ(service.GetPrice("Coins1"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Currencies, PriceTest,
                         ::testing::Values(PriceCase{"Euro", "1,99 €", 1.99, "EUR", "1,99 €"},
                                           PriceCase{"DollarInLowerCase", "$0.99", 0.99, "usd", "$0.99"},
                                           PriceCase{"Zloty", "4,50 zł", 4.5, "PLN", "4.5 PLN"},
                                           PriceCase{"Yen", "¥160", 160, "JPY", "160 JPY"},
                                           PriceCase{"Dinar", "0.350 KWD", 0.35, "KWD", "0.35 KWD"},
                                           PriceCase{"Rupee", "₹89.99", 89.99, "INR", "89.99 INR"}),
                         test::CaseName{});

TEST_F(StoreTest, PricesFallBackAndFailQuietly) {
    auto& early = Make();
    EXPECT_EQ(early.GetPrice("NoAds"), "$2.99") << "the remote price until the store is ready";
    EXPECT_EQ(early.GetPrice("Gems"), "");

    // The restart also replaces the recorded analytics, so the messages compared below come from
    // the second service alone.
    NewProcess();
    store().ScriptMissingMetadata("NoAds");
    store().ScriptUnknownProduct("Pass");
    store().SetPrice("Coins1", {"9.99", 9.99, "", "Coins"});
    auto& service = MakeReady();
    EXPECT_EQ(service.GetPrice("NoAds"), "");
    EXPECT_EQ(service.GetPrice("Pass"), "");
    EXPECT_EQ(service.GetPrice("Coins1"), "");
    // A failed lookup does not throw; it leaves an exception event naming what was lacking: the
    // metadata for NoAds, the product itself for Pass and the currency code for Coins1.
    EXPECT_EQ(ExceptionMessages(),
              (std::vector<std::string>{
                  "NoAds: product error : price lookup failure [product.meta]",
                  "Pass: store product lookup failure : [Pass] not found [2]",
                  "Coins1: product error : price lookup failure [product.meta.isoCurrencyCode]"}));
}

TEST_F(StoreTest, RestoreGrantsOnlyTheLastingProductsWithAReceipt) {
    {
        auto& service = MakeReady();
        service.Register("NoAds", Handler("noads"));
        service.Register("Coins1", Handler("coins"));
        service.Purchase("NoAds");
        runner().StepFrames(3);
        // NoAds has been delivered by now and is owned. The coins are paid for but not delivered,
        // so both products reach the next process with a receipt.
        store().ScriptBuyerAnswers({BuyerAnswer::KillBeforeDelivery});
        service.Purchase("Coins1");
        runner().StepFrames(3);
    }
    NewProcess();
    journal_.clear();
    auto& service = MakeReady();
    auto coins = Handler("coins");
    coins->fails = true;  // keeps the coins' receipt with the store
    service.Register("Coins1", coins);
    auto noAds = Handler("noads");
    service.Register("NoAds", noAds);
    // Registering the coins' handler has already tried their pending delivery and written an
    // entry. Clearing again leaves only what the restore itself does.
    journal_.clear();
    service.RestorePurchases();
    EXPECT_TRUE(Has("log [IAPService] IAP restoring purchases"));
    EXPECT_EQ(journal_, std::vector<std::string>{"noads:NoAds"})
        << "restore only grants, and not the consumable";
    // The handler counts a grant before it throws, so this 1 is the failed delivery made on
    // registration. A restore that included consumables would make it 2.
    EXPECT_EQ(coins->grants, 1) << "the consumable only got its own delivery";
}

// Works on the kit's own store and analytics, without the service and recorder that StoreTest
// builds.
class KitStoreTest : public test::KitTest {};

TEST_F(KitStoreTest, TheKitsStoreSellsTheRemoteProductsAndServesItsAnalytics) {
    auto remote = std::make_shared<kit::RemoteGameConfig>();
    remote->iapProducts = {{"Coins1", "consumable", "coins_1", "adj", "$0.99"}};
    // The remote configuration must be set before Boot, so that the kit's store finds its products
    // there.
    kit::QuendoState::Instance().SetRemoteConfig(remote, std::nullopt, "v1");
    ASSERT_TRUE(Boot(400));
    auto& store = kit::ZarnKit::IAP();
    ASSERT_TRUE(runner().RunUntil([&store] { return store.IsReady(); }, 20));
    EXPECT_EQ(store.GetPrice("Coins1"), "$0.99");
    kit::FirebaseEventBuilder::SetFirebaseReady(true);
    auto output = std::make_shared<analytics_test::RecordingOutput>();
    kit::ZarnKit::Logger().AddOutput(output);
    // The store's own start may already have sent this event, so the check below is for one more
    // than before.
    const auto before = platform::Current().firebaseAnalytics->EventsNamed("iap_initialized").size();
    kit::ZarnKit::Analytics().TrackEvent(kit::IAPInitializedEvent(true, 1, 1));
    kit::ZarnKit::Analytics().TrackEvent(kit::IAPExceptionEvent("Coins1", "probe"));
    kit::ZarnKit::Analytics().TrackEvent(kit::PurchaseInitiatedEvent("Coins1"));
    kit::ZarnKit::Analytics().TrackEvent(
        kit::PurchaseFailedEvent({}, kit::PurchaseFailureReason::Unknown, "m"));
    kit::ZarnKit::Analytics().TrackEvent(kit::PurchaseCompleteEvent({}, {}, 1));
    EXPECT_EQ(platform::Current().firebaseAnalytics->EventsNamed("iap_initialized").size(), before + 1);
    for (const char* name : {"iap_exception", "purchase_initiated", "purchase_failed", "purchase_complete"}) {
        EXPECT_FALSE(platform::Current().firebaseAnalytics->EventsNamed(name).empty()) << name;
    }
    // An event without a handler would be logged with this text, so its absence shows that the
    // five events tracked above were all served.
    EXPECT_FALSE(output->Has("No event handler found"));
    // The ready flag is static and would carry over into later tests. The asserts that can leave
    // this test early all stand before it is set.
    kit::FirebaseEventBuilder::ResetForTests();
}

}  // namespace
