/*
 * Plays whole visits to the lobby scene and checks what it offers: the chain offer, the conversion
 * offer, the no-ads popup and the coin shop. SetUpLobby lays JSON overrides over the game config
 * and picks the level, and EnterLobby loads the scene and lets its opening queue start. The tests
 * then tap buttons, move the wall clock or game time, and read panels, saved offer data and sent
 * events. No offer opens by itself in the run's first lobby, so tests of the queue's opening need
 * a later visit. Panels are fetched again after each visit, because loading replaces the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "game/events/tutor_overlay_panel.h"
#include "game/flow/scene_table.h"
#include "game/meta/chain_offer_block.h"
#include "game/meta/chain_offer_data.h"
#include "game/meta/chain_offer_panel.h"
#include "game/meta/chain_offer_widget.h"
#include "game/meta/coins_shop_item.h"
#include "game/meta/content_reward_panel.h"
#include "game/meta/conversion_offer_controller.h"
#include "game/meta/conversion_offer_data.h"
#include "game/meta/conversion_offer_panel.h"
#include "game/meta/conversion_offer_widget.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_manager.h"
#include "game/meta/lobby_open_queue.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/meta/no_ads_button.h"
#include "game/meta/no_ads_offer_panel.h"
#include "game/meta/shop_fixture.h"
#include "game/state/game_data.h"
#include "support/screenshot_camera.h"

namespace {

using engine::TimeSpan;
using game::ChainOfferStatus;
using game::GameData;

// Two free blocks, a bought one, a free one; open an hour, resting two.
constexpr const char* kChain = R"({"chainOfferFromLevel": 5, "chainOffer": {"timerMinutes": 60,
    "cooldownMinutes": 120, "variants": [{"blocks": [
        {"reward": {"coins": 100}}, {"reward": {"coins": 200, "hammers": 1}},
        {"reward": {"coins": 300, "shuffles": 2}, "inAppId": "ChainOffer1"},
        {"reward": {"coins": 400}}]}]}})";

class LobbyOffersTest : public shop_test::ShopSceneTest {
  protected:
    // The lobby UI keeps static state that outlives one test's engine, such as whether the run has
    // seen its first lobby. Resetting it on both sides keeps a test independent of the ones before
    // and after it.
    LobbyOffersTest() { game::LobbyUiManager::ResetForTests(); }
    ~LobbyOffersTest() override { game::LobbyUiManager::ResetForTests(); }

    void SetUpLobby(const std::string& overrides, int levelNumber = 20) {
        SetUpStore([&overrides](engine::Json& game) {
            const engine::Json changes = engine::Json::parse(overrides);
            // Replacement works on whole top-level keys: a "chainOffer" given here takes the place
            // of the configured object and is not merged into it, so its fields have to be
            // complete.
            for (const auto& [key, value] : changes.items()) {
                game[key] = value;
            }
        });
        // Level numbers start at 1 and indexes at 0, so level 20 is stored as index 19.
        GameData::Inst().SetCurrentLevelIndex(levelNumber - 1);
        // The shipped features on at this level have had their pointing hands: a hand still due
        // would keep the offers out of the visit.
        for (const char* key : game::TutorOverlayPanel::Keys) {
            engine::PlayerPrefs::SetInt(key, 1);
        }
    }
    void EnterLobby() {
        // On a second visit the old manager may still be there when loading begins, and Instance()
        // alone would be satisfied by it. The handle turns null once that manager is destroyed, so
        // the wait ends with the new scene's manager. On the first visit the handle is null from
        // the start.
        const engine::Handle<game::LobbyManager> before = game::LobbyManager::Instance();
        engine().LoadScene(static_cast<int>(game::SceneIndex::Lobby));
        ASSERT_TRUE(runner().RunUntil(
            [&] { return game::LobbyManager::Instance() != nullptr && before.Get() == nullptr; }, 60));
        // Two more frames let the new scene start and its queue open a panel before the test
        // looks.
        runner().Step();
        runner().Step();
        entered_ = true;
    }
    // A visit after the run's first one.
    void EnterLobbyAgain() {
        // Called first in a test, this makes two visits, since the first one would open no offer;
        // after an EnterLobby it adds just one.
        if (!entered_) {
            EnterLobby();
        }
        EnterLobby();
    }
    // This and the accessors below look the object up on each call. A reference taken from them
    // belongs to the current scene and must not be used after the next visit. They dereference at
    // once, so a lobby has to be loaded.
    game::LobbyUiManager& LobbyUi() { return game::LobbyManager::Instance()->GetUiManager(); }
    game::ChainOfferPanel& ChainPanel() { return *LobbyUi().Find<game::ChainOfferPanel>(); }
    game::ChainOfferWidget& ChainWidget() { return *LobbyUi().Find<game::ChainOfferWidget>(); }
    game::ConversionOfferPanel& ConversionPanel() { return *LobbyUi().Find<game::ConversionOfferPanel>(); }
    game::ConversionOfferWidget& ConversionWidget() { return *LobbyUi().Find<game::ConversionOfferWidget>(); }
    game::ChainOfferData& Chain() { return GameData::Inst().GetChainOfferData(); }
    bool entered_ = false;

    // The indexes are places in the configured chain, not in the list: once block 0 has left, the
    // list begins with 1.
    std::vector<int> BlockIndexes() {
        std::vector<int> indexes;
        for (const auto& block : ChainPanel().Blocks()) {
            indexes.push_back(block->Index());
        }
        return indexes;
    }
};

TEST_F(LobbyOffersTest, TheChainOfferIsTakenBlockByBlock) {
    test::ScreenshotCamera camera(engine());
    SetUpLobby(kChain);
    EnterLobby();
    EXPECT_FALSE(ChainPanel().IsShown()) << "never by itself in the run's first lobby";
    ASSERT_TRUE(ChainWidget().gameObject().activeSelf());
    // The widget refreshes its state about once a second of game time, so a little more than a
    // second is run before it is read. The wall clock stands still meanwhile, which is why a full
    // hour is still shown.
    runner().Advance(1.1);
    EXPECT_TRUE(ChainWidget().Notification->activeSelf()) << "a new offer";
    EXPECT_EQ(ChainWidget().TimerText->text(), "<b>01:00</b>") << "hours and minutes";

    EnterLobbyAgain();
    ASSERT_TRUE(ChainPanel().IsShown()) << "the queue opens it: the next block is free";
    EXPECT_EQ(Sent("chain_open").size(), 1u);
    EXPECT_FALSE(Chain().ShowWidgetNotification());
    EXPECT_EQ(Chain().LastOpen(), clock_->UtcNow());
    EXPECT_EQ(BlockIndexes(), (std::vector<int>{0, 1, 2, 3}));
    // Arrows stand between neighbours: four blocks, three arrows.
    EXPECT_EQ(ChainPanel().ArrowCount(), 3u);
    EXPECT_TRUE(ChainPanel().BlockNext->activeSelf()) << "four blocks, three in sight";
    runner().Advance(1.6);
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "chain_offer.png"), 10000u);
    }

    game::ChainOfferBlock* second = ChainPanel().Blocks()[1].Get();
    // Blocks go strictly in order. Tapping the second while the first is untaken gives a message
    // and leaves the claimed count at 0.
    Tap(*second->GetFree.Get());
    EXPECT_EQ(Toast(), game::ChainOfferPanel::ClaimPreviousMessage);
    EXPECT_EQ(Chain().ClaimedBlocks(), 0);

    // Later sums are relative to this balance, so the coins a new player starts with do not
    // matter.
    const int coins = GameData::Inst().GetCoins();
    Tap(*ChainPanel().Blocks()[0]->GetFree.Get());
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 100) << "credited at once";
    EXPECT_EQ(Chain().ClaimedBlocks(), 1);
    // The taken block is still first in the list until its flight ends, so this second tap hits
    // the same block and not the next one.
    Tap(*ChainPanel().Blocks()[0]->GetFree.Get());
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 100) << "a block is taken once";
    runner().Advance(1.2);
    EXPECT_EQ(BlockIndexes(), (std::vector<int>{1, 2, 3})) << "the taken block goes after its flight";
    EXPECT_TRUE(ChainPanel().Blocks()[0]->IsAvailable());
    EXPECT_FALSE(ChainPanel().BlockNext->activeSelf());

    Tap(*ChainPanel().Blocks()[0]->GetFree.Get());
    runner().Advance(1.2);
    ASSERT_EQ(BlockIndexes(), (std::vector<int>{2, 3}));
    // Index 2 carries an inAppId, so it shows the purchase button with a price in place of the
    // free one.
    game::ChainOfferBlock& paid = *ChainPanel().Blocks()[0].Get();
    EXPECT_FALSE(paid.GetFree->gameObject().activeSelf());
    ASSERT_TRUE(paid.GetInApp->gameObject().activeSelf());
    EXPECT_EQ(paid.InAppPrice->text(), "<b>$1.99</b>") << "the store's price of ChainOffer1";
    Tap(*paid.GetInApp.Get());
    game::ContentRewardPanel& rewardPanel = *LobbyUi().GetContentRewardPanel();
    // A purchase is answered some frames after the tap, hence a wait on the condition instead of a
    // direct check.
    ASSERT_TRUE(runner().RunUntil([&] { return rewardPanel.IsShown(); }, 30)) << "the bought reward shows";
    runner().Advance(1.0);
    EXPECT_EQ(BlockIndexes(), (std::vector<int>{2, 3})) << "the block waits for the reward panel";
    Tap(*rewardPanel.claimButton.Get());
    // A free block leaves after its flight, a bought one only after the claim button of the reward
    // panel. Removing it earlier would fail the check made a second after the panel appeared.
    ASSERT_TRUE(runner().RunUntil([this] { return BlockIndexes() == std::vector<int>{3}; }, 300))
        << "the bought block goes once its reward is collected";
    EXPECT_EQ(Chain().ClaimedBlocks(), 3);
    // 100 + 200 + 300 from the three blocks taken so far.
    EXPECT_EQ(GameData::Inst().GetCoins(), coins + 600);
    EXPECT_EQ(GameData::Inst().PurchasedInApps(), "ChainOffer1");

    // The last block closes the panel and hands the queue on.
    Tap(*ChainPanel().Blocks()[0]->GetFree.Get());
    runner().Advance(1.6);
    EXPECT_FALSE(ChainPanel().IsShown());
    EXPECT_TRUE(LobbyUi().GetOpenQueue().IsDone());
    EXPECT_EQ(Chain().GetState(), ChainOfferStatus::Claimed);
    // The panel closes first; the widget finds out at its next refresh, so it gets another second.
    runner().Advance(1.1);
    EXPECT_FALSE(ChainWidget().gameObject().activeSelf());
    std::vector<std::string> claimed;
    for (const auto& sent : Sent("chain_claimed")) {
        // Cuts each event down to its tail from the block key on, so the fields before it do not
        // matter; block is the last field, which explains the closing brace in the expected
        // strings. Without the key, find gives npos and substr throws std::out_of_range, which
        // fails the test.
        claimed.push_back(sent.substr(sent.find("\"block\"")));
    }
    EXPECT_EQ(claimed,
              (std::vector<std::string>{"\"block\":0}", "\"block\":1}", "\"block\":2}", "\"block\":3}"}));
}

TEST_F(LobbyOffersTest, BlocksTakenElsewhereLeaveBeforeTheListShows) {
    SetUpLobby(kChain);
    EnterLobby();
    ASSERT_EQ(BlockIndexes(), (std::vector<int>{0, 1, 2, 3}));
    // Claims made directly on the data, past the panel, whose list still holds all four blocks
    // until it is shown.
    Chain().BlockClaimed();
    Chain().BlockClaimed();
    ChainPanel().Show(nullptr);
    EXPECT_EQ(BlockIndexes(), (std::vector<int>{2, 3})) << "both taken blocks, not only the first";
    EXPECT_TRUE(ChainPanel().Blocks()[0]->IsAvailable());
    ChainPanel().Close();
    runner().Advance(0.4);

    // Bought from elsewhere while the panel is hidden: the block goes at once.
    game::IAPManager::Purchase("ChainOffer1");
    ASSERT_TRUE(runner().RunUntil([this] { return BlockIndexes() == std::vector<int>{3}; }, 30));
}

TEST_F(LobbyOffersTest, TheChainPanelClosesItselfWhenTheOfferRunsOut) {
    SetUpLobby(kChain);
    EnterLobby();
    int closed = 0;
    // Counting the calls, rather than setting a flag, also catches a completion that is called
    // twice.
    ChainPanel().Show([&closed] { ++closed; });
    runner().Advance(1.1);
    EXPECT_EQ(ChainPanel().TimerText->text(), "<b>1h 00m</b>");
    // 60:00 less 5:03 is 54:57. Under an hour the text changes from hours and minutes to minutes
    // and seconds.
    clock_->Advance(TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(3));
    runner().Advance(1.0);
    EXPECT_EQ(ChainPanel().TimerText->text(), "<b>54m 57s</b>");
    clock_->Advance(TimeSpan::FromMinutes(61));
    runner().Advance(1.5);
    EXPECT_FALSE(ChainPanel().IsShown());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ChainWidget().gameObject().activeSelf()) << "resting";
}

TEST_F(LobbyOffersTest, TheChainOfferIsForcedOpenAtMostEveryTwoHoursAndNotOnABoughtBlock) {
    // The offer lasts 600 minutes so that it is still running at the last visit, 121 minutes in;
    // its own end cannot be what keeps the panel closed.
    SetUpLobby(R"({"chainOfferFromLevel": 5, "chainOffer": {"timerMinutes": 600, "cooldownMinutes": 120,
        "variants": [{"blocks": [{"reward": {"coins": 1}}, {"reward": {"coins": 2}, "inAppId": "ChainOffer2"},
        {"reward": {"coins": 3}}]}]}})");
    EnterLobbyAgain();
    ASSERT_TRUE(ChainPanel().IsShown());
    ChainPanel().Close();
    clock_->Advance(TimeSpan::FromMinutes(119));
    EnterLobbyAgain();
    EXPECT_FALSE(ChainPanel().IsShown()) << "within two hours";
    // 119 + 2 = 121 minutes since the opening, so the two-hour limit is over. Claiming block 0
    // puts the bought block 1 next, and that is what holds the panel back now, while the widget
    // stays.
    clock_->Advance(TimeSpan::FromMinutes(2));
    Chain().BlockClaimed();
    EnterLobbyAgain();
    EXPECT_FALSE(ChainPanel().IsShown()) << "the next block is bought";
    EXPECT_TRUE(ChainWidget().gameObject().activeSelf());
}

// Conversion offer: level 10 on, a day on, three days off.
constexpr const char* kConversion = R"({"showConversionOfferAfterLevel": 10,
    "conversionOfferDurationHours": 24, "conversionOfferCooldownHours": 72})";

TEST_F(LobbyOffersTest, TheConversionOfferStaysAwayBelowItsLevel) {
    // Level 9 is one below the configured 10. A second visit is made so that the rule of the first
    // lobby cannot explain the closed panel.
    SetUpLobby(kConversion, 9);
    EnterLobbyAgain();
    EXPECT_FALSE(LobbyUi().Find<game::ConversionOfferController>()->gameObject().activeSelf());
    EXPECT_FALSE(ConversionWidget().gameObject().activeSelf());
    EXPECT_FALSE(ConversionPanel().IsShown());
}

TEST_F(LobbyOffersTest, TheConversionOfferOpensOnALaterLobbyAndIsBoughtOnce) {
    test::ScreenshotCamera camera(engine());
    SetUpLobby(kConversion);
    EnterLobby();
    EXPECT_FALSE(ConversionPanel().IsShown()) << "not on the run's first lobby";
    ASSERT_TRUE(ConversionWidget().gameObject().activeSelf());
    EXPECT_EQ(ConversionWidget().timeLimit->text(), "<b>24:00</b>");
    // The countdown follows the wall clock across visits: 24:00 less 1:01 is 22:59.
    clock_->Advance(TimeSpan::FromMinutes(61));
    EnterLobbyAgain();
    ASSERT_TRUE(ConversionPanel().IsShown());
    EXPECT_EQ(Sent("conversion_open").size(), 1u);
    EXPECT_EQ(ConversionPanel().timeLimit->text(), "<b>22:59</b>");
    EXPECT_FALSE(ConversionPanel().price->text().empty());
    runner().Advance(0.8);
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "conversion_offer.png"), 10000u);
    }
    Tap(*ConversionPanel().btnGet.Get());
    EXPECT_EQ(Sent("conversion_pack_offer_click"), std::vector<std::string>{""});
    // The purchase completes later than the tap, and the saved flag is the sign that it was
    // credited; coins and panel are read after that.
    ASSERT_TRUE(
        runner().RunUntil([] { return GameData::Inst().GetConversionOfferData().HasPurchased(); }, 30));
    EXPECT_EQ(GameData::Inst().GetCoins(), 12000);
    runner().Advance(0.4);
    EXPECT_FALSE(ConversionPanel().IsShown());
    EXPECT_FALSE(ConversionWidget().gameObject().activeSelf());
    EXPECT_TRUE(LobbyUi().GetOpenQueue().IsDone()) << "the queue went on";

    // A day on and three days off make 96 hours, so after 200 an unbought offer would have had
    // time to come back.
    clock_->Advance(TimeSpan::FromHours(200));
    EnterLobbyAgain();
    EXPECT_FALSE(ConversionWidget().gameObject().activeSelf()) << "bought for good";
}

TEST_F(LobbyOffersTest, TheConversionOfferRestsAfterItsDayAndNeverReachesPayers) {
    SetUpLobby(kConversion);
    EnterLobby();
    ASSERT_TRUE(ConversionWidget().gameObject().activeSelf());
    // Opening from the widget works in the first lobby too; just the queue holds back there.
    ConversionWidget().button->onClick.Invoke();
    ASSERT_TRUE(ConversionPanel().IsShown());
    clock_->Advance(TimeSpan::FromHours(24) + TimeSpan::FromSeconds(1));
    runner().Advance(0.5);
    EXPECT_FALSE(ConversionWidget().gameObject().activeSelf());
    EXPECT_FALSE(ConversionPanel().IsShown());

    // The rest of 72 hours passes as well, so the offer would be due again. The purchase is an
    // ordinary coin pack, not the offer: having paid for something else is enough to keep it away.
    clock_->Advance(TimeSpan::FromHours(72));
    GameData::Inst().OnInAppPurchased("CoinsTier1");
    EnterLobbyAgain();
    EXPECT_FALSE(ConversionWidget().gameObject().activeSelf()) << "a payer";
    EXPECT_FALSE(ConversionPanel().IsShown());
}

TEST_F(LobbyOffersTest, ADueConversionOfferKeepsTheChainOfferOutOfTheVisit) {
    std::string both = kChain;
    // Position 1 is just behind the opening brace of the chain config, so the new key comes first
    // and needs its trailing comma.
    both.insert(1, R"("showConversionOfferAfterLevel": 10, )");
    test::ScreenshotCamera camera(engine());
    SetUpLobby(both);
    EnterLobbyAgain();
    EXPECT_TRUE(ConversionPanel().IsShown());
    // Closing the conversion panel lets the queue move on. The chain offer, whose next block is
    // free, would be the next candidate, yet it stays out for this visit.
    ConversionPanel().Hide();
    runner().Advance(0.5);
    if (camera.Ready()) {
        EXPECT_GT(camera.Shoot(runner(), "lobby_offers.png"), 10000u);
    }
    EXPECT_FALSE(ChainPanel().IsShown()) << "one offer per visit";
    EXPECT_TRUE(LobbyUi().GetOpenQueue().IsDone());
}

TEST_F(LobbyOffersTest, TheLobbysNoAdsButtonOpensItsPopupUntilAdsAreGone) {
    SetUpLobby("{}", 12);
    EnterLobby();
    game::NoAdsButton* button = engine().FindObjectOfType<game::NoAdsButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeSelf());
    Tap(*button->button.Get());
    game::NoAdsOfferPanel& popup = *LobbyUi().GetNoAdsOfferPanel();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(Sent("noads_shown"), std::vector<std::string>{"lobby"});
    // No frame is run before the check: the button reacts to the change itself and does not wait
    // for a refresh.
    GameData::Inst().NoAdsPurchased();
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(LobbyOffersTest, TheLobbyHasTheSameShop) {
    // Without the boosters' packs at the top the first coin pack is in sight.
    SetUpLobby(R"({"hammerUnlockLevel": 9999999, "shuffleUnlockLevel": 9999999})", 20);
    EnterLobby();
    Tap(*LobbyUi().btnAddCoins.Get());
    game::Shop& shop = *LobbyUi().GetShop();
    ASSERT_TRUE(shop.IsShown());
    EXPECT_EQ(Sent("shop_shown"), std::vector<std::string>{"lobby_shop_hud"});
    // The lives counter makes way while the shop is open and returns once it has closed, as
    // checked at the end.
    EXPECT_FALSE(LobbyUi().GetLivesWidget()->IsCounterVisibleForLayout());
    runner().Advance(2.0);
    ASSERT_EQ(shop.CoinItems().size(), 5u);
    Tap(*shop.CoinItems()[0]->btnBuy.Get());
    // The purchase is credited some frames later; reaching 1000 coins is the sign that the first
    // pack has arrived.
    ASSERT_TRUE(runner().RunUntil([] { return GameData::Inst().GetCoins() == 1000; }, 30));
    Tap(*shop.btnExit.Get());
    runner().Advance(0.4);
    EXPECT_FALSE(shop.IsShown());
    EXPECT_TRUE(LobbyUi().GetLivesWidget()->IsCounterVisibleForLayout());
}

}  // namespace
