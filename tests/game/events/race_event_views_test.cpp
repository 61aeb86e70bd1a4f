/*
 * Drives the race event's lobby panels through whole player journeys: a running stage, a lost one,
 * a won one, the first welcome, the announcement of the next stage, and the lobby widget. A test
 * puts the race into a known state, through saved preferences or calls on the race data, and opens
 * the lobby. It then processes a panel with a callback that counts completions, moves time with
 * the runner and checks what is shown. Preferences and the clock must be set before the lobby
 * opens, while time-driven changes such as timers, jumps and follow-up panels are checked after an
 * advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/events/blomp_racer.h"
#include "game/events/event_views_fixture.h"
#include "game/events/race_event_debug_buttons.h"
#include "game/events/race_event_info_panel.h"
#include "game/events/race_event_intro_panel.h"
#include "game/events/race_event_panel.h"
#include "game/events/race_event_welcome_panel.h"
#include "game/events/race_event_widget.h"
#include "game/level_ui/audio_manager.h"
#include "game/meta/reward_display.h"
#include "game/meta/rewards_tooltip.h"
#include "game/online/name_change_panel.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/game_data.h"
#include "game/state/prefs/player_prefs_values.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::GameData;
using game::RaceEventState;
using game::RacerData;

// Sets nothing but the unlock level. The figures expected below, such as 20 wins for stage index 9
// or 200 coins for index 3, therefore come from the race's defaults, and changing those defaults
// changes these tests.
constexpr const char* kRace = R"({"raceEventUnlockLevel": 0})";

// The month is fixed at June 2024, where the 8th is a Saturday and the 10th a Monday. A test
// therefore only names a day and a time of the same weekend.
DateTime Local(int day, int hour, int minute = 0) {
    return DateTime(2024, 6, day, hour, minute, 0, DateTimeKind::Local);
}

// Starts from the lobby fixture and adds saved race state and short ways to reach the panels. The
// clock is set in the constructor, so it already stands inside the window when a test body opens
// the lobby.
class RaceEventViewsTest : public test::EventViewsTest {
  protected:
    // Saturday morning, inside the default weekly window.
    RaceEventViewsTest() { clock_->Set(Local(8, 10)); }

    void Open(const std::string& config = kRace) {
        OpenLobby(config);
        // This has to follow OpenLobby(), since the panel is looked up in the lobby. From here a
        // prize lands in presented_, and a test ends its presentation with TakeReward().
        Board().presentReward = RecordRewards();
    }
    // A running stage with this team, as an earlier run left it, then the lobby.
    void Running(const std::vector<RacerData>& team, int stage) {
        // The preferences are written before Open() so that the lobby comes up on a stage already
        // in progress.
        engine().prefs().SetString("Race_TeamData", game::RaceTeamData{team}.ToJsonText());
        engine().prefs().SetInt("Race_IsStarted", 1);
        engine().prefs().SetInt("Race_RewardCollected", 1);
        engine().prefs().SetInt("Race_StageIndex", stage);
        // With the welcome and the forced rules both switched off, neither can open over the board
        // during a test of the stage itself.
        engine().prefs().SetInt("Race_IsWelcome", 0);
        engine().prefs().SetInt("Race_IsForceFirstInfo", 0);
        game::prefs::PlayerPrefsDatetimeValue("Race_StageStartTime", DateTime::MinValue)
            .SetValue(game::AdjustableDateTime::Now());
        game::prefs::PlayerPrefsDatetimeValue("Race_StageFinishTime", DateTime::MinValue)
            .SetValue(Local(10, 0));
        Open();
    }
    // Leaving oldWins out, or passing a negative number, means no change since the last opening,
    // so the racer has nothing to animate. Zero is a real value: Rival("Bo", 3, 0) climbs from 0
    // to 3.
    static RacerData Rival(const std::string& name, int wins, int oldWins = -1) {
        RacerData racer;
        racer.name = name;
        racer.wins = wins;
        racer.oldWins = oldWins < 0 ? wins : oldWins;
        racer.totalWins = wins;
        racer.difficulty = 0.5f;
        return racer;
    }
    // The name given here is not what the board prints: the label of the player's own racer is
    // taken from the online data's player name.
    static RacerData You(int wins, int oldWins = -1) {
        RacerData racer = Rival("YOU", wins, oldWins);
        racer.isPlayer = true;
        racer.difficulty = 0;
        return racer;
    }
    static game::RaceEventData& Race() { return GameData::Inst().RaceData(); }
    game::RaceEventPanel& Board() { return Lobby<game::RaceEventPanel>(); }
    game::RaceEventIntroPanel& Intro() { return Lobby<game::RaceEventIntroPanel>(); }
    // The slot is the racer's index in the team passed to Running(), not its place in the race.
    // The player is third in those teams, hence slot 2 throughout, whatever its place.
    game::BlompRacer& RacerView(int slot) { return *Board().racers[static_cast<std::size_t>(slot)].Get(); }
    // Read from the lowest shelf to the highest, so front() is the bottom label and back() the
    // goal.
    [[nodiscard]] std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& label : Board().shelvesTexts) {
            labels.push_back(label->text());
        }
        return labels;
    }
    static bool Active(const engine::Object* object) { return Shown(object); }
};

TEST_F(RaceEventViewsTest, StageZeroPutsEachRacerOnTheShelfOfItsStreak) {
    // The wins are 4, 0, 3, 1 and 2, so the places by slot are 1, 5, 2, 4 and 3. A racer with n
    // wins stands on shelf index n, whose label reads n + 1: the player with 3 wins is on index 3,
    // labelled 4.
    Running({Rival("Ana", 4), Rival("Bo", 0), You(3), Rival("Cy", 1), Rival("Di", 2)}, 0);
    ASSERT_TRUE(Board().ShouldBeProcessed(false));
    EXPECT_FALSE(Board().ShouldBeProcessed(true)) << "not on the first lobby of a run";
    int completions = 0;
    // The callback tells the lobby queue that this panel is done. It must run once, on closing,
    // and not while the board is still open.
    Board().Process([&] { ++completions; }, false);
    ASSERT_TRUE(Board().IsShown());
    EXPECT_FALSE(Board().fog->activeSelf());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"<b>1 LEVEL</b>", "<b>2 LEVEL</b>", "<b>3 LEVEL</b>",
                                                  "<b>4 LEVEL</b>", "<b>5 LEVEL</b>"}));
    EXPECT_EQ(RacerView(0).ShelfIndex(), 4) << "the rival at 4";
    EXPECT_EQ(RacerView(2).ShelfIndex(), 3) << "the player at 3";
    EXPECT_EQ(RacerView(1).ShelfIndex(), 0);
    EXPECT_EQ(RacerView(0).placeText->text(), "<b>1</b>");
    EXPECT_EQ(RacerView(2).placeText->text(), "<b>2</b>");
    EXPECT_EQ(RacerView(1).placeText->text(), "<b>5</b>");
    EXPECT_TRUE(RacerView(0).crown->activeSelf());
    EXPECT_FALSE(RacerView(2).crown->activeSelf());
    EXPECT_EQ(RacerView(2).progressText->text(), "<b>3/5</b>");
    // Slot 2 was saved as "YOU", so this shows that the saved name is replaced for the player.
    EXPECT_EQ(RacerView(2).nameText->text(), "<b>" + GameData::Inst().OnlineData().PlayerName() + "</b>");
    EXPECT_EQ(Board().stageText->text(), "<b>1 STAGE</b>");
    EXPECT_TRUE(Board().playButton->gameObject().activeSelf());
    EXPECT_TRUE(Board().timerHeader->activeSelf());
    EXPECT_FALSE(Board().playClaimButton->gameObject().activeSelf());
    EXPECT_FALSE(Board().loseHeader->activeSelf());
    EXPECT_TRUE(Board().tooltip->gameObject().activeSelf());
    // The tooltip must offer the prize of the stage being run, so it is compared with the current
    // stage's config and not with a written-out amount.
    EXPECT_EQ(Board().tooltipRewards->Reward(), Race().RaceConfig().rewards);
    EXPECT_TRUE(Board().boxes[0]->activeSelf());
    EXPECT_FALSE(Board().boxes[1]->activeSelf());
    runner().Advance(1.2);
    // From Saturday 10:00 to the finish at Monday 00:00 is 38 hours, which is 1 day and 14 hours.
    EXPECT_EQ(Board().timerText->text(), "<b>1d 14h</b>");
    Shoot("race_board.png");
    Click(*Board().backButton.Get());
    EXPECT_FALSE(Board().IsShown());
    EXPECT_EQ(completions, 1);
}

TEST_F(RaceEventViewsTest, ALongStageHidesItsUpperShelvesInTheFog) {
    // Five shelves cannot show 20 wins one by one. The lowest label follows the player, 10 + 2 - 4
    // = 8, while the top one stays at the goal. Bo with 0 wins is far below label 8 and is held on
    // shelf 0, and Ana with 15 falls in the fogged range and goes to shelf 4.
    Running({Rival("Ana", 15), Rival("Bo", 0), You(10), Rival("Cy", 19), Rival("Di", 2)}, 9);
    Board().Process({}, false);
    ASSERT_EQ(Race().RaceConfig().wins, 20);
    EXPECT_TRUE(Board().fog->activeSelf());
    EXPECT_EQ(Board().fogText->text(), "<b>11-19 LEVELS</b>");
    EXPECT_EQ(Labels().front(), "<b>8 LEVEL</b>") << "m = 10 + 2 - 4";
    EXPECT_EQ(Labels().back(), "<b>20 LEVEL</b>");
    EXPECT_EQ(RacerView(2).ShelfIndex(), 3) << "the player never stands in the fog";
    EXPECT_EQ(RacerView(0).ShelfIndex(), 4);
    EXPECT_TRUE(RacerView(0).mask->gameObject().activeSelf()) << "a rival in the fog is masked";
    EXPECT_FALSE(RacerView(2).mask->gameObject().activeSelf());
    EXPECT_EQ(RacerView(1).ShelfIndex(), 0);
    EXPECT_FALSE(RacerView(1).mask->gameObject().activeSelf());
    runner().Advance(0.6);
    Shoot("race_board_fog.png");
}

TEST_F(RaceEventViewsTest, RacersJumpShelfByShelfAndFallInOneMove) {
    // Ana drops from 3 wins to 0 and Bo rises from 0 to 3, while the others keep their wins and
    // stay put. One opening thus covers both kinds of movement.
    Running({Rival("Ana", 0, 3), Rival("Bo", 3, 0), You(1), Rival("Cy", 1), Rival("Di", 2)}, 0);
    game::AudioManager& audio = *game::AudioManager::Instance();
    // Sounds played before the board opens are left out of the count below.
    const std::size_t before = audio.Calls().size();
    Board().Process({}, false);
    EXPECT_EQ(RacerView(0).ShelfIndex(), 0) << "the fallen rival takes its new shelf at once";
    EXPECT_TRUE(RacerView(1).IsMoving());
    EXPECT_EQ(RacerView(1).ShelfIndex(), 1) << "one shelf up at a time";
    // The first jump starts with the opening, and the next ones follow at intervals of jumpDelay.
    // The extra 0.05 seconds puts the check just past the second jump instead of on its edge.
    runner().Advance(RacerView(1).jumpDelay + 0.05);
    EXPECT_EQ(RacerView(1).ShelfIndex(), 2);
    runner().Advance(2 * RacerView(1).jumpDelay);
    EXPECT_EQ(RacerView(1).ShelfIndex(), 3);
    EXPECT_FALSE(RacerView(1).IsMoving());
    int jumps = 0;
    int falls = 0;
    for (std::size_t i = before; i < audio.Calls().size(); ++i) {
        jumps += audio.Calls()[i].sound == "jump" ? 1 : 0;
        falls += audio.Calls()[i].sound == "fall" ? 1 : 0;
    }
    EXPECT_EQ(falls, 1);
    EXPECT_GE(jumps, 1) << "each jump sounds, no closer than the player's interval";
    // The lane gives the x and the shelf gives the y, so a racer on the right shelf but in a
    // neighbour's lane fails here too.
    EXPECT_LT(engine::Vector3::Distance(
                  RacerView(1).transform().position(),
                  {RacerView(1).transform().parent()->position().x, Board().shelves[3]->position().y, 0}),
              1)
        << "standing on its shelf in its own lane";
    // The board must bring oldWins up to wins once it has shown the change; otherwise the same
    // jumps and falls would play again at the next opening.
    for (const RacerData& racer : Race().Team()) {
        EXPECT_EQ(racer.oldWins, racer.wins) << "the next opening animates from here";
    }
}

TEST_F(RaceEventViewsTest, ALostStageRunsAgainWithTryAgain) {
    Running({Rival("Ana", 10), Rival("Bo", 0), You(2), Rival("Cy", 1), Rival("Di", 2)}, 3);
    // Ana's 10 wins alone do not end the stage. This call compares the team with the goal and
    // marks the stage finished, so it has to come before the board is processed.
    Race().UpdateRaceState();
    ASSERT_TRUE(Race().IsStageFinished()) << "Ana reached the stage's wins";
    int completions = 0;
    Board().Process([&] { ++completions; }, false);
    EXPECT_TRUE(Board().IsFinished());
    EXPECT_TRUE(Board().loseHeader->activeSelf());
    EXPECT_TRUE(Board().playCloseButton->gameObject().activeSelf());
    EXPECT_FALSE(Board().playButton->gameObject().activeSelf());
    EXPECT_FALSE(Board().tooltip->gameObject().activeSelf());
    runner().Advance(1.2);
    EXPECT_EQ(Board().timerText->text(), "<b>Finished</b>");
    EXPECT_STREQ(RacerView(0).Outcome(), "Win");
    EXPECT_STREQ(RacerView(2).Outcome(), "Lose");
    Shoot("race_board_lost.png");
    // Escape has to do the whole work of closing: hide the board, complete the queue step and
    // lower the stage number.
    PressEscape();
    EXPECT_FALSE(Board().IsShown());
    EXPECT_EQ(completions, 1);
    // Starting a stage raises the number by one, so a lost stage is stepped back first: 3 becomes
    // 2, and the start below brings it to 3 again. The intro names the stage to come, counted from
    // one, hence 2 + 2 = "Stage 4".
    EXPECT_EQ(Race().RaceNumber(), 2) << "lowered, to run stage 3 again";
    EXPECT_TRUE(Race().IsRestart());
    EXPECT_FALSE(Intro().IsShown());
    runner().Advance(0.55);
    ASSERT_TRUE(Intro().IsShown()) << "the intro follows half a second later";
    EXPECT_EQ(game::event_views::ButtonLabel(*Intro().startButton.Get())->text(), "<b>TRY AGAIN</b>");
    EXPECT_EQ(Intro().stageText->text(), "<b>Stage 4</b>");
    runner().Advance(0.5);
    Click(*Intro().startButton.Get());
    EXPECT_EQ(Race().RaceNumber(), 3);
    EXPECT_FALSE(Race().IsRestart());
    EXPECT_NE(Race().Team()[0].name, "Ana") << "a new team";
    EXPECT_TRUE(Board().IsShown());
}

TEST_F(RaceEventViewsTest, AWonStageOpensItsGiftAndTheNextStageFollows) {
    // The player is one win short of the 10 this stage needs, so the single WinLevel() below
    // decides it.
    Running({Rival("Ana", 1), Rival("Bo", 0), You(9), Rival("Cy", 1), Rival("Di", 2)}, 3);
    Race().WinLevel();
    ASSERT_TRUE(Race().IsStageWon());
    int completions = 0;
    Board().Process([&] { ++completions; }, false);
    EXPECT_TRUE(Board().winHeader->activeSelf());
    EXPECT_TRUE(Board().playClaimButton->gameObject().activeSelf());
    EXPECT_FALSE(Board().playCloseButton->gameObject().activeSelf());
    runner().Advance(1.0);
    EXPECT_EQ(RacerView(2).ShelfIndex(), game::BlompRacer::WinnerShelf);
    Shoot("race_board_won.png");
    Click(*Board().playClaimButton.Get());
    // The wait has a limit, so a gift that never arrives fails the test instead of hanging it.
    ASSERT_TRUE(runner().RunUntil([&] { return Board().IsGiftWaitingForTap(); }, 200));
    EXPECT_EQ(GameData::Inst().GetCoins(), 0) << "nothing is credited before the gift opens";
    // The gift box is picked by the stage index, so index 3 shows box 3 and leaves its neighbour
    // hidden.
    EXPECT_TRUE(Board().giftDowns[3]->activeSelf());
    EXPECT_FALSE(Board().giftDowns[2]->activeSelf());
    Shoot("race_gift.png");
    EXPECT_TRUE(Board().finalGiftAnimator->GetCurrentAnimatorStateInfo(0).IsName("MoveToCenter"));
    Click(*Board().giftTapArea.Get());
    // The opening's animation throws the stars when the gift bursts.
    const double tapped = engine().time().time;
    EXPECT_FALSE(Board().finalGiftOpenParticles->IsPlaying());
    ASSERT_TRUE(runner().RunUntil([&] { return Board().finalGiftOpenParticles->IsPlaying(); }, 300));
    // The burst is timed from the tap. The tolerance of 2.5 / 60 is about 0.04 seconds, or two and
    // a half frames at 60 a second.
    EXPECT_NEAR(engine().time().time - tapped, game::RaceEventPanel::GiftBurstAt, 2.5 / 60);
    EXPECT_TRUE(Board().finalGiftAnimator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    ASSERT_TRUE(runner().RunUntil([&] { return !presented_.empty(); }, 400));
    EXPECT_EQ(presented_[0].coins, 200);
    EXPECT_EQ(GameData::Inst().GetCoins(), 200) << "credited once, with the stage finalised";
    EXPECT_FALSE(Race().IsStageFinished());
    EXPECT_FALSE(Board().IsShown());
    // The board is hidden but still counts as processing. Its completion waits until the reward is
    // taken, so the next lobby panel cannot open over the prize.
    EXPECT_TRUE(Board().IsProcessing()) << "the reward panel holds the queue";
    EXPECT_EQ(completions, 0);
    TakeReward();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(Intro().IsShown()) << "the next stage is announced";
    EXPECT_EQ(Intro().stageText->text(), "<b>Stage 5</b>");
    EXPECT_EQ(game::event_views::ButtonLabel(*Intro().startButton.Get())->text(), "<b>START</b>");
    // Taking the presented reward must not credit it a second time: the 200 coins were added when
    // the stage was finalised.
    EXPECT_EQ(GameData::Inst().GetCoins(), 200);
}

TEST_F(RaceEventViewsTest, TheFirstRaceWelcomesThePlayerAndForcesTheRulesOnce) {
    Open();
    ASSERT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
    // The order of these three calls matters. Asking with true leaves the chance unused, while the
    // first true answer to false uses it up for this app run.
    EXPECT_FALSE(Intro().ShouldBeProcessed(true)) << "not on the first lobby of a run";
    ASSERT_TRUE(Intro().ShouldBeProcessed(false));
    EXPECT_FALSE(Intro().ShouldBeProcessed(false)) << "once per app run";
    int completions = 0;
    Intro().Process([&] { ++completions; }, false);
    game::RaceEventWelcomePanel& welcome = Lobby<game::RaceEventWelcomePanel>();
    EXPECT_TRUE(welcome.IsShown());
    // The intro handles the first race but keeps its own card hidden and lets the welcome panel
    // stand in for it.
    EXPECT_FALSE(Intro().view->gameObject().activeSelf());
    runner().Advance(0.5);
    Shoot("race_welcome.png");
    Click(*welcome.startButton.Get());
    runner().Advance(0.3);
    game::NameChangePanel& names = Lobby<game::NameChangePanel>();
    ASSERT_TRUE(names.IsShown()) << "the race asks for the name first";
    // Pressing start on the welcome is not enough to begin. The race stays in its welcome state
    // until the name is confirmed, and only then does it move to InProgress.
    EXPECT_TRUE(Race().IsWelcome());
    Click(*names.ConfirmButton.Get());
    runner().Advance(0.3);
    EXPECT_FALSE(Race().IsWelcome());
    EXPECT_FALSE(Race().IsNameChanged()) << "the name was taken";
    EXPECT_EQ(Race().GetState(), RaceEventState::InProgress);
    EXPECT_EQ(Race().RaceNumber(), 0);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(Board().IsShown());
    game::RaceEventInfoPanel& rules = Lobby<game::RaceEventInfoPanel>();
    EXPECT_FALSE(rules.IsShown());
    // The rules open on a delay after the board, which is why they were still hidden just above.
    // Opening them clears the force flag, so the second Show() below waits just as long and brings
    // up nothing.
    runner().Advance(1.6);
    EXPECT_TRUE(rules.IsShown()) << "the rules open by themselves the first time";
    EXPECT_FALSE(Race().IsForceInfo());
    runner().Advance(0.35);
    Shoot("race_rules.png");
    Click(*rules.closeButton.Get());
    runner().Advance(0.4);
    EXPECT_FALSE(rules.IsShown());
    Board().Show();
    runner().Advance(1.6);
    EXPECT_FALSE(rules.IsShown()) << "once";
}

TEST_F(RaceEventViewsTest, TheIntroAnnouncesTheNextStageAndClosesWhenTheWindowEnds) {
    engine().prefs().SetInt("Race_IsWelcome", 0);
    // The saved index is the last stage run, and the intro announces the one after it: index 2,
    // shown as "Stage 3" with box 2.
    engine().prefs().SetInt("Race_StageIndex", 1);
    Open();
    int completions = 0;
    Intro().Process([&] { ++completions; }, false);
    EXPECT_TRUE(Intro().view->gameObject().activeSelf());
    EXPECT_EQ(Intro().stageText->text(), "<b>Stage 3</b>");
    EXPECT_EQ(Intro().goalText->text(), "<b>9 LVL</b>");
    EXPECT_TRUE(Intro().rewardsTooltip->shuffle->gameObject().activeSelf());
    EXPECT_EQ(Intro().rewardsTooltip->shuffle->valueText->text(), "<b>2</b>");
    EXPECT_FALSE(Intro().rewardsTooltip->coins->gameObject().activeSelf());
    EXPECT_TRUE(Intro().boxes[2]->activeSelf());
    EXPECT_FALSE(Intro().costText->transform().parent()->gameObject().activeSelf()) << "no restart cost";
    EXPECT_FALSE(Intro().closeButton->gameObject().activeSelf()) << "the close button comes after the card";
    runner().Advance(0.5);
    EXPECT_TRUE(Intro().closeButton->gameObject().activeSelf());
    Shoot("race_intro.png");
    // One minute past the window's end at Monday 00:00. The intro has to close without a click and
    // still report completion, or the lobby queue would be left waiting on it.
    clock_->Set(Local(10, 0, 1));
    runner().Advance(1.1);
    EXPECT_FALSE(Intro().IsShown());
    EXPECT_EQ(completions, 1);
}

TEST_F(RaceEventViewsTest, TheWidgetShowsTheWindowAndOpensWhatTheStateCallsFor) {
    Open();
    game::RaceEventWidget& widget = Lobby<game::RaceEventWidget>();
    EXPECT_TRUE(widget.gameObject().activeSelf());
    EXPECT_EQ(widget.timerText->text(), "<b>1d14h</b>") << "spaces removed";
    EXPECT_TRUE(widget.timerGroup->activeSelf());
    engine().prefs().SetInt("Race_IsWelcome", 0);
    Race().WelcomeShown();
    Click(*widget.button.Get());
    EXPECT_TRUE(Intro().IsShown()) << "a stage can be started";
    Intro().Close();
    Race().StartRaceStage();
    // The board is switched off first, so that finding it shown afterwards can be put down to the
    // click on the widget.
    Board().gameObject().SetActive(false);
    Click(*widget.button.Get());
    EXPECT_TRUE(Board().IsShown()) << "a stage runs";
    Board().Close();
    runner().Advance(0.6);
    Shoot("race_widget.png");

    // Past the window with no result waiting, it hides.
    clock_->Set(Local(10, 0, 1));
    // A stage is still running here. The state is updated past the finish time and the loss is
    // then settled, because an unsettled result would keep the widget up.
    Race().UpdateRaceState();
    Race().LoseRaceStage();
    runner().Advance(1.1);
    EXPECT_FALSE(widget.gameObject().activeSelf());
}

TEST_F(RaceEventViewsTest, DebugButtonsExistOnlyOnADebugDeviceOfADebugBuild) {
    // Nothing in this setup marks the device as a debug one, so a search of the engine after the
    // lobby opens must find no such buttons.
    Open();
    EXPECT_EQ(engine().FindObjectOfType<game::RaceEventDebugButtons>(), nullptr) << "not a debug device";
}

}  // namespace
