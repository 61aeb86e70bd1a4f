/*
 * Plays the lava event through the lobby as a player meets it: views open from the lobby's queue
 * or from a tap on the widget, and the tests read texts, positions and sent events. Two clocks are
 * in play: `clock_` moves the event between its window and its cooldown, while `runner()` steps
 * frames for animations and timers. A queued view gets a callback through `Process`, and
 * `completions` checks that it runs once and at the right moment. The event's progress lives in
 * `GameData` and the statics of `LavaEventUtil`, which the map reads and partly clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/events/event_views_fixture.h"
#include "game/events/lava_event_cooldown_panel.h"
#include "game/events/lava_event_panel.h"
#include "game/events/lava_event_start_panel.h"
#include "game/events/lava_event_util.h"
#include "game/events/lava_event_views.h"
#include "game/events/lava_event_widget.h"
#include "game/meta/reward_display.h"
#include "game/state/game_data.h"

namespace {

using engine::TimeSpan;
using game::GameData;
using game::LavaEventState;
using game::LavaEventUtil;

// One chain of 5 paying at its end, one of 7 paying at 5 and 7; a window and a cooldown of 12 h.
constexpr const char* kLava = R"({"lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 720,
  "cooldownMinutes": 720,
  "chains5": [{"rewardLevels": [5], "rewards": [{"coins": 500}]}],
  "chains7": [{"rewardLevels": [5, 7], "rewards": [{"coins": 300, "hammers": 1}, {"coins": 1000}]}]}})";

// Opens a lobby with `kLava` for each test, so a test starts inside an open window with no chain
// running. Rewards go to a recorder: they collect in `presented_`, and the flow behind them waits
// until the test calls `TakeReward`.
class LavaEventViewsTest : public test::EventViewsTest {
  protected:
    void SetUp() override {
        // The lobby has to be open first, because the next lines look the views up in it and keep
        // plain pointers that own nothing.
        OpenLobby(kLava);
        views_ = {&Lobby<game::LavaEventWidget>(), &Lobby<game::LavaEventStartPanel>(),
                  &Lobby<game::LavaEventPanel>(), &Lobby<game::LavaEventCooldownPanel>()};
        views_.panel->presentReward = RecordRewards();
    }
    static game::LavaEventData& Data() { return GameData::Inst().GetLavaEventData(); }
    game::LavaEventPanel& Map() { return *views_.panel; }
    game::LavaEventStartPanel& Start() { return *views_.startPanel; }
    // A chain of 7 started with `won` levels won since (the last one just now, in a level).
    void Won(int won) {
        // A failed ASSERT leaves only this helper, not the test that called it. The window must be
        // open here, so a test that wants a second chain first has to move the clock past the
        // cooldown.
        ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
        Data().StartEvent(true, 0);
        for (int i = 0; i < won; ++i) {
            LavaEventUtil::LevelCompleted();
        }
    }
    // `index` counts from zero while `rewardLevels` counts from one: the step that pays at 5 is
    // `IslandOf(4)`, and the last of the 7 is `IslandOf(6)`.
    [[nodiscard]] const game::LavaEventPanelIsland& IslandOf(int index) {
        return *Map().CurrentVariant()->Islands[static_cast<std::size_t>(index)].Get();
    }
    // The pin arrives by animation, so the tests accept a distance below 1 instead of an exact
    // match.
    [[nodiscard]] float PinDistanceTo(engine::Vector3 place) {
        return engine::Vector3::Distance(Map().playerPin->position(), place);
    }
    [[nodiscard]] std::vector<std::string> Offered() const { return Named({"lava_offered"}); }

    game::LavaEventViews views_;
};

TEST_F(LavaEventViewsTest, TheStartIsOfferedOncePerCycleAfterTheFirstLobbyAndTheWidgetStillOpensIt) {
    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    EXPECT_FALSE(Start().ShouldBeProcessed(true)) << "not on the first lobby of a run";
    ASSERT_TRUE(Start().ShouldBeProcessed(false));
    int completions = 0;
    Start().Process([&] { ++completions; }, false);
    EXPECT_TRUE(Start().IsShown());
    EXPECT_EQ(Start().ChainSelected(), 1) << "the chain of 7 comes preselected";
    ASSERT_EQ(Offered().size(), 1u);
    EXPECT_NE(Offered()[0].find(R"("forced":"True")"), std::string::npos) << Offered()[0];
    EXPECT_FALSE(Start().ShouldBeProcessed(false)) << "it is open";
    runner().Advance(1.2);
    EXPECT_EQ(Start().timerText->text(), "<b>12h 00m</b>") << "the window opened just now";
    Shoot("lava_start.png");

    // Closing the panel ends its turn in the queue: `completions` goes from 0 to 1, and the one
    // offer of this cycle is used up.
    Click(*Start().closeButton.Get());
    EXPECT_FALSE(Start().IsShown());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Start().ShouldBeProcessed(false)) << "offered once in this cycle";

    // A tap on the widget does not depend on the once-per-cycle rule. It is reported with `forced`
    // as False, which tells the two ways of opening apart in the sent events.
    Click(*views_.widget->button.Get());
    EXPECT_TRUE(Start().IsShown()) << "the widget opens it all the same";
    ASSERT_EQ(Offered().size(), 2u);
    EXPECT_NE(Offered()[1].find(R"("forced":"False")"), std::string::npos) << Offered()[1];
    runner().Advance(0.4);  // the close button grows in
    Click(*Start().closeButton.Get());
    EXPECT_EQ(completions, 1) << "the queue's callback is not called again by a later opening";

    // A new cycle offers it again.
    Data().EndEvent(false);
    // One minute more than the 720 of the cooldown, so the next window is open.
    clock_->Advance(TimeSpan::FromMinutes(721));
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
    EXPECT_FALSE(Data().ForcedStartDialog());
    EXPECT_FALSE(Start().IsShown());
    EXPECT_TRUE(Start().ShouldBeProcessed(false));
}

TEST_F(LavaEventViewsTest, StartingTheChainOfSevenOpensTheMapAndTheQueueGoesOnWhenItCloses) {
    int completions = 0;
    Start().Process([&] { ++completions; }, false);
    // The chain of 7 comes preselected, so the test goes to the chain of 5 and back; pressing the
    // second button alone would pass even if the buttons changed nothing.
    Click(*Start().chainButtons[0].Get());
    EXPECT_EQ(Start().ChainSelected(), 0);
    Click(*Start().chainButtons[1].Get());
    // The start panel closes here but keeps its turn in the queue while the map is open: it still
    // reports `IsProcessing`, and its callback runs when the map is closed.
    Click(*Start().startButton.Get());
    EXPECT_FALSE(Start().IsShown());
    ASSERT_TRUE(Map().IsShown()) << "the map takes over";
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::InProgress);
    EXPECT_TRUE(Data().Is7Chain());
    EXPECT_EQ(Named({"lava_start"}).size(), 1u);
    EXPECT_EQ(Map().levelsText->text(), "<b>0/7</b>");
    EXPECT_EQ(Map().CurrentVariant(), &Map().variant7);
    EXPECT_FALSE(Map().variant5.VariantRoot->activeSelf());
    runner().Advance(0.6);
    EXPECT_LT(PinDistanceTo(Map().variant7.IslandZero->position()), 1) << "on the start island";
    // Reward levels 5 and 7 are islands 4 and 6. The first shows a tooltip of its own, while the
    // 1000 coins of the last are shown by `finalRewardsDisplay`.
    EXPECT_TRUE(IslandOf(4).IsTooltipShown()) << "the step at 5 shows its reward";
    EXPECT_FALSE(IslandOf(6).IsTooltipShown()) << "the last step's reward is the final gift's";
    EXPECT_EQ(Map().finalRewardsDisplay->Reward().coins, 1000);
    EXPECT_TRUE(Start().IsProcessing()) << "the queue waits for the map";
    EXPECT_EQ(completions, 0);
    Shoot("lava_map.png");

    Click(*Map().closeButton.Get());
    EXPECT_FALSE(Map().IsShown());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Start().IsProcessing());
    // This opening does not come from the queue, so closing the map again must leave `completions`
    // at 1.
    Click(*views_.widget->button.Get());
    EXPECT_TRUE(Map().IsShown()) << "the widget opens the running chain's map";
    Click(*Map().closeButton.Get());
    EXPECT_EQ(completions, 1);
}

TEST_F(LavaEventViewsTest, AWonRewardStepJumpsThePinAndPresentsItsGift) {
    // The fifth win meets the first reward step, which pays its 300 coins at once. The map later
    // only shows that gift, so the balance is still 300 after the presentation.
    Won(5);
    EXPECT_EQ(GameData::Inst().GetCoins(), 300) << "credited when the level was won";
    ASSERT_TRUE(Map().ShouldBeProcessed(false));
    int completions = 0;
    Map().Process([&] { ++completions; }, false);
    // `Process` takes the flag down as it picks the animation up, so a later opening has no second
    // win to play.
    EXPECT_FALSE(LavaEventUtil::ShowLevelCompleteAnimation) << "played once";
    EXPECT_FALSE(Map().closeButton->gameObject().activeSelf());
    EXPECT_EQ(Map().levelsText->text(), "<b>4/7</b>") << "the map as it stood before the win";
    // The pin first stands on the fourth island, index 3, and 2.2 seconds in all after the opening
    // it has landed on the fifth. The counter goes from 4/7 to 5/7 along with it.
    runner().Advance(0.9);
    EXPECT_LT(PinDistanceTo(IslandOf(3).GetPinPlace()), 1);
    runner().Advance(1.3);
    EXPECT_LT(PinDistanceTo(IslandOf(4).GetPinPlace()), 1) << "jumped to the fifth island";
    EXPECT_TRUE(IslandOf(4).IsCompleted());
    EXPECT_EQ(Map().levelsText->text(), "<b>5/7</b>");
    Shoot("lava_map_win.png");
    ASSERT_TRUE(runner().RunUntil([&] { return !presented_.empty(); }, 120));
    EXPECT_EQ(presented_[0], game::RewardRemoteConfig(300, 1, 0));
    EXPECT_EQ(GameData::Inst().GetCoins(), 300) << "presented, not credited again";
    EXPECT_TRUE(Map().finalRewardsTooltip->gameObject().activeSelf())
        << "the final reward stays in its tooltip";
    // The map closes by itself after handing the gift over, yet the turn in the queue lasts until
    // the reward is taken. Calling back earlier would let the queue go on while the reward is
    // still on show.
    ASSERT_TRUE(runner().RunUntil([&] { return !Map().IsShown(); }, 120));
    EXPECT_EQ(completions, 0) << "the reward panel holds the queue";
    EXPECT_TRUE(Map().IsProcessing() || !presented_.empty());
    TakeReward();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(LavaEventUtil::PendingGift.has_value());
    EXPECT_EQ(LavaEventUtil::LastSelectedChain, -1);
}

TEST_F(LavaEventViewsTest, TheLastLevelOpensTheFinalGiftOnATap) {
    // Winning the last level ends the event at once, so the map has to play the win while the
    // state is already `OnCooldown`. It starts at 6/7 and reaches 7/7 from the chain just
    // finished.
    Won(7);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    int completions = 0;
    Map().Process([&] { ++completions; }, false);
    EXPECT_EQ(Map().levelsText->text(), "<b>6/7</b>");
    ASSERT_TRUE(runner().RunUntil([&] { return Map().IsGiftWaitingForTap(); }, 400));
    EXPECT_EQ(Map().levelsText->text(), "<b>7/7</b>") << "while the event already cools down";
    EXPECT_EQ(Map().finalGift->parent(), Map().frontOrderHolder.Get()) << "the gift came to the centre";
    Shoot("lava_final_gift.png");
    runner().Advance(2);
    EXPECT_TRUE(presented_.empty()) << "it waits for a tap";
    Click(*Map().giftTapArea.Get());
    // Taken right after the tap, as the burst is timed from it. The allowance of 2.5 / 60 is about
    // 0.042 seconds, two and a half frames at 60 a second, because the particles can only be seen
    // playing once a frame has run.
    const double tapped = engine().time().time;
    ASSERT_TRUE(runner().RunUntil([&] { return Map().finalGiftOpenParticles->IsPlaying(); }, 300));
    EXPECT_NEAR(engine().time().time - tapped, game::LavaEventPanel::GiftBurstAt, 2.5 / 60)
        << "the stars fly when the gift bursts";
    ASSERT_TRUE(runner().RunUntil([&] { return !presented_.empty(); }, 400));
    EXPECT_EQ(presented_[0].coins, 1000);
    ASSERT_TRUE(runner().RunUntil([&] { return !Map().IsShown(); }, 120));
    TakeReward();
    EXPECT_EQ(completions, 1);

    // The next opening puts the gift back home.
    Data().EndEvent(false);
    clock_->Advance(TimeSpan::FromMinutes(721));
    // A chain with no level won has no win to play, so the map opens at rest and shows whether the
    // gift's parent, its panel and its animator are back at their start.
    Won(0);
    Map().Show(nullptr);
    EXPECT_EQ(Map().finalGift->parent(), Map().giftContainer.Get());
    EXPECT_FALSE(Map().giftPanel->gameObject().activeSelf());
    EXPECT_TRUE(Map().finalGiftAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(LavaEventViewsTest, ALostChainShowsThePinFallingPastTheIslandItWasHeadingFor) {
    Won(3);
    LavaEventUtil::QueueFailAnimation();
    // The three wins left this flag up. With it down, the queued fall is what remains for the map
    // to play.
    LavaEventUtil::ShowLevelCompleteAnimation = false;
    LavaEventUtil::SwitchToNextEvent();  // the streak rules, as the lobby starts
    ASSERT_TRUE(Map().ShouldBeProcessed(false));
    int completions = 0;
    Map().Process([&] { ++completions; }, false);
    EXPECT_EQ(Map().levelsText->text(), "<b>3/7</b>");
    EXPECT_FALSE(Map().timerGroup->activeSelf());
    runner().Advance(0.5);
    const engine::Vector3 from = IslandOf(2).GetPinPlace();
    const engine::Vector3 island = IslandOf(3).GetPinPlace();
    runner().Advance(1.6);
    const engine::Vector3 along = (island - from).Normalized();
    // The vector from the island to the pin. With the pin coming from 0 and the island at 100, a
    // stop at 150 gives +50 and a stop at 50 gives -50: the length is the same, so the dot product
    // is needed to tell passing the island from falling short of it.
    const engine::Vector3 past = Map().playerPin->position() - island;
    EXPECT_GT(engine::Vector3::Dot(past, along), 0) << "beyond the fourth island, on the line from the pin";
    // The fall ends 50 canvas units from the island; `lossyScale` turns them into world units, so
    // the check does not depend on how the canvas is scaled.
    EXPECT_NEAR(past.Magnitude(), 50 * Map().transform().lossyScale().x, 1);
    Shoot("lava_map_fail.png");
    ASSERT_TRUE(runner().RunUntil([&] { return !Map().IsShown(); }, 200)) << "it closes on its own";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(LavaEventUtil::ShowFailAnimation);
}

TEST_F(LavaEventViewsTest, AFullChainStillRunningIsSettledWhenTheMapOpens) {
    Won(0);
    // Setting the count directly goes round `LevelCompleted`, which leaves a chain with 7 of 7
    // levels won but not yet finished or paid. Opening the map settles the last step only: the
    // balance becomes 1000, not 1300, as the 300 of the step at 5 are not added.
    Data().SetCurrentLevelsCompleted(7);
    Map().Show(nullptr);
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_EQ(GameData::Inst().GetCoins(), 1000) << "the last step's reward";
    EXPECT_NE(Named({"lava_finish"}).size(), 0u);
    EXPECT_TRUE(Map().IsAnimating()) << "and its win plays";
}

TEST_F(LavaEventViewsTest, TheEndOfTheWindowClosesTheOpenPopupsAndTheirCallbacksRun) {
    int completions = 0;
    Start().Process([&] { ++completions; }, false);
    // The window lasts 720 minutes, so 721 ends it and goes one minute into the cooldown. The
    // frames stepped next give the open panel time to notice, and its callback has to run even
    // though nobody pressed close, or the queue would wait for ever.
    clock_->Advance(TimeSpan::FromMinutes(721));
    runner().Advance(1.1);
    EXPECT_FALSE(Start().IsShown());
    EXPECT_EQ(completions, 1);

    ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    Click(*views_.widget->button.Get());
    ASSERT_TRUE(views_.cooldownPanel->IsShown());
    runner().Advance(1.1);
    // The cooldown counts from the end of the window, not from the moment a view noticed it: 720 -
    // 1 = 719 minutes are left, which is 11 h 59 m.
    EXPECT_EQ(views_.cooldownPanel->timerText->text(), "<b>11h 59m</b>");
    Shoot("lava_cooldown.png");
    clock_->Advance(TimeSpan::FromMinutes(720));
    runner().Advance(1.1);
    EXPECT_FALSE(views_.cooldownPanel->IsShown()) << "the window opened";

    Won(1);
    // A callback given to `Show` is honoured like one given to `Process`: the forced closing below
    // raises the count from 1 to 2.
    Map().Show([&] { ++completions; });
    clock_->Advance(TimeSpan::FromMinutes(721));
    runner().Advance(1.1);
    EXPECT_FALSE(Map().IsShown());
    EXPECT_EQ(completions, 2);
}

TEST_F(LavaEventViewsTest, TheWidgetShowsTheTimeOfItsStateAndHidesWhileOff) {
    struct Case {
        TimeSpan left;
        std::string text;
    };
    // The long time is given in days and hours, the shorter ones in hours and minutes. Seconds are
    // cut off, not rounded: 5:03:07 becomes 05:03 and 59 seconds become 00:00.
    for (const Case& c :
         {Case{TimeSpan::FromHours(30), "1d 6h"},
          Case{TimeSpan::FromHours(5) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(7), "05:03"},
          Case{TimeSpan::FromSeconds(59), "00:00"}}) {
        EXPECT_EQ(game::LavaEventWidget::FormatTime(c.left), c.text);
    }
    EXPECT_TRUE(views_.widget->gameObject().activeSelf());
    EXPECT_EQ(views_.widget->statusText->text(), "<b>12:00</b>");
    runner().Advance(0.6);  // the lobby's fade clears
    Shoot("lava_widget.png");
}

// Builds on the shared fixture directly, because the test opens a lobby with a different config in
// each pass, where `LavaEventViewsTest` would already have opened one with `kLava`.
class LavaEventWidgetOffTest : public test::EventViewsTest {};

TEST_F(LavaEventWidgetOffTest, TheWidgetHidesWhileTheEventIsOffOrLocked) {
    // `{}` configures no event at all; the other config has one, but it unlocks at level 5 and a
    // new player has not got that far.
    for (
        const char* config :
        {"{}",
         R"({"lavaEventUnlockLevel": 5, "lavaEvent": {"chains5": [{"rewardLevels": [5], "rewards": [{}]}]}})"}) {
        OpenLobby(config);
        const game::LavaEventViews views{&Lobby<game::LavaEventWidget>(), &Lobby<game::LavaEventStartPanel>(),
                                         &Lobby<game::LavaEventPanel>(),
                                         &Lobby<game::LavaEventCooldownPanel>()};
        EXPECT_FALSE(views.widget->gameObject().activeSelf()) << config;
        // The hidden button cannot be reached with the pointer, so the handler is called directly;
        // even then no panel may open.
        views.widget->Clicked();
        EXPECT_FALSE(views.startPanel->IsShown());
        EXPECT_FALSE(views.cooldownPanel->IsShown());
        // The next config needs a fresh start, so saved state and process state are both reset
        // before the relaunch; otherwise the first pass could influence the second.
        ResetGameState();
        ResetProcess();
        Relaunch();
    }
}

}  // namespace
