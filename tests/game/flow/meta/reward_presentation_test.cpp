/*
 * Checks how a reward moves from the stored balance to what the player sees. RewardUtility credits
 * GameData at once and opens the content panel; the panel collects by itself or after a claim, and
 * the lobby's counter then raises the displayed balance as coins land. The tests move the clock by
 * fixed amounts around those moments and compare the two balances, the label and the completion
 * callbacks. Inline displays, the tooltip and a store purchase are run in the same lobby, with the
 * inline displays given their flight targets by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/flow/meta/lobby_fixture.h"
#include "game/meta/lobby_ui_manager.h"
#include "game/shop/content_reward_panel.h"
#include "game/shop/currency_counter.h"
#include "game/shop/game_data_util.h"
#include "game/shop/iap_manager.h"
#include "game/shop/reward_display.h"
#include "game/shop/shop.h"
#include "game/shop/single_reward_display.h"
#include "game/state/game_data.h"
#include "game/state/reward_utility.h"
#include "game/ui/rewards_tooltip.h"

namespace {

using game::ContentRewardPanel;
using game::GameData;
using game::RewardPanelTheme;
using game::RewardRemoteConfig;
using game::RewardUtility;

// Starts its tests in an open lobby with no coins and records how the displayed balance moves. The
// accessors look up the current lobby at each call, so they follow it when EnterLobby replaces the
// old one.
class RewardPresentationTest : public test::LobbyFixture {
  protected:
    void SetUp() override {
        SetUpScenes(R"({"lobbyUnlockedFromLevel": 3})");
        GameData::Inst().SetCurrentLevelIndex(5);
        EnterLobby();
        runner().Advance(0.6);
        // Every change of the displayed balance, with the stored one at that moment.
        Visual().CoinsChanged().Add([this](int shown) {
            shownSteps_.push_back(shown - lastShown_);
            lastShown_ = shown;
            storedWhenShown_.push_back(GameData::Inst().GetCoins());
        });
        lastShown_ = Visual().GetCoins().GetAmount();
    }
    ContentRewardPanel& Panel() { return *LobbyUi().GetContentRewardPanel(); }
    game::GameVisualData& Visual() { return game::LobbyManager::Instance()->GetGameVisualData(); }
    game::CurrencyCounter& Counter() { return *LobbyUi().GetCoinsCounter(); }
    [[nodiscard]] std::string Label() { return Counter().labelAmount->text(); }
    // Steps until the panel has closed; answers the seconds it took.
    double RunUntilClosed(double limit = 5) {
        // Polls in steps of 0.05 s, so the answer is that coarse and a tolerance of 0.1 covers two
        // steps. A panel that never closes ends the loop at about the limit, which fails a caller
        // that compares the time.
        double waited = 0;
        while (Panel().IsShown() && waited < limit) {
            runner().Advance(0.05);
            waited += 0.05;
        }
        return waited;
    }

    std::vector<int> shownSteps_;
    // One stored balance for each entry of shownSteps_, until a test clears one of the two.
    std::vector<int> storedWhenShown_;
    int lastShown_ = 0;
};

TEST_F(RewardPresentationTest, ABundleIsCreditedAtOnceAndItsCoinsCountUpAsTheyLand) {
    int completions = 0;
    RewardUtility::GiveRewardShowingRewardPanel(RewardRemoteConfig(100, 2, 0), RewardUtility::SourceLavaEvent,
                                                false, [&] { ++completions; });
    EXPECT_EQ(GameData::Inst().GetCoins(), 100) << "credited before anything flies";
    EXPECT_EQ(Sent({"soft_income"}),
              (std::vector<std::string>{R"(soft_income {"amount":100,"total":100,"place":"lava_event"})"}));
    ASSERT_TRUE(Panel().IsShown());
    EXPECT_TRUE(Panel().coinsReward.IsShown());
    EXPECT_TRUE(Panel().hammersReward.IsShown());
    EXPECT_FALSE(Panel().shufflesReward.IsShown());
    EXPECT_EQ(Panel().hammersReward.AmountText->text(), "<b>+2</b>");
    EXPECT_EQ(Label(), "<b>0</b>");

    // Without a button it collects by itself: 0.5 s of scale-in, then 0.7 s.
    runner().Advance(1.15);
    // 1.15 s falls just short of the 1.2 s in total, and the next 0.1 s goes past it.
    EXPECT_FALSE(Panel().IsCollecting());
    runner().Advance(0.1);
    EXPECT_TRUE(Panel().IsCollecting());
    // With coins and hammers it closes 1.0 s after the collection started.
    const double closing = RunUntilClosed();
    // The clock stood at 1.25 s when the measuring began, 0.05 s into the collection, so about
    // 0.95 s is left and the tolerance takes up the difference.
    EXPECT_NEAR(closing, 1.0, 0.1);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(runner().RunUntil([&] { return Counter().CoinsInFlight() == 0; }, 200));
    // 100 / 6 is 16 in whole numbers; five coins bring 80 and the last brings the other 20.
    EXPECT_EQ(shownSteps_, (std::vector<int>{16, 16, 16, 16, 16, 20})) << "six coins, the rest on the last";
    EXPECT_EQ(Label(), "<b>100</b>");
    // lastShown_ is the final 100 by now, so the stored balance must have been at least that much
    // at the first landing too.
    for (std::size_t i = 0; i < storedWhenShown_.size(); ++i) {
        EXPECT_LE(lastShown_, storedWhenShown_[i]);
    }
    runner().Advance(2);
    EXPECT_EQ(completions, 1) << "the listener is called once";
    EXPECT_EQ(GameData::Inst().GetCoins(), 100) << "credited once, whatever the panel does";
}

TEST_F(RewardPresentationTest, CoinsFlyAsAtMostSixWhateverTheAmount) {
    struct Case {
        int amount;
        std::vector<int> steps;
    };
    // Five coins split into five of 1; seven give 7 / 6 = 1 for the first five and 2 for the last;
    // zero sends none and must not change the display.
    for (const Case& c : {Case{5, {1, 1, 1, 1, 1}}, Case{7, {1, 1, 1, 1, 1, 2}}, Case{0, {}}}) {
        shownSteps_.clear();
        // Credited before the flight, as the displayed balance is held to the stored one.
        GameData::Inst().ChangeCoins(c.amount, "test");
        Counter().StartCoroutine(Counter().TweenCollect(Counter().coinIcon, c.amount, 1.5f, 0.7f));
        runner().Advance(2);
        EXPECT_EQ(shownSteps_, c.steps) << c.amount;
    }
    EXPECT_EQ(Visual().GetCoins().GetAmount(), GameData::Inst().GetCoins());
}

TEST_F(RewardPresentationTest, WithAButtonThePanelWaitsForTheClaim) {
    int completions = 0;
    RewardRemoteConfig reward;
    reward.wheelSpins = 3;
    reward.livesSeconds = 900;
    RewardUtility::GiveRewardShowingRewardPanel(reward, RewardUtility::SourceWheelOfFortune, true,
                                                [&] { ++completions; });
    // Spins and lives are granted before the claim, which governs the panel and not the credit.
    EXPECT_EQ(GameData::Inst().GetWheelOfFortuneData().SpinTokensCount(), 3);
    EXPECT_TRUE(GameData::Inst().GetLivesData().HasInfiniteLives());
    EXPECT_EQ(Panel().livesSecondsReward.AmountText->text(), "<b>15:00</b>");
    EXPECT_EQ(Panel().livesSecondsReward.Amount(), 3) << "three hearts fly for a time";
    runner().Advance(3);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Panel().IsCollecting());
    Click(*Panel().claimButton.Get());
    EXPECT_TRUE(Panel().IsCollecting());
    EXPECT_FALSE(Panel().claimButton->gameObject().activeSelf());
    // Two lines add 0.2 s to the 0.9 s wait.
    EXPECT_NEAR(RunUntilClosed(), 1.1, 0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(RewardPresentationTest, ARewardGivenWhileOneIsShownWaitsItsTurn) {
    std::vector<std::string> closed;
    // The third argument asks for the claim button: this reward waits for a click, while the
    // second one, given false, collects by itself.
    Panel().DisplayReward(
        RewardRemoteConfig(10), false, true, [&] { closed.push_back("first"); },
        RewardPanelTheme::Snowflakes);
    EXPECT_TRUE(Panel().snowflakes->activeSelf());
    EXPECT_FALSE(Panel().title->activeSelf());
    Panel().DisplayReward(
        RewardRemoteConfig(0, 0, 4), false, false, [&] { closed.push_back("second"); },
        RewardPanelTheme::BattlePass);
    EXPECT_EQ(Panel().coinsReward.AmountText->text(), "<b>+10</b>") << "the first stays on screen";
    runner().Advance(0.6);
    Click(*Panel().claimButton.Get());
    ASSERT_TRUE(runner().RunUntil([&] { return !closed.empty(); }, 200));
    EXPECT_EQ(closed, (std::vector<std::string>{"first"}));
    // Checked with no further step after the first callback, so the queued reward must already be
    // on screen, with the coin line of the first one hidden.
    ASSERT_TRUE(Panel().IsShown()) << "the second opens when the first closes";
    EXPECT_TRUE(Panel().titleBattlePassReward->activeSelf());
    EXPECT_TRUE(Panel().shufflesReward.IsShown());
    EXPECT_FALSE(Panel().coinsReward.IsShown());
    runner().Advance(1.3);
    RunUntilClosed();
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RewardPresentationTest, TheDisplayedBalanceEndsAtTheStoredOneWhenCoinsAreCutShortOrSpent) {
    // Coins spent while others are in the air: the display never passes the stored balance.
    GameData::Inst().ChangeCoins(600, "test");
    Counter().StartCoroutine(Counter().TweenCollect(Counter().coinIcon, 600, 1.5f, 0.7f));
    runner().Advance(0.3);
    // Stored drops from 600 to 100 with coins still to land; adding their full amounts would leave
    // the display above it.
    GameData::Inst().ChangeCoins(-500, "lives_restore");
    game::GameDataUtil::SyncGameVisualData();
    runner().Advance(2);
    EXPECT_EQ(Visual().GetCoins().GetAmount(), 100);
    EXPECT_EQ(Label(), "<b>100</b>");

    // Coins whose flight is cut short: the display catches up once none is left in the air.
    GameData::Inst().ChangeCoins(300, "test");
    Counter().StartCoroutine(Counter().TweenCollect(Counter().coinIcon, 300, 1.5f, 0.7f));
    runner().Advance(0.2);
    // Kills the flights before they land, so their landing cannot bring the 300; the next step has
    // to raise the display from 100 to 400.
    engine::tween::KillAll();
    runner().Step();
    EXPECT_EQ(Counter().CoinsInFlight(), 0);
    EXPECT_EQ(Visual().GetCoins().GetAmount(), 400);
}

TEST_F(RewardPresentationTest, LeavingTheLobbyMidFlightLosesNoCoin) {
    RewardUtility::GiveRewardShowingRewardPanel(RewardRemoteConfig(250), RewardUtility::SourceChainOffer,
                                                false, {});
    runner().Advance(1.4);
    ASSERT_GT(Counter().CoinsInFlight(), 0);
    EnterLobby();
    EXPECT_EQ(GameData::Inst().GetCoins(), 250);
    // The new lobby's counter takes its figure from the stored 250, not from the coins that never
    // landed.
    EXPECT_EQ(LobbyUi().GetCoinsCounter()->labelAmount->text(), "<b>250</b>");
}

// ------------------------------------------------------------------------ inline displays

class InlineRewardTest : public RewardPresentationTest {
  protected:
    // Adds a component on a fresh 600 by 220 rectangle under the lobby panel. The reference is
    // good for as long as that game object lives, so it must not be used after the lobby is
    // reloaded.
    template <class T>
    T& Make(const char* name) {
        engine::ui::RectTransform& rect = engine::ui::MakeRect(LobbyPanel().transform(), name, {600, 220});
        return rect.gameObject().AddComponent<T>();
    }
    engine::ui::RectTransform& Bottom() {
        return engine::ui::MakeRect(LobbyPanel().transform(), "Bottom", {50, 50});
    }
};

TEST_F(InlineRewardTest, ABundleDisplayShowsItsKindsAndCompletesOnceAllHaveFlown) {
    auto& display = Make<game::RewardDisplay>("RewardDisplay");
    RewardRemoteConfig reward(50, 0, 2);
    reward.livesSeconds = 7200;
    display.SetReward(reward);
    ASSERT_NE(display.AmountText(game::RewardKind::Coins), nullptr);
    EXPECT_EQ(display.AmountText(game::RewardKind::Coins)->text(), "<b>50</b>");
    EXPECT_EQ(display.AmountText(game::RewardKind::Shuffles)->text(), "<b>2</b>");
    EXPECT_EQ(display.AmountText(game::RewardKind::LivesSeconds)->text(), "<b>2h</b>");
    EXPECT_EQ(display.AmountText(game::RewardKind::Hammers), nullptr);
    // Coins, shuffles and lives are shown, and three lines have two gaps between them.
    EXPECT_EQ(display.ShownSplitters(), 2);
    display.SetTargets(&Bottom(), nullptr);
    GameData::Inst().ChangeCoins(50, "test");
    int completions = 0;
    display.Fly([&] { ++completions; });
    // The bundle's last flight ends between 0.9 s and 1.5 s; the later 2 s show that the callback
    // is not repeated.
    runner().Advance(0.9);
    EXPECT_EQ(completions, 0);
    runner().Advance(0.6);
    EXPECT_EQ(completions, 1);
    runner().Advance(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Label(), "<b>50</b>");

    // With nothing to fly the caller is not left waiting.
    display.SetReward(RewardRemoteConfig::Empty());
    display.Fly([&] { ++completions; });
    // Two frames are enough for the empty reward's callback, which brings the count from 1 to 2.
    runner().Step();
    runner().Step();
    EXPECT_EQ(completions, 2);
}

TEST_F(InlineRewardTest, ASingleDisplayShowsTheFirstKindButFliesThemAll) {
    auto& display = Make<game::SingleRewardDisplay>("SingleRewardDisplay");
    display.SetReward(RewardRemoteConfig(50, 3, 0));
    EXPECT_EQ(display.ShownKind(), game::RewardKind::Coins);
    EXPECT_EQ(display.Count()->text(), "<b>50</b>");
    display.SetTargets(&Bottom(), nullptr);
    int completions = 0;
    // Coins and hammers each call back here, giving 2, where RewardDisplay calls once for the
    // whole bundle.
    display.Fly([&] { ++completions; });
    runner().Advance(2);
    EXPECT_EQ(completions, 2) << "once per kind";

    RewardRemoteConfig spins;
    spins.wheelSpins = 2;
    display.SetReward(spins);
    EXPECT_EQ(display.Count()->text(), "<b>x2</b>");
    display.SetReward(RewardRemoteConfig::Empty());
    EXPECT_FALSE(display.ShownKind().has_value());
}

TEST_F(InlineRewardTest, TheTooltipListsTheNonZeroAmounts) {
    game::RewardsTooltip& tooltip = game::MakeRewardsTooltip(LobbyPanel().transform());
    RewardRemoteConfig reward(120, 2, 0);
    reward.livesSeconds = 900;
    tooltip.SetupRewards(reward);
    EXPECT_TRUE(tooltip.coins->gameObject().activeSelf());
    EXPECT_TRUE(tooltip.hammer->gameObject().activeSelf());
    EXPECT_FALSE(tooltip.shuffle->gameObject().activeSelf());
    EXPECT_TRUE(tooltip.life->gameObject().activeSelf());
    EXPECT_EQ(tooltip.coins->valueText->text(), "<b>120</b>");
    EXPECT_EQ(tooltip.life->valueText->text(), "<b>900</b>");
    EXPECT_TRUE(tooltip.splitter_2->activeSelf());
    EXPECT_FALSE(tooltip.splitter_4->activeSelf());
    EXPECT_FALSE(tooltip.splitter_6->activeSelf());
}

// ----------------------------------------------------------------------------- purchases

class PurchaseRewardTest : public test::LobbyFixture {};

TEST_F(PurchaseRewardTest, ACompletedPurchaseShowsItsRewardAndClosesTheShop) {
    SetUpScenesWithTheStore();
    GameData::Inst().SetCurrentLevelIndex(40);
    EnterLobby();
    runner().Advance(0.6);
    LobbyUi().ShowCoinsShop("lobby_shop_hud");
    runner().Advance(0.4);
    game::IAPManager::Purchase("OfferPack0");
    runner().StepFrames(4);
    ContentRewardPanel& panel = *LobbyUi().GetContentRewardPanel();
    ASSERT_TRUE(panel.IsShown());
    // The amounts are resolved from the same pack id, so the test holds no figures of its own; a
    // kind is expected on the panel from an amount of 1.
    const RewardRemoteConfig reward = game::IAPManager::ResolveReward("OfferPack0");
    EXPECT_EQ(panel.coinsReward.IsShown(), reward.coins >= 1);
    EXPECT_EQ(panel.hammersReward.IsShown(), reward.hammers >= 1);
    EXPECT_FALSE(panel.claimButton->gameObject().activeSelf()) << "a purchase collects by itself";
    runner().Advance(0.3);
    EXPECT_FALSE(LobbyUi().GetShop()->IsShown()) << "closed behind the reward";
    // Covers the 1.2 s before collecting and the flight after it, by when the label must equal the
    // stored balance.
    runner().Advance(3);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(LobbyUi().GetCoinsCounter()->labelAmount->text(),
              "<b>" + std::to_string(GameData::Inst().GetCoins()) + "</b>");
}

}  // namespace
