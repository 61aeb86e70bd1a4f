/*
 * Follows purchases from the game's entry point through a scripted store to the handlers that
 * credit the player. Most tests boot the shipped configuration, sometimes edited, call
 * IAPManager::Initialize to register the handlers, and then Buy, which also steps the frames in
 * which the store answers. A purchase that no handler can grant stays pending with the store and
 * is not recorded as bought, so many checks look at both sides. The last tests cover the toast,
 * the debug store and the crediting of reward bundles.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "game/meta/purchases_fixture.h"
#include "game/shop/debug_iap_service.h"
#include "game/shop/pack_config.h"
#include "game/state/custom_events.h"
#include "game/state/reward_utility.h"
#include "support/engine_fixture.h"

namespace {

using game::BoosterType;
using game::IAPManager;
using game::RewardRemoteConfig;
using purchases_test::PurchasesTest;

// The zero defaults let a row name just what its product gives. Coins are compared as a gain; the
// boosters and the no-ads flag are compared as final values, which relies on a new player having
// none.
struct ProductCase {
    std::string name;
    std::string productId;
    int coins = 0;
    int hammers = 0;
    int shuffles = 0;
    bool noAds = false;
};

class ProductRewardTest : public PurchasesTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductRewardTest, EachProductGrantsItsBundleOnceAndIsRecorded) {
    const auto& c = GetParam();
    BootShipped();
    IAPManager::Initialize();
    // Initialize logs an error for a handler whose product is not in the store's list, so a count
    // of zero means that the list and the handlers agree.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not registered"), 0)
        << "the shipped list names every product";
    const int coins = Data().GetCoins();
    Buy(c.productId);
    EXPECT_EQ(Data().GetCoins() - coins, c.coins);
    EXPECT_EQ(Boosters(BoosterType::Hammer), c.hammers);
    EXPECT_EQ(Boosters(BoosterType::Shuffle), c.shuffles);
    EXPECT_EQ(Data().IsNoAdsPurchased(), c.noAds);
    // An exact match, so the product has to be recorded once and with nothing beside it.
    EXPECT_EQ(Data().PurchasedInApps(), c.productId);
    EXPECT_TRUE(Data().IsPayer());
    // A transaction still pending is one that a later start would deliver, so an empty list is
    // what keeps the bundle from being granted again.
    EXPECT_TRUE(StandIn().PendingTransactions().empty());
    // Holds the lookup against the same row as the credited amounts, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(IAPManager::ResolveReward(c.productId), RewardRemoteConfig(c.coins, c.hammers, c.shuffles));
    EXPECT_EQ(IAPManager::HasNoAds(c.productId), c.noAds);
}

// The values after the id are coins, hammers, shuffles and no-ads: SmallOfferPack0 gives 13000
// coins, 15 hammers and 13 shuffles. The coin tiers do not rise with their numbers: tier 3 gives
// 80000, more than tier 4 with 22000 or tier 5 with 50000.
INSTANTIATE_TEST_SUITE_P(Products, ProductRewardTest,
                         ::testing::Values(ProductCase{"CoinsTier1", "CoinsTier1", 1000},
                                           ProductCase{"CoinsTier2", "CoinsTier2", 10000},
                                           ProductCase{"CoinsTier3", "CoinsTier3", 80000},
                                           ProductCase{"CoinsTier4", "CoinsTier4", 22000},
                                           ProductCase{"CoinsTier5", "CoinsTier5", 50000},
                                           ProductCase{"NoAds", "NoAds", 0, 0, 0, true},
                                           ProductCase{"NoAdsOffer0", "NoAdsOffer0", 3000, 0, 0, true},
                                           ProductCase{"OfferPack0", "OfferPack0", 2000, 2, 2},
                                           ProductCase{"Pack0", "Pack0", 5000, 4, 4},
                                           ProductCase{"SmallOfferPack0", "SmallOfferPack0", 13000, 15, 13},
                                           ProductCase{"MediumOfferPack0", "MediumOfferPack0", 30000, 30, 30},
                                           ProductCase{"BigOfferPack0", "BigOfferPack0", 75000, 70, 60},
                                           ProductCase{"ConversionOffer0", "ConversionOffer0", 12000, 10, 10},
                                           ProductCase{"ConversionOffer1", "ConversionOffer1", 12000, 10, 10},
                                           ProductCase{"FailOffer", "FailOffer", 0, 1, 1},
                                           ProductCase{"ChainOffer1", "ChainOffer1", 2000, 2, 1},
                                           ProductCase{"ChainOffer2", "ChainOffer2", 2000, 1, 2}),
                         test::CaseName{});

TEST_F(PurchasesTest, AGrantCarriesItsProductAsTheSourceOfItsCoinsAndBoosters) {
    BootShipped();
    IAPManager::Initialize();
    Buy("OfferPack0");
    bool coinsFromPack = false;
    for (const auto& call : PublisherCalls()) {
        // Searches every call, since the income event need not be the first one sent. The source
        // is the product id with iap_ in front.
        coinsFromPack |= call.value("name", "") == "soft_income" &&
                         call.value("json", "").find("iap_OfferPack0") != std::string::npos;
    }
    EXPECT_TRUE(coinsFromPack);
    std::vector<std::string> boosters;
    for (const auto* e : analytics_->Of<game::ZarnCustomAnalyticsEventPrepared>()) {
        if (e->EventName == "booster_added") {
            const auto values =
                engine::Json::parse(game::ZarnCustomAnalyticsEventHandler::DictionaryToJson(e->Parameters));
            boosters.push_back(values.value("booster_type", "") + " " + values.value("source", ""));
        }
    }
    // The pack holds two of each booster, yet one event per type is expected, hammers first.
    // Comparing whole vectors pins both the number and the order of the events.
    EXPECT_EQ(boosters, (std::vector<std::string>{"Hammer iap_OfferPack0", "Shuffle iap_OfferPack0"}));
}

TEST_F(PurchasesTest, ABuyingChainBlockIsClaimedOnlyWhenNotTakenYet) {
    BootShipped();
    IAPManager::Initialize();
    auto& chain = Data().GetChainOfferData();
    ASSERT_EQ(chain.ClaimedBlocks(), 0);
    // The purchase does not go through the chain offer's own panel. Its handler takes one block,
    // so the count goes from 0 to 1 and not to the position of the block that was paid for.
    Buy("ChainOffer1");
    EXPECT_EQ(chain.ClaimedBlocks(), 1) << "block 2 is not taken yet, so one more block counts as taken";
    bool claimedEvent = false;
    for (const auto* e : analytics_->Of<game::ZarnCustomAnalyticsEventPrepared>()) {
        claimedEvent |= e->EventName == "chain_claimed";
    }
    EXPECT_TRUE(claimedEvent);
}

TEST_F(PurchasesTest, AChainProductTheVariantLacksComesFromTheFirstVariantWithIt) {
    BootShipped([](kit::RemoteGameConfig&, engine::Json& game) {
        // The first variant sells nothing; only the second has a block with a product,
        // ChainOffer2.
        game["chainOffer"] = engine::Json::parse(R"({"variants": [
            {"blocks": [{"reward": {"coins": 10}}, {"reward": {"coins": 20}}]},
            {"blocks": [{"reward": {"coins": 700, "hammers": 7}, "inAppId": "ChainOffer2"}]}]})");
    });
    IAPManager::Initialize();
    EXPECT_EQ(IAPManager::ResolveReward("ChainOffer2"), RewardRemoteConfig(700, 7, 0));
    Buy("ChainOffer2");
    EXPECT_EQ(Data().GetCoins(), 700);
    // The reward is paid, but counting a block as taken would use up an unrelated block of the
    // current variant.
    EXPECT_EQ(Data().GetChainOfferData().ClaimedBlocks(), 0) << "no block of the current variant is taken";

    // No variant sells this product, so the lookup logs an error and answers with a zero reward.
    // The log is counted before the purchase below, so that it covers this one lookup.
    EXPECT_EQ(IAPManager::ResolveReward("ChainOffer1"), RewardRemoteConfig(0));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Unknown product id for chain offer: ChainOffer1"), 1);
    Buy("ChainOffer1");
    EXPECT_EQ(Data().PurchasedInApps(), "ChainOffer2")
        << "a product without a reward is not recorded as bought";
    EXPECT_EQ(StandIn().PendingTransactions().size(), 1u) << "the store keeps it";
}

TEST_F(PurchasesTest, TheRewardTableSearchesTheFixedProductsFirst) {
    BootShipped([](kit::RemoteGameConfig& kit, engine::Json& game) {
        // Puts Pack0 into the coin shop at 1 coin as a decoy. The lookup must still find the fixed
        // pack of 5000, 4 and 4 first, while Tier9, which only the shop knows, resolves to its
        // 500.
        game["hardShop"] = engine::Json::parse(
            R"({"coins": [{"coins": 1, "productId": "Pack0"}, {"coins": 500, "productId": "Tier9"}]})");
        kit.iapProducts.push_back({"Tier9", "consumable", "tier9", "t9", "$1"});
    });
    EXPECT_EQ(IAPManager::ResolveReward("Pack0"), RewardRemoteConfig(5000, 4, 4));
    EXPECT_EQ(IAPManager::ResolveReward("Tier9"), RewardRemoteConfig(500));
    // NoAds and BattlePass1 are known products without a bundle, so an empty reward is their
    // proper answer. Gems is unknown and gets a zero reward as well; the logged error is what
    // tells it apart.
    EXPECT_EQ(IAPManager::ResolveReward("NoAds"), RewardRemoteConfig::Empty());
    EXPECT_EQ(IAPManager::ResolveReward("BattlePass1"), RewardRemoteConfig::Empty());
    EXPECT_EQ(IAPManager::ResolveReward("ConversionOffer0"), IAPManager::ResolveReward("ConversionOffer1"));
    EXPECT_EQ(IAPManager::ResolveReward("Gems"), RewardRemoteConfig(0));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Unknown product id: Gems"), 1);
    EXPECT_FALSE(IAPManager::HasNoAds("Tier9"));
    EXPECT_FALSE(IAPManager::HasNoAds("BattlePass1"));
    EXPECT_FALSE(IAPManager::HasNoAds("Gems"));
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Unknown product id for noads check: Gems"), 1);
    EXPECT_EQ(game::PackConfigProvider::ObtainSmallOfferPack0().GetReward(),
              RewardRemoteConfig(13000, 15, 13));
}

TEST_F(PurchasesTest, AProductMissingFromTheStoreListIsSkippedAndTheOthersStillRegister) {
    BootShipped([](kit::RemoteGameConfig& kit, engine::Json&) {
        std::erase_if(kit.iapProducts, [](const kit::IapProduct& p) { return p.key == "Pack0"; });
    });
    // One handler that cannot be registered must not end the registration of the others: the error
    // is logged, nothing is thrown, and CoinsTier1 can still be bought.
    ASSERT_NO_THROW(IAPManager::Initialize());
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Purchase handler of [Pack0] not registered"), 1);
    Buy("CoinsTier1");
    EXPECT_EQ(Data().GetCoins(), 1000);
}

TEST_F(PurchasesTest, ASeasonProductMarksTheCurrentSeasonsPassWhateverItsSeason) {
    BootShipped([](kit::RemoteGameConfig& kit, engine::Json& game) {
        // Seasons 1 and 2 share PassA, which tries the registration of a repeated product; season
        // 3 sells PassB.
        game["battlePass"] = engine::Json::parse(R"({"seasons": [
            {"id": 1, "productId": "PassA", "startTime": "2024-04-01T12:00:00", "endTime": "2024-04-11T12:00:00",
             "stages": [{"levels": 1}]},
            {"id": 2, "productId": "PassA", "startTime": "2024-04-20T12:00:00", "endTime": "2024-04-30T12:00:00",
             "stages": [{"levels": 1}]},
            {"id": 3, "productId": "PassB", "startTime": "2024-05-01T12:00:00", "endTime": "2024-05-11T12:00:00",
             "stages": [{"levels": 1}]}]})");
        kit.iapProducts.push_back({"PassA", "consumable", "pass_a", "pa", "$5"});
        kit.iapProducts.push_back({"PassB", "consumable", "pass_b", "pb", "$5"});
    });
    // Falls inside the third season. The stored season below is set to match, so that season 3 is
    // the running one when the handlers are registered.
    clock_->Set(engine::DateTime(2024, 5, 5, 12, 0, 0, engine::DateTimeKind::Local));
    engine::PlayerPrefs::SetInt(game::BattlePassData::KeySeason, 3);
    IAPManager::Initialize();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "already registered"), 0)
        << "one handler for a repeated product";
    int purchasedEvents = 0;
    Data().GetBattlePassData().OnPassPurchased.Add([&] { ++purchasedEvents; });
    // PassA belongs to the two earlier seasons, but the handler marks whichever season is running:
    // the key checked below ends in 3, the id of the current one.
    Buy("PassA");
    EXPECT_TRUE(Data().GetBattlePassData().IsPassPurchased());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BpassPurchased3"), 1);
    EXPECT_EQ(purchasedEvents, 1);
    EXPECT_EQ(Data().PurchasedInApps(), "PassA");
}

TEST_F(PurchasesTest, APassBoughtOutsideASeasonWaitsWithTheStore) {
    BootShipped();
    IAPManager::Initialize();
    // With no season running there is no pass to mark, so the handler does not finish the
    // purchase. It is neither recorded nor lost, but stays with the store.
    Buy("BattlePass1");
    EXPECT_FALSE(Data().GetBattlePassData().IsPassPurchased());
    EXPECT_EQ(Data().PurchasedInApps(), "");
    EXPECT_EQ(StandIn().PendingTransactions().size(), 1u);
}

TEST_F(PurchasesTest, APurchaseKilledBeforeDeliveryIsGrantedByTheHandlersAtTheNextStart) {
    BootShipped();
    IAPManager::Initialize();
    // Has to be scripted before the purchase. The buyer pays, but the run ends before the product
    // is delivered, so no coins arrive yet.
    StandIn().ScriptBuyerAnswers({platform::store::BuyerAnswer::KillBeforeDelivery});
    Buy("Pack0");
    EXPECT_EQ(Data().GetCoins(), 0);
    // The relaunch waits until the store is ready but registers no handlers, which separates a
    // ready store from a game able to grant.
    RelaunchShipped();
    EXPECT_EQ(Data().GetCoins(), 0) << "held until the game's handlers are in";
    // Registering the handlers is itself what releases the held purchase: no frame is stepped
    // between this call and the coins being there.
    IAPManager::Initialize();
    EXPECT_EQ(Data().GetCoins(), 5000);
    EXPECT_EQ(Boosters(BoosterType::Hammer), 4);
    EXPECT_EQ(Data().PurchasedInApps(), "Pack0");
    EXPECT_TRUE(StandIn().PendingTransactions().empty());
    // The kit's stored key for this product has to be gone as well once the purchase is granted.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kit::IAPServiceImpl::ProductPurchaseKey("Pack0")));
}

TEST_F(PurchasesTest, WithoutAReadyStoreTheFailOfferShowsTheConnectionToast) {
    // At this point there is neither a kit nor a toast panel, so all that can be asked is that
    // nothing is thrown. The second call has a panel to show its message on, but still no store.
    ASSERT_NO_THROW(IAPManager::Purchase(IAPManager::Inventory::FailOffer)) << "before the kit runs";
    MakeToast();
    IAPManager::Purchase(IAPManager::Inventory::FailOffer);
    EXPECT_EQ(Toast(), IAPManager::ConnectionMessage);
}

TEST_F(PurchasesTest, AStoreThatIsNotReadyIsNotAskedAndAFailedPurchaseToasts) {
    // Scripted ahead of the boot so that the first initialization meets it. BootShipped is no use
    // here, as it asserts that the store becomes ready.
    platform::Current().purchaseStore->ScriptInitFailures(
        1, platform::store::InitializationFailureReason::PurchasingUnavailable);
    engine::Json game = ShippedGameObject();
    BootWith(game.dump(), std::make_shared<kit::RemoteGameConfig>(
                              engine::ReadJson<kit::RemoteGameConfig>(game, "shipped")));
    MakeToast();
    IAPManager::Initialize();
    runner().StepFrames(3);
    ASSERT_FALSE(Store().IsReady());
    IAPManager::Purchase("Pack0");
    EXPECT_EQ(Toast(), IAPManager::ConnectionMessage);
    EXPECT_TRUE(StandIn().CallsNamed("InitiatePurchase").empty());

    // Only one failure was scripted, so the next attempt succeeds; 31 seconds are enough for the
    // store to have tried again.
    runner().Advance(31);
    ASSERT_TRUE(Store().IsReady());
    // Hidden by hand because both refusals use the same text: a message seen below can then only
    // come from the cancelled purchase.
    toast_->gameObject().SetActive(false);
    StandIn().ScriptBuyerAnswers({platform::store::BuyerAnswer::Cancel});
    Buy("Pack0");
    EXPECT_EQ(Toast(), IAPManager::ConnectionMessage);
    EXPECT_EQ(Data().GetCoins(), 0);
}

TEST_F(PurchasesTest, TheToastShowsAndGoesAgain) {
    MakeToast();
    game::MessageBoxPanel::ShowMessage("hello");
    EXPECT_EQ(Toast(), "hello");
    runner().Advance(1.7);
    EXPECT_FALSE(toast_->gameObject().activeSelf());
    // Leaves ShowMessage without a panel, which it must report in the log instead of failing.
    // Nothing after this may use toast_, which still points to the destroyed panel.
    engine().Destroy(toast_->gameObject());
    runner().Step();
    game::MessageBoxPanel::ShowMessage("nobody");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "MessageBoxPanel is not initialized"), 1);
}

TEST_F(PurchasesTest, TheDebugStoreGrantsRegisteredProductsAtOnceAndOnlyThose) {
    game::DebugIAPService debug;
    // One journal for all three events, so that their order across the events is checked too.
    std::vector<std::string> journal;
    debug.OnPurchaseStarted.Add([&](const std::string& id) { journal.push_back("started:" + id); });
    debug.OnPurchaseCompleted.Add([&](const std::string& id) { journal.push_back("completed:" + id); });
    debug.PurchaseFailed.Add([&](const std::string& id) { journal.push_back("failed:" + id); });
    // The handlers credit GameData, so the game has to be booted before anything is bought from
    // the debug store.
    BootShipped();
    debug.Register(
        "Pack0", std::make_shared<IAPManager::PackPurchaseHandler>(RewardRemoteConfig(5000, 4, 4), "Pack0"));
    // A second handler for the same id is refused, even one of another kind, and the first stays
    // in place: the purchase below still pays 5000 coins.
    EXPECT_THROW(debug.Register("Pack0", std::make_shared<IAPManager::NoAdsPurchaseHandler>()),
                 std::invalid_argument);
    EXPECT_TRUE(debug.IsReady());
    EXPECT_EQ(debug.GetPrice("Pack0"), "0.01$");
    // No frame is stepped before the coins are checked, because this store grants inside the call.
    debug.Purchase("Pack0");
    EXPECT_EQ(Data().GetCoins(), 5000) << "at once";
    debug.Purchase("Gems");
    // Gems has a failed entry but no started one: an unregistered product is turned away before a
    // purchase begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"started:Pack0", "completed:Pack0", "failed:Gems"}));
    EXPECT_EQ(Data().PurchasedInApps(), "Pack0");
}

class RewardBundleTest : public PurchasesTest {};

TEST_F(RewardBundleTest, FieldsOfAtLeastOneAreCreditedInOrderAndTheRestSkipped) {
    BootWith("{}");
    // An empty bundle must leave no trace, neither an analytics event nor a publisher call.
    game::RewardUtility::ApplyReward(RewardRemoteConfig::Empty(), "lava_event");
    EXPECT_TRUE(analytics_->events.empty());
    EXPECT_TRUE(PublisherCalls().empty());

    // The -3 shuffles are skipped and not subtracted, so the amount stays 0. Fields below one are
    // ignored the same way.
    RewardRemoteConfig bundle(100, 2, -3);
    bundle.tokens = 2;
    bundle.wheelSpins = 3;
    game::RewardUtility::ApplyReward(bundle, "lava_event");
    EXPECT_EQ(Data().GetCoins(), 100);
    EXPECT_EQ(Boosters(BoosterType::Hammer), 2);
    EXPECT_EQ(Boosters(BoosterType::Shuffle), 0);
    EXPECT_EQ(Data().GetChallengeEventData().TokensAmount(), 2);
    EXPECT_EQ(Data().GetWheelOfFortuneData().SpinTokensCount(), 3);
    EXPECT_EQ(PublisherCalls().front().value("name", ""), "soft_income") << "coins first";
}

TEST_F(RewardBundleTest, InfiniteLivesFillTheLivesOrExtendTheRunningPeriod) {
    BootWith(R"({"maxLives": 5})");
    // Starts at 1 of 5 lives, so that filling them up can be told from leaving them alone.
    engine::PlayerPrefs::SetInt(game::LivesData::KeyLivesAmount, 1);
    auto& lives = Data().GetLivesData();
    ASSERT_EQ(lives.GetAmount(), 1);
    std::vector<bool> states;
    lives.OnInfiniteLivesStateChanged.Add([&](bool on) { states.push_back(on); });
    RewardRemoteConfig hour;
    hour.livesSeconds = 3600;
    game::RewardUtility::ApplyReward(hour, "chain_offer");
    EXPECT_TRUE(lives.HasInfiniteLives());
    EXPECT_EQ(lives.InfiniteDuration(), 3600);
    EXPECT_EQ(lives.GetAmount(), 5);
    EXPECT_EQ(lives.InfiniteStartTime(), clock_->UtcNow());
    const auto start = lives.InfiniteStartTime();
    clock_->Advance(engine::TimeSpan::FromMinutes(5));
    // Five minutes into the first hour, the second adds its seconds to the same period: 3600 +
    // 3600 = 7200 from the unchanged start. A restart would have lost the 55 minutes still left.
    game::RewardUtility::ApplyReward(hour, "chain_offer");
    EXPECT_EQ(lives.InfiniteDuration(), 7200);
    EXPECT_EQ(lives.InfiniteStartTime(), start);
    // The state was already on at the second grant, so listeners hear of just one change.
    EXPECT_EQ(states, std::vector<bool>{true});
}

}  // namespace
