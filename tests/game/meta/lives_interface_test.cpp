/*
 * Runs the lives widget and the out-of-lives popup in real lobby and level scenes, driven by a
 * test clock and a frame runner. A test sets the level and lives, enters a scene, then changes
 * lives, coins, ads or time and steps frames before reading labels and visibility. Analytics
 * events are checked as well, since they record where the popup was opened from and how lives were
 * gained.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/currency_counter.h"
#include "game/meta/lives_logic.h"
#include "game/meta/lives_widget.h"
#include "game/meta/lobby_fixture.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/out_of_lives_popup.h"
#include "game/meta/shop.h"
#include "game/state/game_data.h"
#include "service_kit/core/zarn_kit.h"
#include "support/scripted_ads.h"

namespace {

using engine::TimeSpan;
using game::GameData;
using game::LivesWidget;
using game::OutOfLivesPopup;

using test::ScriptedAds;

// The numbers below follow from this config: lives apply from level index 10, so 12 has them and 5
// does not; one life takes 1800 seconds, shown as 30:00; a full refill brings 5 lives for 900
// coins.
constexpr const char* kLivesOn =
    R"({"lobbyUnlockedFromLevel": 3, "enableLivesFromLevelIndex": 10, "maxLives": 5,
        "liveReplenishDurationSeconds": 1800, "liveFullRestoreSoftPrice": 900})";

class LivesInterfaceTest : public test::LobbyFixture {
  protected:
    // The scenes are set up first and the level and lives next, so the lobby already opens with
    // the given state. The short advance then gives it time to settle before the first check.
    void Enter(const std::string& config, int levelIndex, int lives) {
        SetUpScenes(config);
        GameData::Inst().SetCurrentLevelIndex(levelIndex);
        SetLives(lives);
        EnterLobby();
        runner().Advance(0.6);
    }
    LivesWidget& Widget() { return *LobbyUi().GetLivesWidget(); }
    OutOfLivesPopup& Popup() { return *LobbyUi().GetOutOfLivesPopup(); }
    static bool Shown(const engine::GameObject* object) {
        // Looks at the whole parent chain: an object that is active itself but sits under an
        // inactive parent counts as hidden, and so does a null pointer.
        return object != nullptr && object->activeInHierarchy();
    }
    game::LivesData& Lives() { return GameData::Inst().GetLivesData(); }
};

TEST_F(LivesInterfaceTest, TheWidgetShowsTheCountAndTheTimeToTheNextLife) {
    Enter(kLivesOn, 12, 2);
    EXPECT_EQ(Widget().labelAmount->text(), "<b>2</b>");
    EXPECT_TRUE(Shown(Widget().timerHolder.Get()));
    EXPECT_EQ(Widget().labelTimer->text(), "<b>30:00</b>");
    // Clock and frames are separate. Moving the clock changes the time, and the widget shows it
    // only after the runner has stepped. Here 1800 - 100 leaves 1700 seconds, or 28:20.
    clock_->Advance(TimeSpan::FromSeconds(100));
    runner().Step();
    EXPECT_EQ(Widget().labelTimer->text(), "<b>28:20</b>") << "minutes and two-digit seconds";
    EXPECT_FALSE(Shown(Widget().infiniteLivesIcon.Get()));

    // A life comes back on the wall clock; the count rises and the timer restarts.
    clock_->Advance(TimeSpan::FromSeconds(1700));
    runner().Advance(0.6);
    EXPECT_EQ(Widget().labelAmount->text(), "<b>3</b>");
    EXPECT_EQ(Widget().labelTimer->text(), "<b>30:00</b>");

    // A lower count than the last one shown is left to the loss animation.
    Lives().Set(1);
    runner().Step();
    EXPECT_EQ(Widget().labelAmount->text(), "<b>3</b>");

    // 1 + 5 would be 6, but the count stops at the maximum of 5.
    Lives().Add(5);
    runner().Step();
    EXPECT_EQ(Widget().labelAmount->text(), "<b>5</b>");
    EXPECT_FALSE(Shown(Widget().timerHolder.Get())) << "no timer with full lives";

    // Unlimited lives: the sign and the time left, no count and no add button.
    Lives().AddInfiniteLivesTime(600);
    runner().Step();
    EXPECT_TRUE(Shown(Widget().infiniteLivesIcon.Get()));
    EXPECT_FALSE(Shown(&Widget().labelAmount->gameObject()));
    EXPECT_FALSE(Shown(&Widget().btnAddLives->gameObject()));
    EXPECT_TRUE(Shown(Widget().timerHolder.Get()));
    EXPECT_EQ(Widget().labelTimer->text(), "<b>10:00</b>");
    // One second more than the 600 granted, so the unlimited period has run out.
    clock_->Advance(TimeSpan::FromSeconds(601));
    runner().Advance(0.6);
    EXPECT_FALSE(Shown(Widget().infiniteLivesIcon.Get())) << "the period ended at the ticker's pass";
    EXPECT_FALSE(Shown(&Widget().btnAddLives->gameObject())) << "full: the + would have nothing to offer";
    Lives().Set(4);
    runner().Step();
    EXPECT_TRUE(Shown(&Widget().btnAddLives->gameObject())) << "a life short";
}

TEST_F(LivesInterfaceTest, BeforeTheLivesLevelTheWidgetIsHidden) {
    Enter(kLivesOn, 5, 2);
    EXPECT_FALSE(Widget().gameObject().activeSelf());
    Lives().Add(1);
    runner().Step();
    // The lives are at 3 by now, so a refresh would have changed the text.
    EXPECT_EQ(Widget().labelAmount->text(), "<b>5</b>") << "as built: it never refreshes";
}

TEST_F(LivesInterfaceTest, TheCounterShowsOnlyWhileGameplayAndLayoutBothAllowIt) {
    Enter(kLivesOn, 12, 2);
    engine::GameObject& counter = Widget().counterRoot->gameObject();
    Widget().SetCounterVisibleForGameplay(false);
    Widget().SetCounterVisibleForLayout(true);
    EXPECT_FALSE(counter.activeSelf());
    // Layout is switched off before gameplay is switched on, so the two flags are not both true
    // until the last step, and each is seen blocking the counter alone.
    Widget().SetCounterVisibleForLayout(false);
    Widget().SetCounterVisibleForGameplay(true);
    EXPECT_FALSE(counter.activeSelf());
    Widget().SetCounterVisibleForLayout(true);
    EXPECT_TRUE(counter.activeSelf());
}

TEST_F(LivesInterfaceTest, ThePopupFollowsTheLivesAndClosesOnceTheyAreFull) {
    Enter(kLivesOn, 12, 0);
    // With no lives left, the play button opens the popup instead of a level.
    Click(*LobbyPanel().playButton.Get());
    ASSERT_TRUE(Popup().IsShown());
    EXPECT_EQ(Sent({"lives_shown"}).size(), 1u);
    EXPECT_NE(Sent({"lives_shown"})[0].find(R"("source":"outoflives")"), std::string::npos)
        << Sent({"lives_shown"})[0];
    EXPECT_EQ(Popup().labelLivesAmount->text(), "<b>0</b>");
    // The refill label shows what is missing, not the maximum: 5 - 0 gives +5 here, and 5 - 1
    // gives +4 after the first life returns.
    EXPECT_EQ(Popup().labelRefillLivesAmount->text(), "<b>+5</b>");
    EXPECT_EQ(Popup().labelSoftPrice->text(), "<b>900</b>");
    runner().Step();
    EXPECT_EQ(Popup().labelNextLiveIn->text(), "<b>30m 00s</b>");

    clock_->Advance(TimeSpan::FromSeconds(1800));
    runner().Advance(0.6);
    EXPECT_EQ(Popup().labelLivesAmount->text(), "<b>1</b>");
    EXPECT_EQ(Popup().labelRefillLivesAmount->text(), "<b>+4</b>");

    // Four periods pass in one jump, and the four missing lives have to come back together.
    clock_->Advance(TimeSpan::FromSeconds(4 * 1800));
    runner().Advance(0.6);
    EXPECT_FALSE(Popup().IsShown()) << "full lives close it";

    // Opened from the widget with full lives: it reports and closes on the next frame.
    Widget().btnAddLives->onClick.Invoke();
    EXPECT_TRUE(Popup().IsShown());
    runner().Step();
    EXPECT_FALSE(Popup().IsShown());
    const auto shown = Sent({"lives_shown"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find(R"("source":"widgetLobby")"), std::string::npos) << shown[1];
}

TEST_F(LivesInterfaceTest, TheCoinRefillFillsTheLivesForItsPriceOrOpensTheShop) {
    Enter(kLivesOn, 12, 1);
    // One coin below the price of 900, to test the limit from just underneath. The final balance
    // of zero also relies on the player starting without coins.
    GameData::Inst().ChangeCoins(899, "test");
    LivesWidget::OpenLivesPopup();
    runner().Advance(0.4);
    Click(*Popup().btnGainSoft.Get());
    EXPECT_TRUE(Popup().IsShown()) << "short of coins the popup stays";
    EXPECT_TRUE(LobbyUi().GetShop()->IsShown());
    EXPECT_EQ(LobbyUi().GetShop()->LastContext(), "shop_out_of_lives");
    EXPECT_EQ(Lives().GetAmount(), 1);
    // The shop is closed first so that the second click reaches the popup's button.
    LobbyUi().GetShop()->Hide();
    runner().Advance(0.4);

    GameData::Inst().ChangeCoins(1, "test");
    Click(*Popup().btnGainSoft.Get());
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_EQ(Lives().GetAmount(), 5);
    EXPECT_EQ(GameData::Inst().GetCoins(), 0) << "exactly the price";
    EXPECT_EQ(LobbyUi().GetCoinsCounter()->labelAmount->text(), "<b>0</b>")
        << "the display follows the spend";
    EXPECT_TRUE(Shown(Widget().heartRefillAnim.Get()));
    // A full refill shows the new total, while the single life from an ad shows +1.
    EXPECT_EQ(Widget().heartRefillText->text(), "<b>5</b>");
    EXPECT_EQ(Sent({"lives_refilled"}).size(), 1u);
    runner().Advance(3.1);
    EXPECT_FALSE(Shown(Widget().heartRefillAnim.Get()));
}

TEST_F(LivesInterfaceTest, ARewardedAdGivesOneLife) {
    // The test keeps its own shared pointer, so it can change the outcome of an ad after handing
    // the object over.
    auto ads = std::make_shared<ScriptedAds>();
    kit::ZarnKit::Ads().Initialize(ads);
    Enter(kLivesOn, 12, 0);
    LivesWidget::OpenLivesPopup();
    runner().Advance(0.6);
    game::RewardedButtonHandler& button = *Popup().btnGainRewarded.Get();
    ASSERT_TRUE(button.IsRewardedAvailable());

    ads->earned = false;
    Click(*button.GetButton());
    EXPECT_EQ(Lives().GetAmount(), 0) << "a cancelled ad gives nothing";
    EXPECT_TRUE(Popup().IsShown());

    ads->earned = true;
    Click(*button.GetButton());
    // The cancelled ad is in the list too: it records requests, not rewards, so two entries go
    // with one life gained.
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ad_rewarded_add_live", "ad_rewarded_add_live"}));
    EXPECT_EQ(Lives().GetAmount(), 1);
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_EQ(Widget().heartRefillText->text(), "<b>+1</b>");
    EXPECT_EQ(Sent({"life_bought"}).size(), 1u);
}

TEST_F(LivesInterfaceTest, TheLevelSceneHasItsOwnPair) {
    SetUpScenes(kLivesOn);
    GameData::Inst().SetCurrentLevelIndex(12);
    SetLives(3);
    // Loads a level directly instead of entering the lobby, so the widget and popup come from the
    // level's own interface.
    Load(test::kSmallLevel);
    game::UiManager& ui = Ui();
    ASSERT_NE(ui.GetLivesWidget(), nullptr);
    ASSERT_NE(ui.GetOutOfLivesPopup(), nullptr);
    EXPECT_EQ(ui.GetLivesWidget()->labelAmount->text(), "<b>3</b>");
    EXPECT_FALSE(ui.GetLivesWidget()->IsCounterVisibleForGameplay()) << "hidden while the level plays";
    // The call names no widget, yet it opens the popup of the current scene, and the event reports
    // widgetGame where the lobby's button reported widgetLobby.
    LivesWidget::OpenLivesPopup();
    EXPECT_TRUE(ui.GetOutOfLivesPopup()->IsShown());
    const auto shown = Sent({"lives_shown"});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(R"("source":"widgetGame")"), std::string::npos) << shown[0];
}

}  // namespace
