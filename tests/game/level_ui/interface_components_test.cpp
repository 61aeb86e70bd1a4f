/*
 * Drives small level-screen widgets in a live scene. Each fixture test boots the game state with
 * an empty JSON config, builds its widget on a fresh canvas, then steps or advances the runner so
 * that queued input, polling and animations take effect before the checks. Clicks arrive as queued
 * input or by invoking a button's listeners directly, and results come back through captured
 * counters, a scripted ad service and the engine's log. The last test works on a plain reward
 * table without the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/background_click_handler.h"
#include "game/level_ui/booster_button.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/label_time_to_be_added.h"
#include "game/level_ui/look.h"
#include "game/level_ui/message_box_panel.h"
#include "game/level_ui/platform_icon_selector.h"
#include "game/level_ui/rewarded_button_handler.h"
#include "game/level_ui/scene_widgets.h"
#include "game/meta/reward_view_database.h"
#include "game/state/game_data.h"
#include "game/state/state_fixture.h"
#include "service_kit/core/zarn_kit.h"
#include "support/scripted_ads.h"

namespace {

namespace ui = engine::ui;
using game::BackButtonHandler;
using game::MessageBoxPanel;
using game::RewardedButtonHandler;
using game::RewardedButtonState;

using test::ScriptedAds;

class InterfaceComponentsTest : public test::StateTest {
  protected:
    // A static reset, made before SetUp builds anything, so that handlers left by an earlier test
    // in the same process cannot take this test's back presses.
    InterfaceComponentsTest() { BackButtonHandler::ResetForTests(); }

    void SetUp() override {
        BootWith("{}");
        canvas_ = &game::look::MakeSceneCanvas(engine(), "Canvas", 0);
    }

    // A popup-like panel with a close button that carries a back-key handler.
    struct Panel {
        // A plain pointer, not ownership: closing deactivates the object instead of destroying it,
        // so a test can open the same panel again.
        engine::GameObject* root;
        int closes = 0;
    };
    std::unique_ptr<Panel> MakePanel(const std::string& name) {
        auto panel = std::make_unique<Panel>();
        ui::RectTransform& root = ui::MakeStretched(canvas_->transform(), name);
        panel->root = &root.gameObject();
        // The click lambda keeps this raw pointer. It stays valid when the unique_ptr is handed to
        // the caller, because the Panel itself does not move, but the caller must hold on to the
        // unique_ptr for as long as the button can be clicked.
        Panel* self = panel.get();
        ui::Button& close = ui::MakeButton(root, "x", {100, 100}, [self] {
            ++self->closes;
            self->root->SetActive(false);
        });
        close.gameObject().AddComponent<BackButtonHandler>();
        return panel;
    }
    // Press and release go in on separate steps, so a call is one whole press and the next call
    // starts from a released key.
    void PressBack() {
        engine().input().QueueKey(engine::Key::Escape, true);
        runner().Step();
        engine().input().QueueKey(engine::Key::Escape, false);
        runner().Step();
    }

    ui::Canvas* canvas_ = nullptr;
};

TEST_F(InterfaceComponentsTest, TheBackKeyClicksOnlyTheTopmostPanelOnePressAtATime) {
    auto first = MakePanel("First");
    auto second = MakePanel("Second");
    runner().Step();
    PressBack();
    EXPECT_EQ(second->closes, 1) << "the panel enabled last is on top";
    EXPECT_EQ(first->closes, 0) << "the same press does not reach the panel below";
    PressBack();
    EXPECT_EQ(first->closes, 1);
    PressBack();
    EXPECT_EQ(first->closes + second->closes, 2) << "nothing open, nothing clicked";

    // A reopened panel goes back on top; a blocker above it holds the key until it goes.
    first->root->SetActive(true);
    ui::RectTransform& win = ui::MakeStretched(canvas_->transform(), "WinPanel");
    // The blocking object has no button, so it takes the press and clicks nothing: the first
    // panel's count stays at 1 here and reaches 2 only once this object is inactive.
    BackButtonHandler::PreventBackButtonWorking(win.gameObject());
    runner().Step();
    PressBack();
    EXPECT_EQ(first->closes, 1) << "the blocker is on top";
    win.gameObject().SetActive(false);
    PressBack();
    EXPECT_EQ(first->closes, 2) << "a deactivated blocker stops blocking at the next press";
}

TEST_F(InterfaceComponentsTest, AToastScalesInHoldsFadesAndRestartsForANewMessage) {
    // No panel has been initialised at this point, so there is nothing to show the message on and
    // the call ends in a logged error.
    MessageBoxPanel::ShowMessage("too early");
    EXPECT_TRUE(Logged(engine::LogType::Error, "MessageBoxPanel is not initialized"));
    MessageBoxPanel& panel = game::MakeMessageBoxPanel(engine());
    panel.Init();
    runner().Step();
    MessageBoxPanel& second = game::MakeMessageBoxPanel(engine());
    second.Init();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Two MessageBoxPanel"));
    EXPECT_EQ(MessageBoxPanel::Instance(), &panel) << "the first stays";

    MessageBoxPanel::ShowMessage("Purchase failed, please check your connection");
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.messageText->text(), "Purchase failed, please check your connection");
    // The starting values are set inside ShowMessage, before a frame has run. Later, 0.35 + 0.9 =
    // 1.25 s is still short of 0.3 in + 1 held = 1.3 s, so the fade out has not begun.
    EXPECT_FLOAT_EQ(panel.message->alpha, 0.3f);
    EXPECT_FLOAT_EQ(panel.message->transform().localScale().x, 0.6f);
    runner().Advance(0.35);
    EXPECT_FLOAT_EQ(panel.message->alpha, 1);
    EXPECT_FLOAT_EQ(panel.message->transform().localScale().x, 1);
    runner().Advance(0.9);
    EXPECT_FLOAT_EQ(panel.message->alpha, 1) << "it holds a second";
    // A new message mid-show starts over with its own text.
    MessageBoxPanel::ShowMessage("Signed in");
    EXPECT_EQ(panel.messageText->text(), "Signed in");
    // Counted from the second message, 1.5 s lies inside the fade out, which runs from 1.3 to 1.6
    // s, and 1.8 s lies after it. Had the first show's clock run on, the panel would have gone
    // 0.35 s after the new message.
    runner().Advance(1.5);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    runner().Advance(0.3);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "0.3 in, 1 s held, 0.3 out";
}

TEST_F(InterfaceComponentsTest, ARewardedButtonFollowsTheAdsReadinessAndReportsTheResult) {
    auto ads = std::make_shared<ScriptedAds>();
    ads->rewardedReady = false;
    kit::ZarnKit::Ads().Initialize(ads);
    ui::Button& button = ui::MakeButton(canvas_->transform(), "watch", {300, 120});
    auto& handler = button.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &button;
    runner().Step();
    std::vector<bool> results;
    handler.Init("ad_rewarded_booster", [&](bool success) { results.push_back(success); });
    EXPECT_EQ(handler.State(), RewardedButtonState::RewardedNotAvailable);
    EXPECT_FALSE(button.interactable());

    ads->rewardedReady = true;
    runner().Advance(0.55);
    EXPECT_EQ(handler.State(), RewardedButtonState::RewardedAvailable) << "polled twice a second";
    EXPECT_TRUE(button.interactable());
    // Invoke runs the listeners without a pointer event and the scripted ad answers inside the
    // call, so the results can be read with no frame in between. Both clicks ask for the ad; the
    // earned flag alone makes the second one false.
    button.onClick.Invoke();
    ads->earned = false;
    button.onClick.Invoke();
    EXPECT_EQ(ads->rewarded, (std::vector<std::string>{"ad_rewarded_booster", "ad_rewarded_booster"}));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    handler.SetInteractable(false);
    runner().Advance(0.6);
    EXPECT_FALSE(button.interactable()) << "switched off, it stays off with an ad ready";
    handler.SetInteractable(true);

    // A free reward needs no ad, and a pre-click handler may take the click over.
    ads->rewardedReady = false;
    handler.SetForceFreeReward(true);
    runner().Advance(0.6);
    EXPECT_TRUE(button.interactable());
    button.onClick.Invoke();
    EXPECT_EQ(ads->rewarded.size(), 2u);
    EXPECT_EQ(results.back(), true);
    bool taken = false;
    // This Init replaces the earlier one. The results hold true, false, true by now and stay at
    // three: the pre-click handler returns true, which ends the click there, and a leftover
    // listener from the first Init would have added a fourth.
    handler.Init(
        "ad_rewarded_booster", [&](bool success) { results.push_back(success); },
        [&] {
            taken = true;
            return true;
        });
    button.onClick.Invoke();
    EXPECT_TRUE(taken);
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(InterfaceComponentsTest, ARewardedButtonWithoutItsParts) {
    ui::Button& button = ui::MakeButton(canvas_->transform(), "watch", {300, 120});
    auto& handler = button.gameObject().AddComponent<RewardedButtonHandler>();
    handler.button = &button;
    runner().Advance(0.6);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Placement is not set")) << "polled before Init";
    EXPECT_FALSE(handler.IsAbleToClick());
    int old = 0;
    // Added from outside before Init. A null action makes Init log an error and must not clear the
    // listeners already on the button.
    button.onClick.Add([&] { ++old; });
    handler.Init("ad_rewarded_booster", nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "Forgot to provide not null onClick action"));
    button.onClick.Invoke();
    EXPECT_EQ(old, 1) << "the button keeps its own listeners";
}

TEST_F(InterfaceComponentsTest, ABackgroundClickReportsTheClick) {
    ui::Image& dimmer = ui::MakeBlocker(canvas_->transform(), engine::Color{0, 0, 0, 0.5f});
    auto& handler = dimmer.gameObject().AddComponent<game::BackgroundClickHandler>();
    int clicks = 0;
    int extended = 0;
    handler.onClick.Add([&] { ++clicks; });
    handler.onClickExtended.Add([&](ui::PointerEventData&) { ++extended; });
    runner().Step();
    // A click is a press and a release over the same object, so both use one point, on separate
    // frames. The single click then raises the plain and the extended event once each.
    engine().input().QueuePointer({engine::PointerPhase::Down, {100, 100}});
    runner().Step();
    engine().input().QueuePointer({engine::PointerPhase::Up, {100, 100}});
    runner().Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(extended, 1);
}

TEST_F(InterfaceComponentsTest, ThePlatformIconShowsTheAndroidOneWhenThereIsOne) {
    ui::RectTransform& holder = ui::MakeRect(canvas_->transform(), "StoreIcon", {100, 100});
    ui::RectTransform& android = ui::MakeRect(holder, "Android", {100, 100});
    ui::RectTransform& ios = ui::MakeRect(holder, "Ios", {100, 100});
    // Turned off first, so the check below can pass only if the selector turns it on.
    android.gameObject().SetActive(false);
    auto& selector = holder.gameObject().AddComponent<game::PlatformIconSelector>();
    selector.androidIcon = &android.gameObject();
    selector.iosIcon = &ios.gameObject();
    ui::RectTransform& plain = ui::MakeRect(canvas_->transform(), "Plain", {100, 100});
    ui::RectTransform& own = ui::MakeRect(plain, "Own", {100, 100});
    plain.gameObject().AddComponent<game::PlatformIconSelector>();
    runner().Step();
    EXPECT_TRUE(android.gameObject().activeSelf());
    EXPECT_FALSE(ios.gameObject().activeSelf());
    EXPECT_TRUE(own.gameObject().activeSelf()) << "without an Android icon the object keeps its own";
}

TEST_F(InterfaceComponentsTest, ATimeBonusLabelAndALockedBoosterFace) {
    ui::Text& text = ui::MakeText(canvas_->transform(), "", {200, 60});
    auto& bonus = text.gameObject().AddComponent<game::LabelTimeToBeAdded>();
    bonus.label = &text;
    bonus.SetText("15");
    EXPECT_EQ(text.text(), "+15s");

    auto& face = ui::MakeRect(canvas_->transform(), "Locked", {100, 100})
                     .gameObject()
                     .AddComponent<game::BoosterButtonLockedView>();
    game::BoosterData& hammer =
        game::GameData::Inst().GetBoostersData().GetBoosterData(game::BoosterType::Hammer);
    face.Init(hammer);
    EXPECT_EQ(face.Data(), &hammer);
    face.SetActive(false);
    EXPECT_FALSE(face.gameObject().activeSelf());
    face.ShowHint();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Locked"), 1);
}

// The table decides, not the reward: an empty one gives null, coins and hammer give coins, the
// first entry. The gift entry is appended last and still wins, so its place in the table does not
// matter.
TEST(RewardViewDatabaseTest, TheKeylessEntryElseTheFirst) {
    game::RewardViewDatabase database;
    EXPECT_EQ(database.GetRewardIcon(game::RewardRemoteConfig(5)), nullptr) << "an empty table";
    database.rewards = {{"coins", &game::icons::Coin}, {"hammer", &game::icons::Hammer}};
    EXPECT_EQ(database.GetRewardIcon(game::RewardRemoteConfig(0, 3, 0)), &game::icons::Coin)
        << "the bundle does not choose";
    database.rewards.push_back({"", &game::icons::Gift});
    EXPECT_EQ(database.GetRewardIcon(game::RewardRemoteConfig(5)), &game::icons::Gift);
}

}  // namespace
