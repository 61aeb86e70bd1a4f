/*
 * Checks the weekly race against a clock set by hand: when it is open, how rivals advance, how a
 * stage ends and how its reward is paid once. A stage goes from `StartRaceStage` through
 * `WinLevel`, `LoseStreak` and `UpdateRaceState` to a finish, and its result then waits for
 * `ClaimStageReward` or `LoseRaceStage`. Rivals do not play live: an update works out from the
 * time passed how many levels they should have by then. The race is kept in the player prefs, so
 * tests relaunch to see what survives a restart, and some write those prefs themselves first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/events/debug_cheats.h"
#include "game/events/race_event_data.h"
#include "game/events/race_event_names.h"
#include "game/meta/meta_fixture.h"
#include "game/state/game_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::GameData;
using game::RaceEventData;
using game::RaceEventState;
using game::RacerData;

// A week's window: Friday 7 June 12:00 to Monday 10 June 00:00, local time.
DateTime Local(int day, int hour, int minute = 0, int second = 0) {
    // Only the day and the time vary, within June 2024, where the 7th, 14th and 21st are Fridays.
    // The kind is local because the weekly window follows local time.
    return DateTime(2024, 6, day, hour, minute, second, DateTimeKind::Local);
}

// `race` must be a complete JSON object, as it is pasted in unchanged. Unlock level 0 keeps the
// player's level out of the question, and `{}` leaves the race settings at their defaults.
std::string Config(const std::string& race) {
    return R"({"raceEventUnlockLevel": 0, "raceEventConfig": )" + race + "}";
}

class RaceEventTest : public test::MetaTest {
  protected:
    // Looked up at each call, so a test does not hold on to race data across a relaunch.
    static RaceEventData& Race() { return GameData::Inst().RaceData(); }
    // A running stage with this team, stored as a previous run left it, and the data read anew.
    void RunningStage(const std::string& config, const std::vector<RacerData>& team, DateTime start,
                      int stage = 0) {
        game::RaceTeamData data{team};
        engine().prefs().SetString("Race_TeamData", data.ToJsonText());
        engine().prefs().SetInt("Race_IsStarted", 1);
        engine().prefs().SetInt("Race_RewardCollected", 1);
        engine().prefs().SetInt("Race_StageIndex", stage);
        game::prefs::PlayerPrefsDatetimeValue("Race_StageStartTime", DateTime::MinValue).SetValue(start);
        game::prefs::PlayerPrefsDatetimeValue("Race_StageFinishTime", DateTime::MinValue)
            .SetValue(Local(10, 0));
        // The relaunch has to come last: the race picks up the stored stage when the game starts,
        // so prefs written after it would not reach the data in memory.
        RelaunchWith(config);
    }
    // `difficulty` scales the rival's pace: at 0.9 levels a minute and a stage multiplier of 1, a
    // rival of 0.5 plays 0.45 levels a minute.
    static RacerData Rival(const std::string& name, float difficulty) {
        RacerData racer;
        racer.name = name;
        racer.difficulty = difficulty;
        return racer;
    }
    // The name is a placeholder; the race puts the player's online name in its place.
    static RacerData You() {
        RacerData racer;
        racer.name = "YOU";
        racer.isPlayer = true;
        return racer;
    }
    // In the order sent, each as the event's name, a space and its JSON. That is why the tests
    // look for a name at position 0 and for the fields anywhere in the text.
    [[nodiscard]] std::vector<std::string> RaceEvents() const {
        return Sent({"race_start_round", "race_win_level", "race_win_round", "race_lose_level",
                     "race_lose_round", "race_time_out"});
    }
    // How levels split into wins and losses is left to chance, but their sum follows from time and
    // pace, so tests can check it exactly.
    static int Played(const RacerData& racer) { return racer.totalWins + racer.totalLoses; }
};

TEST_F(RaceEventTest, TheWeeklyWindow) {
    struct Case {
        DateTime now;
        RaceEventState state;
    };
    // The cases stand on both sides of the two edges of the window, Friday noon and the midnight
    // that ends Sunday. Each one relaunches, so the state is worked out by a fresh start at that
    // moment.
    for (const Case& c : {
             Case{Local(6, 18), RaceEventState::TimedOut},
             Case{Local(7, 12, 0, 1), RaceEventState::AvailableToStart},
             Case{Local(9, 23, 59), RaceEventState::AvailableToStart},
             Case{Local(10, 0, 0, 1), RaceEventState::TimedOut},
         }) {
        clock_->Set(c.now);
        RelaunchWith(Config("{}"));
        EXPECT_EQ(Race().GetState(), c.state) << c.now;
    }
    // Monday: this week's window lies ahead, and last week's ended a second ago.
    EXPECT_EQ(Race().TimeLeft(), -TimeSpan::FromSeconds(1));
    clock_->Set(Local(8, 12));
    // From Saturday noon to the start of Monday: 12 hours are left of Saturday, plus 24 of Sunday.
    EXPECT_EQ(Race().TimeLeft(), TimeSpan::FromHours(36));
    clock_->Set(Local(10, 0, 0, 1));
    RelaunchWith(R"({"raceEventUnlockLevel": 10})");
    // The level index counts from zero: 9 is still below the unlock level of 10, and 10 opens the
    // race. From then on the calendar decides, hence `TimedOut`.
    GameData::Inst().SetCurrentLevelIndex(9);
    EXPECT_EQ(Race().GetState(), RaceEventState::Locked);
    GameData::Inst().SetCurrentLevelIndex(10);
    EXPECT_EQ(Race().GetState(), RaceEventState::TimedOut) << "opens at level number 11, here on a Monday";
    // The unlock level is 0 again here, so the lock comes from `isEnabled` alone, and it wins over
    // the closed window.
    RelaunchWith(Config(R"({"isEnabled": false})"));
    EXPECT_EQ(Race().GetState(), RaceEventState::Locked);
}

TEST_F(RaceEventTest, RivalsPlayAtTheirPaceSinceTheLastUpdate) {
    clock_->Set(Local(8, 10));
    // A streak of 1000 is out of reach within 20 minutes, so the stage stays open and the counts
    // show nothing but the pace.
    const std::string config = Config(
        R"({"stages": [{"wins": 1000, "difficultyMultiplier": 1}], "bots": {"levelsPerMinute": 0.9, "loseChance": 0.2}})");
    RunningStage(config,
                 {Rival("Ana", 0.95f), Rival("Bo", 0.5f), You(), Rival("Cy", 0.0f), Rival("Di", 1.0f)},
                 Local(8, 10));
    clock_->Advance(TimeSpan::FromMinutes(10));
    Race().UpdateRaceState();
    EXPECT_EQ(Played(Race().Team()[0]), 8) << "trunc(10 x 0.9 x 0.95)";
    EXPECT_EQ(Played(Race().Team()[1]), 4);
    EXPECT_EQ(Played(Race().Team()[3]), 0) << "no strength, no level";
    EXPECT_EQ(Played(Race().Team()[4]), 8) << "0.9 is a float: 10 x 0.9 x 1.0 falls just short of 9";
    EXPECT_EQ(Race().Player()->name, GameData::Inst().OnlineData().PlayerName());
    // Levels are counted from the start of the stage and the ones already played are taken off, so
    // fractions are not lost between updates. Ana gets 17.1, cut to 17; two separate spans of 8.55
    // would give only 8 + 8 = 16.
    clock_->Advance(TimeSpan::FromMinutes(10));
    Race().UpdateRaceState();
    EXPECT_EQ(Played(Race().Team()[0]), 17) << "the next 9: trunc(20 x 0.855) - 8";

    // The played levels are kept: a new process goes on from there.
    RelaunchWith(config);
    EXPECT_EQ(Played(Race().Team()[0]), 17);
    // No time has passed since the last update, so the restored count must not grow.
    Race().UpdateRaceState();
    EXPECT_EQ(Played(Race().Team()[0]), 17);
}

// A saved team from a damaged store: its size, counts and paces are read as a race can make them,
// so that the rivals' catch-up neither wraps nor plays for ever.
TEST_F(RaceEventTest, AHostileSavedTeamIsReadAsARaceCanMakeIt) {
    clock_->Set(Local(8, 10));
    const std::string config = Config(
        R"({"stages": [{"wins": 1000, "difficultyMultiplier": 1}], "bots": {"levelsPerMinute": 0.9, "loseChance": 0.2}})");
    // Multiplied by the minutes, this pace would not fit an int. The checks below show the ranges
    // applied on reading: 0 to 10 for `difficulty`, and 0 to 1,000,000 for the counts.
    RacerData greedy = Rival("Ana", 1e30f);
    greedy.totalWins = std::numeric_limits<int>::max();
    greedy.wins = std::numeric_limits<int>::max();
    RacerData sunk = Rival("Bo", -3.0f);
    sunk.totalLoses = std::numeric_limits<int>::min();
    std::vector<RacerData> team{greedy, sunk, You(), Rival("Cy", 0.5f), Rival("Di", 1.0f)};
    // With these the stored team has 25 entries; the first five are kept and the rest dropped.
    for (int extra = 0; extra < 20; ++extra) {
        team.push_back(Rival("Extra", 1.0f));
    }
    RunningStage(config, team, Local(8, 10));
    ASSERT_EQ(Race().Team().size(), 5u);
    EXPECT_EQ(Race().Team()[0].difficulty, 10.0f);
    EXPECT_EQ(Race().Team()[0].totalWins, 1'000'000);
    EXPECT_EQ(Race().Team()[0].wins, 1'000'000);
    EXPECT_EQ(Race().Team()[1].difficulty, 0.0f);
    EXPECT_EQ(Race().Team()[1].totalLoses, 0);
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Race_TeamData"));

    clock_->Advance(TimeSpan::FromMinutes(10));
    Race().UpdateRaceState();
    EXPECT_EQ(Played(Race().Team()[3]), 4) << "the sound rivals play on";
}

TEST_F(RaceEventTest, TheFirstRivalToReachTheStreakPinsTheStage) {
    clock_->Set(Local(8, 10));
    // No losses: every level is won, so each rival's finish time is exact.
    const std::string config = Config(
        R"({"stages": [{"wins": 5, "difficultyMultiplier": 1}], "bots": {"levelsPerMinute": 1, "loseChance": 0}})");
    RunningStage(config,
                 {Rival("Zed", 0.5f), Rival("Amy", 1.0f), You(), Rival("Bea", 1.0f), Rival("Cal", 0.25f)},
                 Local(8, 10));
    // Half an hour passes in a single update, as after a long absence. The update has to find the
    // finish inside that span: playing it through to the end would give Zed 30 x 0.5 = 15 levels.
    clock_->Advance(TimeSpan::FromMinutes(30));
    Race().UpdateRaceState();
    // Amy and Bea both reach 5 after 5 minutes; Amy comes first in team order.
    EXPECT_TRUE(Race().IsStageFinished());
    EXPECT_FALSE(Race().IsStarted());
    EXPECT_EQ(Race().CurrentLeader()->name, "Amy");
    EXPECT_EQ(Race().Team()[1].wins, 5);
    EXPECT_EQ(Race().Team()[3].wins, 5);
    // At the finish, 5.001 minutes in, Zed stands at 2.5 levels and Cal at 1.25, which are cut to
    // 2 and 1.
    EXPECT_EQ(Race().Team()[0].wins, 2) << "replayed up to the winner's moment";
    EXPECT_EQ(Race().Team()[4].wins, 1);
    // The stage is stamped with the winner's moment, 5 minutes and 0.06 seconds after the start,
    // not with the time of the update that found it. The event reports the same 5.001.
    EXPECT_EQ(Race().RaceStageFinishTime(), Local(8, 10).AddMinutes(5.001));
    // `back()` on an empty vector is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(RaceEvents().empty());
    EXPECT_EQ(RaceEvents().back().rfind("race_lose_round ", 0), 0u);
    EXPECT_NE(RaceEvents().back().find(R"("race_minutes":5.001)"), std::string::npos) << RaceEvents().back();

    clock_->Advance(TimeSpan::FromMinutes(30));
    Race().UpdateRaceState();
    EXPECT_EQ(Race().Team()[0].wins, 2) << "a finished stage no longer moves";
    Race().WinLevel();
    EXPECT_EQ(Race().Player()->wins, 0) << "nor does the player's streak";
    EXPECT_FALSE(Race().ClaimStageReward()) << "a rival won";
    // Accepting the loss frees the race: the finished stage gives way to `AvailableToStart`,
    // marked as a restart.
    Race().LoseRaceStage();
    EXPECT_TRUE(Race().IsRestart());
    EXPECT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
}

TEST_F(RaceEventTest, TheSameSeedsReplayTheSameRace) {
    clock_->Set(Local(8, 10));
    RunningStage(Config("{}"),
                 {Rival("Ana", 0.9f), Rival("Bo", 0.7f), You(), Rival("Cy", 0.8f), Rival("Di", 1.0f)},
                 Local(8, 10));
    clock_->Advance(TimeSpan::FromMinutes(4));
    const std::vector<int> seeds{11, 22, 33, 44, 55};
    // Copies, so that both runs begin with the same team and the race's own team is not touched.
    std::vector<RacerData> first = Race().Team();
    std::vector<RacerData> second = Race().Team();
    game::RaceEventUtility::UpdateBotState(Race(), first, 4.0, seeds);
    game::RaceEventUtility::UpdateBotState(Race(), second, 4.0, seeds);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].totalWins, second[i].totalWins);
        EXPECT_EQ(first[i].totalLoses, second[i].totalLoses);
        EXPECT_EQ(first[i].wins, second[i].wins);
    }
    EXPECT_EQ(Played(first[4]), 3);

    // Pinned outcomes of 30 minutes at an even lose chance: the same on every run and machine.
    RunningStage(Config(R"({"stages": [{"wins": 1000, "difficultyMultiplier": 1}],
                            "bots": {"levelsPerMinute": 1, "loseChance": 0.5}})"),
                 {Rival("Ana", 0.9f), Rival("Bo", 0.7f), You(), Rival("Cy", 0.8f), Rival("Di", 1.0f)},
                 Local(8, 10));
    std::vector<RacerData> pinned = Race().Team();
    // The minutes are an argument and do not come from the clock, which stands only 4 minutes
    // after the start of the stage.
    game::RaceEventUtility::UpdateBotState(Race(), pinned, 30.0, seeds);
    struct Outcome {
        int wins;
        int totalWins;
        int totalLoses;
    };
    // Wins and losses add up to 26, 20, 0, 24 and 30 levels. As floats, 0.9 and 0.7 lie just below
    // their decimal values, so 30 minutes give 26 and 20 instead of 27 and 21. The first number is
    // the streak at the end, and the player's row stays at zero because only rivals are played.
    const std::vector<Outcome> expected{{6, 20, 6}, {1, 13, 7}, {0, 0, 0}, {1, 18, 6}, {5, 22, 8}};
    for (std::size_t i = 0; i < pinned.size(); ++i) {
        EXPECT_EQ(pinned[i].wins, expected[i].wins) << i;
        EXPECT_EQ(pinned[i].totalWins, expected[i].totalWins) << i;
        EXPECT_EQ(pinned[i].totalLoses, expected[i].totalLoses) << i;
    }
}

TEST_F(RaceEventTest, TheStreakFinishesTheStageAtOnceAndPaysOnce) {
    clock_->Set(Local(8, 10));
    BootWith(Config("{}"));
    ASSERT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
    Race().StartRaceStage();
    EXPECT_EQ(Race().RaceNumber(), 0);
    ASSERT_EQ(Race().Team().size(), 5u);
    EXPECT_EQ(RaceEvents().front().rfind("race_start_round ", 0), 0u);
    // Four wins are one short of the 5 this stage asks for, and the loss sets the streak back to 0
    // while the totals stay. Five more in a row are then needed, which makes 9 wins in all.
    for (int i = 0; i < 4; ++i) {
        Race().WinLevel();
    }
    Race().LoseStreak();
    EXPECT_EQ(Race().Player()->wins, 0);
    EXPECT_EQ(Race().Player()->totalLoses, 1);
    for (int i = 0; i < 5; ++i) {
        Race().WinLevel();
    }
    EXPECT_TRUE(Race().IsStageFinished());
    // The finishing win stamps the time itself, with no `UpdateRaceState` in between; the clock
    // has not moved since the start.
    EXPECT_EQ(Race().RaceStageFinishTime(), Local(8, 10));
    const auto events = RaceEvents();
    EXPECT_EQ(events.back().rfind("race_win_round ", 0), 0u);
    EXPECT_NE(events.back().find(R"("race_wins":5,"race_total_wins":9,"race_total_loses":1)"),
              std::string::npos)
        << events.back();
    // Nine wins send eight of these events, 4 before the loss and 4 after it: the win that
    // finishes the stage sends `race_win_round` instead.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("race_win_level", 0) == 0; }),
              8);

    // Killed while the stage's reward is credited: neither lost nor paid twice.
    GameData::Inst()
        .GetBoostersData()
        .GetBoosterData(game::BoosterType::Hammer)
        .OnAmountChanged()
        .Add([this](int) { SnapshotDisk(); });
    // The listener added above copies the disk as the hammer is credited, so the snapshot shows
    // the store as it was in the middle of the claim.
    ASSERT_TRUE(Race().ClaimStageReward());
    EXPECT_EQ(Hammers(), 1);
    // From that snapshot neither the hammer nor the claim is there, so the reward can be claimed
    // again. Had the claim been stored before the reward, the player would end up with nothing.
    RelaunchFromSnapshot(Config("{}"));
    EXPECT_EQ(Hammers(), 0);
    EXPECT_EQ(Race().GetState(), RaceEventState::InProgress) << "the result still waits";
    ASSERT_TRUE(Race().ClaimStageReward());
    EXPECT_FALSE(Race().ClaimStageReward());
    // After an ordinary relaunch the finished claim is remembered: a further one is refused and
    // the counts stay at 1.
    RelaunchWith(Config("{}"));
    EXPECT_FALSE(Race().ClaimStageReward());
    EXPECT_EQ(Hammers(), 1);
    EXPECT_EQ(Shuffles(), 1);
    EXPECT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
    Race().StartRaceStage();
    EXPECT_EQ(Race().RaceNumber(), 1);
    EXPECT_EQ(Race().RaceConfig().wins, 7);
}

TEST_F(RaceEventTest, ALostStageRunsAgainAndLateStagesRepeatTheLast) {
    clock_->Set(Local(8, 10));
    // Written before booting, as the index is read at the start. 3 is the stage last run, so the
    // next start makes it 4.
    engine().prefs().SetInt("Race_StageIndex", 3);
    BootWith(Config("{}"));
    Race().StartRaceStage();
    ASSERT_EQ(Race().RaceNumber(), 4);
    const std::vector<RacerData> oldTeam = Race().Team();
    Race().FinishRaceStage();
    Race().LoseRaceStage();
    EXPECT_TRUE(Race().IsRestart());
    // Losing puts the number back by one, because a start always adds one: 4 becomes 3, and the
    // next start leads to 4 again.
    EXPECT_EQ(Race().RaceNumber(), 3);
    Race().StartRaceStage();
    EXPECT_EQ(Race().RaceNumber(), 4) << "the same stage again";
    EXPECT_FALSE(Race().IsRestart());
    for (std::size_t i = 0; i < oldTeam.size(); ++i) {
        // The player is in both teams, so only rivals are compared. Each old name is checked
        // against the whole new team, since a name could come back in another place.
        if (!oldTeam[i].isPlayer) {
            for (const RacerData& now : Race().Team()) {
                EXPECT_NE(now.name, oldTeam[i].name) << "a new team";
            }
        }
    }
    engine().prefs().SetInt("Race_StageIndex", 12);
    RelaunchWith(Config("{}"));
    EXPECT_EQ(Race().RaceConfig().wins, 20) << "stages from 10 on use stage 9";
    // Unlike a lost stage, this drops all progress: -1 means that the next start leads to stage 0.
    Race().RestartRace();
    EXPECT_EQ(Race().RaceNumber(), -1);
}

TEST_F(RaceEventTest, ANewWeekStartsAtStageZero) {
    clock_->Set(Local(8, 10));
    BootWith(Config("{}"));
    Race().StartRaceStage();
    // A second start moves on to stage 1 although stage 0 was not finished. The week's change then
    // has a number above 0 to reset.
    Race().StartRaceStage();
    ASSERT_EQ(Race().RaceNumber(), 1);

    // The app kept running into the next week's window.
    clock_->Set(Local(14, 13));
    // No relaunch here: the running game itself has to notice that the window has moved from the
    // 7th to the 14th.
    EXPECT_EQ(Race().EventStart(), Local(14, 12)) << "the window follows the week";
    EXPECT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
    EXPECT_EQ(Race().RaceNumber(), -1);
    Race().StartRaceStage();
    EXPECT_EQ(Race().RaceNumber(), 0);

    // Restarted in the window after that.
    clock_->Set(Local(22, 9));
    // The 22nd is the Saturday of the window after that, so the stage started on the 14th belongs
    // to a past week and is dropped on loading.
    RelaunchWith(Config("{}"));
    EXPECT_EQ(Race().RaceNumber(), -1);
    EXPECT_FALSE(Race().IsStarted());
}

TEST_F(RaceEventTest, AWonStageKeepsItsResultThroughLevelsPlayedBeforeItIsTaken) {
    clock_->Set(Local(8, 10));
    BootWith(Config(R"({"stages": [{"wins": 2, "difficultyMultiplier": 1, "rewards": {"coins": 40}}]})"));
    Race().StartRaceStage();
    Race().WinLevel();
    Race().WinLevel();
    ASSERT_TRUE(Race().IsStageFinished());
    // The finish time and the number of events are kept, to show below that later levels change
    // neither.
    const DateTime finish = Race().RaceStageFinishTime();
    const std::size_t events = RaceEvents().size();
    // The lobby that shows the result comes later; levels are lost and won before it.
    clock_->Advance(TimeSpan::FromMinutes(5));
    // A finished stage still counts as in progress until its reward is claimed, so the calls below
    // reach a race that looks active and has to ignore them itself.
    ASSERT_EQ(Race().GetState(), RaceEventState::InProgress);
    Race().LoseStreak();
    Race().WinLevel();
    EXPECT_EQ(Race().Player()->wins, 2) << "a loss does not take the won stage away";
    EXPECT_EQ(Race().Player()->totalLoses, 0);
    EXPECT_EQ(Race().Player()->totalWins, 2);
    EXPECT_EQ(Race().RaceStageFinishTime(), finish);
    EXPECT_EQ(RaceEvents().size(), events) << "no second round won";
    EXPECT_TRUE(Race().ClaimStageReward());
    EXPECT_EQ(Coins(), 40);
}

TEST_F(RaceEventTest, AWonStageWaitsForItsClaimAcrossTheWeek) {
    // Ten minutes before the window closes, so the stage is won in one week and claimed in the
    // next.
    clock_->Set(Local(9, 23, 50));
    const std::string config =
        Config(R"({"stages": [{"wins": 2, "difficultyMultiplier": 1, "rewards": {"coins": 70}}]})");
    BootWith(config);
    Race().StartRaceStage();
    Race().WinLevel();
    Race().WinLevel();
    ASSERT_TRUE(Race().IsStageFinished());
    clock_->Set(Local(14, 13));
    RelaunchWith(config);
    // An unfinished stage from a past week is dropped on loading, but a won one outlives its
    // window because its reward is still owed.
    EXPECT_EQ(Race().GetState(), RaceEventState::InProgress) << "kept for its claim";
    EXPECT_TRUE(Race().ClaimStageReward());
    EXPECT_EQ(Coins(), 70);
    // The change of week was only put off: once the reward is paid, the race is open again and
    // back at -1 rather than going on to stage 1.
    EXPECT_EQ(Race().GetState(), RaceEventState::AvailableToStart);
    EXPECT_EQ(Race().RaceNumber(), -1) << "then the week starts over";
}

TEST_F(RaceEventTest, AStageRunningOutOfTimeFinishesWithoutAWinner) {
    clock_->Set(Local(9, 23, 58));
    const std::string config =
        Config(R"({"stages": [{"wins": 50, "difficultyMultiplier": 1, "rewards": {"coins": 5}}],
                                          "bots": {"levelsPerMinute": 0.01}})");
    BootWith(config);
    // At 0.01 levels a minute a rival has played about 0.025 levels when the clock stops the
    // stage, so no rival gets a single win and the player leads with 1 of 50.
    Race().StartRaceStage();
    Race().WinLevel();
    clock_->Set(Local(10, 0, 0, 30));  // past the stage's end, the app still running
    // Passing the end of the window finishes nothing by itself here; this update closes the stage
    // and sends `race_time_out` in place of a win or a loss.
    Race().UpdateRaceState();
    EXPECT_TRUE(Race().IsStageFinished());
    EXPECT_EQ(RaceEvents().back().rfind("race_time_out ", 0), 0u);
    EXPECT_EQ(Race().CurrentLeader(), Race().Player());
    EXPECT_FALSE(Race().ClaimStageReward()) << "leading is not winning: the stage's wins were not reached";
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RaceEventTest, TeamsAndNames) {
    const auto& names = game::RaceEventNames::Names;
    std::set<std::string> lower;
    int withDigit = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = names[i];
        EXPECT_GE(name.size(), 4u);
        EXPECT_LE(name.size(), 7u);
        // The cast matters: a negative `char` passed to `std::isupper` is undefined.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (i > 0) {
            std::string previous = names[i - 1];
            std::transform(previous.begin(), previous.end(), previous.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // Strictly less, so the list is sorted without regard to case and also holds no name
            // twice, not even in another spelling of upper and lower case.
            EXPECT_LT(previous, folded) << "sorted";
        }
        lower.insert(folded);
        withDigit +=
            std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }) ? 1 : 0;
    }
    EXPECT_EQ(lower.size(), 414u);
    EXPECT_EQ(withDigit, 1);

    BootWith("{}");
    // A fixed seed makes the teams drawn below the same on each run.
    engine::Random::InitState(3);
    const std::vector<RacerData> old = game::RaceEventUtility::GetRaceTeam({}, 1.0f);
    // The old team is handed in so that its names are left out of the new one.
    const std::vector<RacerData> team = game::RaceEventUtility::GetRaceTeam(old, 1.44f);
    ASSERT_EQ(team.size(), 5u);
    EXPECT_TRUE(team[2].isPlayer);
    EXPECT_EQ(team[2].name, "YOU");
    EXPECT_EQ(team[2].difficulty, 0.0f);
    std::set<std::string> used;
    for (const RacerData& racer : old) {
        used.insert(racer.name);
    }
    for (const RacerData& racer : team) {
        if (!racer.isPlayer) {
            // `insert` answers false for a name already in the set. As the set begins with the old
            // team and grows with each rival, this catches repeats between the teams as well as
            // within the new one.
            EXPECT_TRUE(used.insert(racer.name).second) << racer.name << " repeats";
            // Strengths lie between the square roots of 0.4 and 1 times the multiplier: for 1.44
            // that is about 0.759 to 1.2. The 1e-6 leaves room for float rounding.
            EXPECT_GE(racer.difficulty, std::sqrt(0.4f * 1.44f) - 1e-6f);
            EXPECT_LE(racer.difficulty, 1.2f + 1e-6f);
        }
    }
}

TEST_F(RaceEventTest, StagesThatCannotRunKeepTheRaceLocked) {
    clock_->Set(Local(8, 10));
    // No stages at all, or one that asks for 0 wins: a single unusable stage locks the whole race,
    // even though the one before it could run.
    for (const char* race : {R"({"stages": []})", R"({"stages": [{"wins": 5}, {"wins": 0}]})"}) {
        RelaunchWith(Config(race));
        EXPECT_EQ(Race().GetState(), RaceEventState::Locked) << race;
        EXPECT_TRUE(Logged(engine::LogType::Error, "the race stays locked")) << race;
    }
}

TEST_F(RaceEventTest, TheDebugClockExistsInDebugBuildsOnly) {
    clock_->Set(Local(8, 10));
    BootWith(Config("{}"));
    const TimeSpan before = Race().TimeLeft();
    // Called in both kinds of build; where cheats are off it must change nothing. With them on,
    // the 38 hours left on Saturday at 10:00 become 37.
    Race().AddDebugMinutes(60);
#if BLOMP_DEBUG_CHEATS
    EXPECT_EQ(Race().DebugAddedMinutes(), 60);
    EXPECT_EQ(Race().TimeLeft(), before - TimeSpan::FromMinutes(60));
    Race().StartRaceStage();
    EXPECT_EQ(Race().DebugAddedMinutes(), 0) << "a stage starts on the real clock";
#else
    EXPECT_EQ(Race().DebugAddedMinutes(), 0);
    EXPECT_EQ(Race().TimeLeft(), before);
#endif
    // Asking uses the answer up: the first call says yes and marks the intro as shown, so the
    // order of these two lines matters.
    EXPECT_TRUE(Race().ShouldForceIntro());
    EXPECT_FALSE(Race().ShouldForceIntro());
}

}  // namespace
