#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/time.h"
#include "game/meta/booster_pack_offer_plank.h"
#include "game/meta/coins_shop_item.h"
#include "game/meta/free_coins_shop_item.h"
#include "game/meta/lives_widget.h"
#include "game/meta/no_ads_shop_item.h"
#include "game/meta/shop_fixture.h"
#include "game/state/game_data.h"
#include "game/state/service_wrappers.h"
#include "platform/ad_mediation.h"
#include "support/screenshot_camera.h"

namespace {

using engine::TimeSpan;
using game::BoosterPackOfferPlank;
using game::GameData;

// Boosters (and with them the packs) from level 1.
void UnlockPacks(engine::Json& game) {
    // Only the hammer is moved; the shuffle keeps its shipped level. Tests using this edit load
    // level 12, which is past both.
    game["hammerUnlockLevel"] = 1;
}

class ShopTest : public shop_test::ShopSceneTest {
  protected:
    // The open shop's list, scrolled to its end: the free coins and the tiers.
    engine::ui::ScrollRect& ScrollToTheTiers() {
        // The list is found by its path in the scene hierarchy, so renaming or moving one of these
        // objects breaks the lookup.
        auto* scroll = TheShop()
                           .popup.root->transform()
                           .Find("Sheet/Face/Items")
                           ->gameObject()
                           .GetComponent<engine::ui::ScrollRect>();
        scroll->SetVerticalNormalizedPosition(0);
        // Lets the frames apply the new scroll position before callers read rectangles or tap.
        runner().Advance(0.2);
        return *scroll;
    }
};

TEST_F(ShopTest, TheShopAsThePlayerSeesIt) {
    test::ScreenshotCamera camera(engine());
    ASSERT_TRUE(camera.Ready());
    SetUpStore(UnlockPacks);
    GameData::Inst().ChangeCoins(2400, "test");
    LoadLevel(12);
    OpenShop();
    EXPECT_GT(camera.Shoot(runner(), "shop_top.png"), 10000u);
    ASSERT_TRUE(TheShop().freeCoinsArrow->gameObject().activeSelf())
        << "the free coins lie below the screen, and the arrow points at them";
    // Tap aims at the button's place on the screen, so the free coins must be scrolled into view
    // before they are tapped.
    ScrollToTheTiers();
    EXPECT_GT(camera.Shoot(runner(), "shop_bottom.png"), 10000u);
    Tap(*TheShop().freeCoins->getButton.Get());
    runner().Advance(0.8);
    EXPECT_GT(camera.Shoot(runner(), "shop_free_coins.png"), 10000u);
}

// One screen size to run the layout test on; the name also ends up in the screenshot's file name.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class ShopScreenTest : public ShopTest, public ::testing::WithParamInterface<ScreenCase> {};

// Five coin tiers: three over two, the two in the middle, however tall or wide the screen.
TEST_P(ShopScreenTest, TheCoinTiersLastLineSitsInTheMiddle) {
    const ScreenCase& screen = GetParam();
    // Set before the scene exists, so that the shop is laid out for this size from the start.
    engine().SetScreenSize(screen.width, screen.height);
    SetUpStore();
    LoadLevel(3);
    OpenShop();
    const engine::ui::ScrollRect& scroll = ScrollToTheTiers();
    const auto& items = TheShop().CoinItems();
    ASSERT_EQ(items.size(), 5u);
    // Indices 0 to 2 are the first line and 3 and 4 the second, so the middle of the first line is
    // item 1.
    const auto centre = [&](std::size_t i) { return engine::ui::RectOf(*items[i])->screenRect().center(); };
    EXPECT_NEAR((centre(3).x + centre(4).x) / 2, centre(1).x, 1.0f) << "the last line is centred";
    // The average above would also hold with the two items swapped or on top of each other; this
    // and the next check rule that out.
    EXPECT_LT(centre(3).x, centre(1).x);
    EXPECT_NEAR(centre(3).y, centre(4).y, 0.5f);
    // Screen y grows upwards, so a smaller y is lower.
    EXPECT_LT(centre(3).y, centre(0).y) << "under the first line";
    // The lines fit the sheet, and sit in its middle.
    const engine::Rect sheet = scroll.viewport->screenRect();
    // The outer edges of the first line are its left edge at item 0 and its right edge at item 2.
    EXPECT_GE(engine::ui::RectOf(*items[0])->screenRect().x, sheet.x);
    EXPECT_LE(
        engine::ui::RectOf(*items[2])->screenRect().x + engine::ui::RectOf(*items[2])->screenRect().width,
        sheet.x + sheet.width);
    EXPECT_NEAR(centre(1).x, sheet.center().x, 1.0f);
    // Drawn only now: the software renderer draws every frame from its start.
    test::ScreenshotCamera camera(engine());
    ASSERT_TRUE(camera.Ready());
    EXPECT_GT(camera.Shoot(runner(), std::string("shop_tiers_") + screen.name + ".png"), 10000u);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreenTest,
                         ::testing::Values(ScreenCase{"tall", 1080, 2340}, ScreenCase{"wide", 1536, 2048}),
                         test::CaseName());

TEST_F(ShopTest, TheThreeOfferPacksArePromotedInTurnOnRealOpeningsOnly) {
    SetUpStore(UnlockPacks);
    LoadLevel(12);
    game::Shop& shop = TheShop();
    BoosterPackOfferPlank* big = shop.bigOfferPlank.Get();
    BoosterPackOfferPlank* medium = shop.mediumOfferPlank.Get();
    BoosterPackOfferPlank* small = shop.smallOfferPlank.Get();
    struct Opening {
        BoosterPackOfferPlank* promoted;
        std::vector<BoosterPackOfferPlank*> order;  // child positions 1, 2, 3
    };
    // The fourth opening repeats the first, which shows the turn wrapping round after three. The
    // two packs not promoted keep their order of big, medium, small.
    const std::vector<Opening> openings{
        {big, {big, medium, small}},
        {medium, {medium, big, small}},
        {small, {small, big, medium}},
        {big, {big, medium, small}},
    };
    for (std::size_t i = 0; i < openings.size(); ++i) {
        OpenShop();
        shop.Show("shop_hud");  // already open: no second turn
        EXPECT_EQ(shop.PromotedPack(), openings[i].promoted) << "opening " << i;
        for (int position = 1; position <= 3; ++position) {
            EXPECT_EQ(
                openings[i].order[static_cast<std::size_t>(position - 1)]->transform().GetSiblingIndex(),
                position)
                << "opening " << i;
        }
        // The counter grows by one per opening although Show is called twice in each pass, so it
        // stands at 4 after the last.
        EXPECT_EQ(GameData::Inst().GetIapOffersData().GetShowIndex(), static_cast<int>(i) + 1);
        // The shop has to be fully closed before the next pass, or the next Show would count as
        // already open and take no turn.
        Click(*shop.btnExit.Get());
        runner().Advance(0.4);
        ASSERT_FALSE(shop.IsShown());
    }
    // Eight calls to Show, but only the four real openings are reported.
    EXPECT_EQ(Sent("shop_shown").size(), openings.size());
}

TEST_F(ShopTest, ItemsScaleInOneAfterAnotherFromTheAdFreeOffers) {
    SetUpStore(UnlockPacks);
    LoadLevel(12);
    game::Shop& shop = TheShop();
    // Show is called directly, since OpenShop would run two seconds of frames and skip past the
    // start of the animation.
    shop.Show("shop_hud");
    const auto scale = [](const engine::Handle<engine::Transform>& holder) { return holder->localScale().x; };
    game::NoAdsShopItem& noAds = *shop.noAdsItem.Get();
    EXPECT_EQ(scale(shop.bigOfferPlank->itemHolder), 0.0f) << "every item starts from nothing";
    // At 0.15 s the first block and the one delayed by 0.1 s have started, but the promoted pack,
    // due at 0.2 s, has not.
    runner().Advance(0.15);
    EXPECT_GT(scale(noAds.packBlock), 0.0f);
    EXPECT_GT(scale(noAds.simpleBlock), 0.0f) << "the plain block follows 0.1 s later";
    EXPECT_EQ(scale(shop.bigOfferPlank->itemHolder), 0.0f) << "the promoted pack waits 0.2 s";
    // Now at 0.25 s: the promoted pack is growing, while the next pack and the last coin tier
    // still wait.
    runner().Advance(0.1);
    EXPECT_GT(scale(shop.bigOfferPlank->itemHolder), 0.0f);
    EXPECT_EQ(scale(shop.mediumOfferPlank->itemHolder), 0.0f);
    EXPECT_EQ(scale(shop.CoinItems().back()->itemHolder), 0.0f);
    // Long enough for the last item in the chain to finish, so a scale that stops short of 1 is a
    // failure and not a matter of timing.
    runner().Advance(2.5);
    for (const auto& item : shop.CoinItems()) {
        EXPECT_FLOAT_EQ(scale(item->itemHolder), 1.0f);
    }
    EXPECT_FLOAT_EQ(scale(shop.freeCoins->itemHolder), 1.0f);
    EXPECT_FLOAT_EQ(scale(shop.boosterPackOfferPlank->itemHolder), 1.0f);
}

TEST_F(ShopTest, OpeningReportsItsContextAndTheLivesCounterMakesRoom) {
    // A banner slot to show.
    env_.Write("ZarnKitSettings.json", R"({"version": 7, "config": {"android": {"googlePlay": {
        "quendoGameId": "g1", "applovin": {"adUnitBanner": "b1", "adUnitInterstitial": "i1",
        "adUnitRewarded": "r1", "adUnitMrec": "m1"}}}}})");
    // Boots after the settings are written, so the ad unit ids are there when the services start.
    SetUpStore();
    LoadLevel(3);
    game::LivesWidget& lives = *Ui().GetLivesWidget();
    platform::AdMediation& mediation = *platform::Current().adMediation;
    game::AdsService::ShowBanner();
    runner().StepFrames(3);
    // Remembered here and asserted at the end; without that last check the comparison after
    // closing would also pass if no banner had ever been shown.
    const bool bannerUp = mediation.IsBannerShown();
    // Opens through the interface and not through the shop itself, so the context has to be handed
    // on to the event.
    Ui().ShowCoinsShop("shop_booster");
    runner().StepFrames(3);
    EXPECT_EQ(Sent("shop_shown"), std::vector<std::string>{"shop_booster"});
    EXPECT_FALSE(lives.IsCounterVisibleForLayout());
    EXPECT_FALSE(mediation.IsBannerShown()) << "the banner gives way to the shop";
    PressEscape();
    runner().Advance(0.4);
    EXPECT_FALSE(TheShop().IsShown()) << "the back key closes the shop";
    EXPECT_TRUE(lives.IsCounterVisibleForLayout());
    EXPECT_EQ(mediation.IsBannerShown(), bannerUp) << "and the banner comes back";
    EXPECT_TRUE(bannerUp);
}

TEST_F(ShopTest, PacksAreOffOutsideTheirBoostersUnlock) {
    // No edit here, so the shipped unlock levels apply.
    SetUpStore();
    LoadLevel(6);  // the hammer comes at 7, the shuffle at 10
    OpenShop();
    for (BoosterPackOfferPlank* plank :
         {TheShop().bigOfferPlank.Get(), TheShop().mediumOfferPlank.Get(), TheShop().smallOfferPlank.Get(),
          TheShop().boosterPackPlank.Get(), TheShop().boosterPackOfferPlank.Get()}) {
        EXPECT_FALSE(plank->gameObject().activeSelf()) << plank->ProductId();
    }
    // The ad-free offer does not depend on boosters. Its presence also shows that the shop was
    // filled and that the packs alone are missing.
    EXPECT_TRUE(TheShop().noAdsItem->gameObject().activeSelf());
}

TEST_F(ShopTest, CoinTiersFollowTheRemoteListWithTheirAmountsPricesAndSales) {
    // This product has a formatted price from the store, which must appear as given, decimal comma
    // included.
    StandIn().SetPrice("CoinsTier2", {"€4,99", 4.99, "EUR", "Tier 2"});
    // With no formatted text the label is built from the number and the currency code: 129 and JPY
    // give "129 JPY".
    StandIn().SetPrice("CoinsTier1", {"", 129, "JPY", "Tier 1"});
    // Replaces the whole shop section, so the three entries below are the entire list of tiers.
    SetUpStore([](engine::Json& game) {
        game["hardShop"] = engine::Json::parse(R"({"coins": [
            {"coins": 1500, "productId": "CoinsTier1", "salePercents": 0},
            {"coins": 9000, "productId": "CoinsTier2", "salePercents": 20},
            {"coins": 1, "productId": "Pack0", "salePercents": 0}]})");
    });
    LoadLevel(3);
    OpenShop();
    const auto& items = TheShop().CoinItems();
    ASSERT_EQ(items.size(), 3u);
    struct Expected {
        std::string productId;
        std::string amount;
        std::string price;
        bool sale;
    };
    // In the order of the remote list. A sale of 0 percent hides the sale block, and 20 shows it.
    // Pack0 asks for 1 coin in the list but shows the 5000 of its pack.
    const std::vector<Expected> expected{
        {"CoinsTier1", "<b>1500</b>", "<b>129 JPY</b>", false},
        {"CoinsTier2", "<b>9000</b>", "<b>€4,99</b>", true},
        {"Pack0", "<b>5000</b>", "<b>$5.99</b>", false},  // the fixed pack's reward comes first
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->ProductId(), expected[i].productId);
        EXPECT_EQ(items[i]->txtCoinsAmount->text(), expected[i].amount) << expected[i].productId;
        EXPECT_EQ(items[i]->txtPrice->text(), expected[i].price) << expected[i].productId;
        EXPECT_EQ(items[i]->saleBlock->activeSelf(), expected[i].sale) << expected[i].productId;
    }
    EXPECT_EQ(items[1]->salePercentLabel->text(), "<b>+20%</b>");
}

// Every text of the store sheet on screen, in order.
std::vector<std::string> SheetTexts(const engine::Engine& engine) {
    // Stays empty when no sheet is open, so a test that looks for a missing text should also look
    // for one that must be there.
    std::vector<std::string> texts;
    if (const engine::GameObject* sheet = engine.Find("StandInStoreSheet")) {
        for (const auto* text : sheet->GetComponentsInChildren<engine::ui::Text>()) {
            texts.push_back(text->text());
        }
    }
    return texts;
}

TEST_F(ShopTest, TheShopAndTheStoreSheetShowTheStoresOwnListing) {
    SetUpStore();
    LoadLevel(3);
    OpenShop();
    // The order is that of the shipped list, not of the numbers in the ids: tier 3 comes last and
    // is the dearest.
    const std::vector<std::pair<std::string, std::string>> tiers{{"CoinsTier1", "<b>$1.99</b>"},
                                                                 {"CoinsTier2", "<b>$9.99</b>"},
                                                                 {"CoinsTier4", "<b>$19.99</b>"},
                                                                 {"CoinsTier5", "<b>$34.99</b>"},
                                                                 {"CoinsTier3", "<b>$49.99</b>"}};
    const auto& items = TheShop().CoinItems();
    ASSERT_EQ(items.size(), tiers.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->ProductId(), tiers[i].first);
        EXPECT_EQ(items[i]->txtPrice->text(), tiers[i].second) << tiers[i].first;
    }
    EXPECT_EQ(TheShop().noAdsItem->simplePrice->text(), "<b>$4.99</b>");
    EXPECT_EQ(TheShop().noAdsItem->packPrice->text(), "<b>$5.99</b>");

    // Makes the sheet wait for a buyer's answer, so that its texts can be read while it is up.
    platform::SetInteractive(true);
    Tap(*items[0]->btnBuy.Get());
    // The sheet is looked up in the scene, so a frame is run after the tap first.
    runner().Step();
    const auto sheet = SheetTexts(engine());
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "1,000 coins"), sheet.end()) << "its title, not its id";
    EXPECT_NE(std::find(sheet.begin(), sheet.end(), "$1.99"), sheet.end());
    EXPECT_EQ(std::find(sheet.begin(), sheet.end(), "CoinsTier1"), sheet.end());
    // Answers the open sheet, so that the purchase does not stay pending when the test ends.
    StandIn().AnswerSheet(platform::store::BuyerAnswer::Cancel);
}

TEST_F(ShopTest, ACoinTierBoughtOnTheStoreSheetIsCreditedAndReported) {
    SetUpStore();
    LoadLevel(3);
    OpenShop();
    game::CoinsShopItem& tier = *TheShop().CoinItems()[1];
    // Taken before the tap, so the check covers the amount added and not a fixed balance.
    const int before = GameData::Inst().GetCoins();
    Tap(*tier.btnBuy.Get());
    // Checked before any frame is run by the test: the click is reported on the tap itself,
    // whether or not a purchase follows.
    EXPECT_EQ(Sent("shop_item_click"), std::vector<std::string>{tier.ProductId()});
    // The purchase is answered over several frames, so the test waits for the balance to move
    // before it checks the exact amount.
    ASSERT_TRUE(runner().RunUntil([&] { return GameData::Inst().GetCoins() > before; }, 30));
    EXPECT_EQ(GameData::Inst().GetCoins(), before + tier.CoinsAmount());
    EXPECT_EQ(GameData::Inst().PurchasedInApps(), tier.ProductId());
    // One tap must start one purchase and no more.
    EXPECT_EQ(StandIn().CallsNamed("InitiatePurchase").size(), 1u);
}

TEST_F(ShopTest, FreeCoinsOncePerCooldownAndOnlyFromTheirLevel) {
    SetUpStore();
    LoadLevel(8);
    game::FreeCoinsShopItem& free = *TheShop().freeCoins.Get();
    OpenShop();
    EXPECT_FALSE(free.gameObject().activeSelf()) << "below freeCoinsFromLevel";
    // Index 20 is level 21, high enough for the free coins, but the scene is still the one built
    // for level 8.
    GameData::Inst().SetCurrentLevelIndex(20);
    Click(*TheShop().btnExit.Get());
    runner().Advance(0.4);
    OpenShop();
    EXPECT_FALSE(free.gameObject().activeSelf()) << "absent for the whole scene";

    Manager().ReloadLevel();
    AwaitLevel(test::kSmallLevel);
    // Fetched again because the reload builds a new scene; the earlier reference belongs to the
    // old one.
    game::FreeCoinsShopItem& unlocked = *TheShop().freeCoins.Get();
    OpenShop();
    ASSERT_TRUE(unlocked.gameObject().activeSelf());
    ASSERT_TRUE(unlocked.getButton->gameObject().activeSelf());
    EXPECT_EQ(unlocked.txtCoinsAmount->text(), "<b>100</b>");
    const int before = GameData::Inst().GetCoins();
    Tap(*unlocked.getButton.Get());
    // Calls the ad's completion directly, before a frame has had the chance to swap the button for
    // the locked one. The balance must rise by 100, not 200.
    unlocked.AdWatched(true);  // a second tap in the same frame
    EXPECT_EQ(GameData::Inst().GetCoins(), before + 100) << "granted at once, once";
    runner().Step();
    EXPECT_FALSE(unlocked.getButton->gameObject().activeSelf()) << "the frame after a claim";
    EXPECT_TRUE(unlocked.lockedButton->gameObject().activeSelf());
    EXPECT_EQ(unlocked.txtTimer->text(), "<b>1d 0h</b>");

    // 24 h less 23 h 58 min leaves two minutes. The frames that follow only refresh the label;
    // they do not move this clock.
    clock_->Advance(TimeSpan::FromHours(23) + TimeSpan::FromMinutes(58));
    runner().Advance(1.1);
    EXPECT_EQ(unlocked.txtTimer->text(), "<b>2m 00s</b>");
    // Brings the wait to exactly 24 hours, at which point the coins can be claimed again.
    clock_->Advance(TimeSpan::FromMinutes(2));
    runner().Advance(1.1);
    EXPECT_TRUE(unlocked.getButton->gameObject().activeSelf());
    EXPECT_FALSE(unlocked.lockedButton->gameObject().activeSelf());
}

TEST_F(ShopTest, TheArrowBobsTowardsFreeCoinsBelowTheScreenWhileTheyWait) {
    SetUpStore(UnlockPacks);
    LoadLevel(12);
    OpenShop();
    game::Shop& shop = TheShop();
    engine::ui::RectTransform& arrow = *shop.freeCoinsArrow.Get();
    // Zero is the bottom edge of the screen, so a negative y means the button lies below it.
    ASSERT_LT(shop.freeCoins->GetButtonPos().y, 0) << "the packs push the free coins off the screen";
    for (int i = 0; i < 5; ++i) {
        // Samples five moments of a swing that lasts about 1.57 s, so an arrow standing still
        // would fail.
        runner().Advance(0.13);
        ASSERT_TRUE(arrow.gameObject().activeSelf());
        const double t = engine::Time::time();
        // The height swings between 13 and 153. Its top speed is 70 * 4 = 280 units a second, so
        // the tolerance of 14 allows the arrow to be 0.05 s away from the time read here.
        EXPECT_NEAR(arrow.anchoredPosition().y, 83 + 70 * std::sin(4 * t), 70 * 4 * 0.05);
    }
    // Claims without scrolling to the button, which would itself bring the free coins into view
    // and confuse the reason for the arrow's going.
    shop.freeCoins->AdWatched(true);
    runner().StepFrames(2);
    EXPECT_FALSE(arrow.gameObject().activeSelf()) << "nothing to claim";
}

TEST_F(ShopTest, NoArrowWhileTheFreeCoinsAreInSight) {
    SetUpStore(shop_test::LockBoosters);  // no packs above the free coins
    // At this level the shipped configuration would show the packs, hence the edit above.
    LoadLevel(12);
    OpenShop();
    EXPECT_GT(TheShop().freeCoins->GetButtonPos().y, 0);
    EXPECT_FALSE(TheShop().freeCoinsArrow->gameObject().activeSelf());
}

TEST_F(ShopTest, TheAdFreeItemLeavesOnceAdsAreRemoved) {
    SetUpStore();
    LoadLevel(12);
    OpenShop();
    game::NoAdsShopItem& item = *TheShop().noAdsItem.Get();
    ASSERT_TRUE(item.gameObject().activeSelf());
    EXPECT_EQ(item.packCoinsAmount->text(), "<b>3000</b>");
    // Buys the plain offer, not the pack with coins next to it, so the event must name "NoAds".
    Tap(*item.simpleBuy.Get());
    EXPECT_EQ(Sent("shop_item_click"), std::vector<std::string>{"NoAds"});
    ASSERT_TRUE(runner().RunUntil([] { return GameData::Inst().IsNoAdsPurchased(); }, 30));
    // Checked on the open shop, with no reopening in between: the item has to react to the
    // purchase itself.
    EXPECT_FALSE(item.gameObject().activeSelf()) << "the shop's item hides after the purchase";

    // A fresh scene must reach the same result from the stored purchase alone, so the item is
    // looked up again and not through the old reference.
    Manager().ReloadLevel();
    AwaitLevel(test::kSmallLevel);
    OpenShop();
    EXPECT_FALSE(TheShop().noAdsItem->gameObject().activeSelf()) << "absent once ads are gone";
}

}  // namespace
