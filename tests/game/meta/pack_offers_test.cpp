/*
 * Checks when the pack and no-ads offers appear, and plays their purchases through the panels. The
 * first fixture puts tables of cases to the static ShouldShow rules; the second loads a level in a
 * scene with a store, taps buttons and waits for the result to reach GameData. The promotion block
 * and the shop advance one shared show counter, so each promotion or shop opening shifts which
 * pack comes next. Answers and animations need the runner to advance between a tap and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "engine/time.h"
#include "game/level_ui/fail_panel.h"
#include "game/meta/booster_pack_offer_plank.h"
#include "game/meta/fail_offer_pack.h"
#include "game/meta/no_ads_button.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/no_ads_shop_item.h"
#include "game/meta/noads_pack_offer_plank.h"
#include "game/meta/promotion_offer_selector_block.h"
#include "game/meta/reward_display.h"
#include "game/meta/shop_fixture.h"
#include "game/state/game_data.h"
#include "support/screenshot_camera.h"

namespace {

using game::GameData;

class NoAdsRuleTest : public test::StateTest {};

TEST_F(NoAdsRuleTest, TheButtonShowsFromItsStartLevelEveryIntervalWhileAdsAreOn) {
    struct Case {
        int start;
        int interval;
        int level;
        bool alwaysShow;
        bool adsRemoved;
        bool shown;
    };
    // Start 6 with interval 3 skips level 8, as 8 - 6 = 2 is no multiple of 3, and shows at 9.
    // Interval 0 shows at the start level but not at 7, while -1 still shows at 40. The always
    // flag overrides the level, as at level 1, but not the removal of ads.
    const std::vector<Case> cases{
        {6, 1, 5, false, false, false}, {6, 1, 6, false, false, true},   {6, 1, 7, false, false, true},
        {6, 3, 8, false, false, false}, {6, 3, 9, false, false, true},   {6, 0, 6, false, false, true},
        {6, 0, 7, false, false, false}, {6, 1, 1, true, false, true},    {6, 1, 9, true, true, false},
        {6, 1, 9, false, true, false},  {6, -1, 40, false, false, true},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();  // each case starts as a new player
        RelaunchWith(R"({"noAdsButtonStartLevel": )" + std::to_string(c.start) +
                     R"(, "noAdsButtonLevelInterval": )" + std::to_string(c.interval) + "}");
        GameData::Inst().SetCurrentLevelIndex(c.level - 1);
        if (c.adsRemoved) {
            GameData::Inst().NoAdsPurchased();
        }
        EXPECT_EQ(game::NoAdsButton::ShouldShow(c.alwaysShow), c.shown)
            << "start " << c.start << " every " << c.interval << ", level " << c.level
            << (c.alwaysShow ? ", always" : "") << (c.adsRemoved ? ", ads removed" : "");
    }
}

TEST_F(NoAdsRuleTest, TheFailOfferIsForShortNonPayersFromItsLevelOnItsCooldown) {
    struct Case {
        std::string name;
        int level;
        int lastShown;
        int coins;
        bool payer;
        bool shown;
    };
    // Levels here count from 1, and a lastShown of 0 stands for never. Shown at 10, the offer
    // rests at 11 and returns at 12. Coins are held against the price of 900 passed to ShouldShow:
    // 900 hides the offer, 899 does not.
    const std::vector<Case> cases{
        {"below failOfferFromLevel", 7, 0, 0, false, false},
        {"never shown, from level 8", 8, 0, 0, false, true},
        {"shown at 10, one level later", 11, 10, 0, false, false},
        {"shown at 10, two levels later", 12, 10, 0, false, true},
        {"can pay the continue", 12, 0, 900, false, false},
        {"one coin short", 12, 0, 899, false, true},
        {"a payer", 12, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        // Without this, the coins and the payer mark of one case could decide the next.
        engine::PlayerPrefs::DeleteAll();
        RelaunchWith("{}");
        GameData& data = GameData::Inst();
        data.SetCurrentLevelIndex(c.level - 1);
        data.GetIapOffersData().SetLevelFailOfferShown(c.lastShown);
        data.ChangeCoins(c.coins, "test");
        if (c.payer) {
            data.OnInAppPurchased("CoinsTier1");
        }
        EXPECT_EQ(game::FailOfferPack::ShouldShow(900), c.shown) << c.name;
    }
}

class PackOffersTest : public shop_test::ShopSceneTest {
  protected:
    game::FailPanel& Fail() { return *Ui().GetFailPanel(); }
    // The block sits inside the fail panel but can be driven directly, so a test may call
    // ShowOffer without failing a level first.
    game::PromotionOfferSelectorBlock& Block() { return *Fail().offerBlock.Get(); }
};

// Both boosters from the first level: no booster's first level (and its tutorial) in the way.
void UnlockPacks(engine::Json& game) {
    // Locked boosters would also keep the promotion hidden, as the test at level 6 shows.
    game["hammerUnlockLevel"] = 1;
    game["shuffleUnlockLevel"] = 1;
}

TEST_F(PackOffersTest, ThePromotionWalksItsCandidatesOnTheSharedCounter) {
    SetUpStore(UnlockPacks);
    LoadLevel(12);
    game::PromotionOfferSelectorBlock& block = Block();
    // Listed in the order of the rotation. The no-ads plank has to be last, since the checks below
    // find it with five.back().
    const std::vector<engine::GameObject*> five{
        &block.smallOfferPlank->gameObject(), &block.mediumOfferPlank->gameObject(),
        &block.bigOfferPlank->gameObject(), &block.offerPlank->gameObject(),
        &block.noadsOfferPlank->gameObject()};
    // Seven calls go once round the five planks and two further: calls 5 and 6 show the small and
    // the medium pack again.
    for (int n = 0; n < 7; ++n) {
        block.ShowOffer();
        engine::GameObject* expected = five[static_cast<std::size_t>(n) % five.size()];
        EXPECT_EQ(block.ShownOffer(), expected) << n;
        for (engine::GameObject* candidate : five) {
            EXPECT_EQ(candidate->activeSelf(), candidate == expected) << n;
        }
        EXPECT_EQ(block.moreOffers->gameObject().activeSelf(), expected != five.back())
            << "no way to the shop beside the no-ads pack";
    }
    EXPECT_EQ(GameData::Inst().GetIapOffersData().GetShowIndex(), 7);

    // The shop's opening moves the same counter on.
    TheShop().Show("shop_hud");
    EXPECT_EQ(GameData::Inst().GetIapOffersData().GetShowIndex(), 8);
    TheShop().Hide();

    GameData::Inst().NoAdsPurchased();
    block.ShowOffer();
    // The counter stood at 8 before this call. Without the no-ads plank, 8 % 4 = 0 picks the small
    // pack; among five candidates, 8 % 5 = 3 would have picked offerPlank.
    EXPECT_EQ(block.ShownOffer(), five[8 % 4]) << "four candidates once ads are removed";
    EXPECT_FALSE(five.back()->activeSelf());
}

TEST_F(PackOffersTest, ThePromotionStaysAwayWhileTheBoostersAreLocked) {
    SetUpStore();
    LoadLevel(6);  // before the hammer's level
    Block().ShowOffer();
    EXPECT_FALSE(Block().gameObject().activeSelf());
    // A hidden promotion uses up no turn, so the rotation still begins with the small pack once
    // the boosters are unlocked.
    EXPECT_EQ(GameData::Inst().GetIapOffersData().GetShowIndex(), 0) << "the counter stays";
}

TEST_F(PackOffersTest, MoreOffersOpensTheLevelsShopAndAPlankBuysItsPack) {
    SetUpStore(UnlockPacks);
    GameData::Inst().SetCurrentLevelIndex(11);
    GameData::Inst().ChangeCoins(1000, "test");  // enough for the continue: no fail offer
    Load(test::kFillLevel);
    FailByFilling();
    runner().Advance(0.5);
    // The counter is still at 0, which is the small pack's turn. The shop opened below moves the
    // counter on, but the plank already on show stays and is bought afterwards.
    ASSERT_EQ(Block().ShownOffer(), &Block().smallOfferPlank->gameObject());
    Tap(*Block().moreOffers.Get());
    EXPECT_TRUE(TheShop().IsShown());
    EXPECT_EQ(Sent("shop_shown"), std::vector<std::string>{"shop_more_offers"});
    TheShop().Hide();
    runner().Advance(0.4);

    game::BoosterPackOfferPlank& small = *Block().smallOfferPlank.Get();
    ASSERT_TRUE(small.gameObject().activeInHierarchy());
    EXPECT_FALSE(small.packPrice->text().empty());
    Tap(*small.buyButton.Get());
    EXPECT_EQ(Sent("small_pack_offer_click"), std::vector<std::string>{"SmallOfferPack0"});
    // 1000 coins given above and 13000 from the small pack make 14000. The store answers some time
    // after the tap, hence the bounded wait.
    ASSERT_TRUE(runner().RunUntil([] { return GameData::Inst().GetCoins() >= 14000; }, 30));
    EXPECT_EQ(GameData::Inst().PurchasedInApps(), "SmallOfferPack0");
}

TEST_F(PackOffersTest, TheNoAdsPlankSellsNoSecondRemovalOnceItsPurchaseCameIn) {
    SetUpStore(UnlockPacks);
    GameData::Inst().SetCurrentLevelIndex(11);
    GameData::Inst().ChangeCoins(1000, "test");  // enough for the continue: no fail offer
    // Four steps take the counter from 0 to 4, the index of the last of five planks. They have to
    // come before the failure, because the panel picks its offer when it opens.
    for (int i = 0; i < 4; ++i) {
        GameData::Inst().GetIapOffersData().IncShowIndex();  // the no-ads plank's turn
    }
    Load(test::kFillLevel);
    FailByFilling();
    runner().Advance(0.5);
    ASSERT_EQ(Block().ShownOffer(), &Block().noadsOfferPlank->gameObject());
    game::NoadsPackOfferPlank& plank = *Block().noadsOfferPlank.Get();
    Tap(*plank.buyButton.Get());
    ASSERT_TRUE(runner().RunUntil([] { return GameData::Inst().IsNoAdsPurchased(); }, 30));
    // The wait ends as soon as the purchase flag is set; one more step gives the plank a frame to
    // turn its button off.
    runner().Step();
    EXPECT_EQ(Sent("noads_offer_click").size(), 1u);
    EXPECT_FALSE(plank.buyButton->IsInteractable()) << "what is owned is not offered for sale again";
}

TEST_F(PackOffersTest, TheFailPanelShowsTheFailOfferOrElseThePromotion) {
    test::ScreenshotCamera camera(engine());
    SetUpStore(UnlockPacks);
    GameData::Inst().SetCurrentLevelIndex(9);
    Load(test::kFillLevel);
    FailByFilling();
    runner().Advance(0.5);
    game::FailOfferPack& offer = *Fail().failOffer.Get();
    EXPECT_TRUE(offer.gameObject().activeSelf()) << "level 10, never shown, short of 900 coins";
    EXPECT_FALSE(Block().gameObject().activeSelf());
    // The fail offer leaves the promotion's counter alone, which is why the second failure below
    // still starts with the small pack.
    EXPECT_EQ(GameData::Inst().GetIapOffersData().GetShowIndex(), 0);
    EXPECT_EQ(offer.rewardDisplay->Reward(), game::RewardRemoteConfig(0, 1, 1)) << "the remote failOffer";
    // The picture is an extra check for runs where the camera is ready; the rules are tested
    // without it.
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "fail_offer.png"), 10000u);
    }

    // One level on, the offer rests: the promotion takes its place.
    GameData::Inst().SetCurrentLevelIndex(10);
    Manager().ReloadLevel();
    AwaitLevel(test::kFillLevel);
    runner().Advance(0.6);
    FailByFilling();
    runner().Advance(0.5);
    EXPECT_FALSE(Fail().failOffer->gameObject().activeSelf());
    EXPECT_TRUE(Block().gameObject().activeSelf());
    EXPECT_EQ(Block().ShownOffer(), &Block().smallOfferPlank->gameObject());
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "fail_promotion.png"), 10000u);
    }
}

TEST_F(PackOffersTest, TheFailOfferAskedOfAStoreNotReadyToastsAndSendsNothing) {
    // Has to be scripted before the boot, so that the store's first initialization already fails.
    StandIn().ScriptInitFailures(1, platform::store::InitializationFailureReason::PurchasingUnavailable);
    const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) +
                                             "/GameConfig_blomp-vevor_0.1.0.json");
    engine::Json game = engine::Json::parse(text.value_or("{}"))["game_config"];
    // Edits the JSON before it is both dumped for the game and read into the kit's sections, so
    // the two agree.
    shop_test::LockBoosters(game);  // no booster's first level at level 10
    BootWith(game.dump(), std::make_shared<kit::RemoteGameConfig>(
                              engine::ReadJson<kit::RemoteGameConfig>(game, "shipped")));
    engine().SetBuildTable(game::BuildSceneTable());
    game::IAPManager::Initialize();
    GameData::Inst().SetCurrentLevelIndex(9);
    Load(test::kFillLevel);
    FailByFilling();
    // Guards the premise: with a ready store, the tap below would start a purchase instead of
    // showing the toast.
    ASSERT_FALSE(kit::ZarnKit::IAP().IsReady());
    game::FailOfferPack& offer = *Fail().failOffer.Get();
    ASSERT_TRUE(offer.gameObject().activeSelf());
    Tap(*offer.buyButton.Get());
    EXPECT_EQ(Toast(), game::IAPManager::ConnectionMessage);
    EXPECT_TRUE(Sent("fail_offer_click").empty());
    EXPECT_TRUE(Fail().IsShown()) << "the level waits for the player";
}

TEST_F(PackOffersTest, TheNoAdsPopupClosesItselfOnceAdsAreBought) {
    test::ScreenshotCamera camera(engine());
    SetUpStore();
    LoadLevel(12);
    game::NoAdsOfferPanel& popup = *Ui().GetNoAdsOfferPanel();
    int closed = 0;
    // Counts the closes, so that the Hide at the end can be shown to report nothing more.
    popup.Show([&closed] { ++closed; });
    runner().Advance(0.5);
    EXPECT_EQ(Sent("noads_shown"), std::vector<std::string>{"game"});
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "no_ads_popup.png"), 10000u);
    }
    game::NoAdsShopItem& item = *popup.noAdsShopItem.Get();
    Tap(*popup.popup.card);
    EXPECT_TRUE(popup.IsShown()) << "a tap on the card is not a tap on the background";

    Tap(*item.packBuy.Get());
    ASSERT_TRUE(runner().RunUntil([] { return GameData::Inst().IsNoAdsPurchased(); }, 30));
    EXPECT_TRUE(popup.IsShown()) << "the lowered buttons show a moment first";
    EXPECT_FALSE(item.packBuy->IsInteractable()) << "the popup's item stays, its buttons off";
    // With scaled time stopped, the 0.75 advanced here counts only for a wait on real time. The
    // scale is global and has to go back to 1, or the closing and whatever runs later would stand
    // still.
    engine::Time::SetTimeScale(0);  // the wait runs on real time
    runner().Advance(0.75);
    engine::Time::SetTimeScale(1);
    runner().Advance(0.3);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameData::Inst().GetCoins(), 3000);
    popup.Hide();
    EXPECT_EQ(closed, 1) << "the close is reported once";
}

TEST_F(PackOffersTest, ABackgroundTapClosesTheNoAdsPopup) {
    SetUpStore();
    LoadLevel(12);
    game::NoAdsOfferPanel& popup = *Ui().GetNoAdsOfferPanel();
    // No callback is given, so closing has to work without one.
    popup.Show(nullptr);
    runner().Advance(0.5);
    // A point 5 units in from the edges of the screen lies outside the card. Down and up at the
    // same spot make the tap.
    const engine::Vector2 corner{5, static_cast<float>(engine().screen().height) - 5};
    Pointer(engine::PointerPhase::Down, corner);
    Pointer(engine::PointerPhase::Up, corner);
    runner().Advance(0.4);
    EXPECT_FALSE(popup.IsShown());
}

}  // namespace
