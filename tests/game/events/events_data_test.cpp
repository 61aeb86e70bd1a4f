/*
 * Checks what the event data classes make of stored preferences and remote config when they are
 * constructed: defaults, clamping, resets and replacement of unreadable text. Most tests write
 * preference keys first and then build the object directly, because the values under test are
 * settled in the constructor. Config has to be booted before that, since several defaults are
 * derived from it. Where two cases share a test, the preferences are cleared or rewritten in
 * between.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/battle_pass_data.h"
#include "game/state/challenge_event_data.h"
#include "game/state/collectible_event_data.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_data.h"
#include "game/state/race_event_data.h"
#include "game/state/state_fixture.h"
#include "game/state/wheel_of_fortune_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class EventsDataTest : public test::StateTest {};

TEST_F(EventsDataTest, LavaKeepsAGivenSeedAndDrawsOneOtherwise) {
    BootWith("{}");
    engine().prefs().SetInt("LEChainsSeed", 77);
    // The temporary reads the stored seed and is gone before the key is deleted, so the next
    // object starts without one.
    EXPECT_EQ(game::LavaEventData().ChainsSelectionSeed(), 77);
    engine().prefs().DeleteKey("LEChainsSeed");
    game::LavaEventData lava;
    EXPECT_GE(lava.ChainsSelectionSeed(), 1);
    // The drawn seed is written back at once; otherwise each launch would draw another and change
    // the offer.
    EXPECT_EQ(engine().prefs().GetInt("LEChainsSeed"), lava.ChainsSelectionSeed());
    EXPECT_FALSE(lava.HasChainSelected());
    // With no chain selected the length falls back to 5.
    EXPECT_EQ(lava.SelectedChainLevelsCount(), 5);
    EXPECT_EQ(lava.LastEventEnd(), game::prefs::kNeverDate);
    EXPECT_FALSE(lava.SetCurrentLevelsCompleted(-1));
}

TEST_F(EventsDataTest, ChallengeCountsTowardsTheFirstTokenFromTheStart) {
    BootWith(R"({"challengeEventConfig": {"levelsForToken": 4}})");
    game::ChallengeEventData challenge;
    // The default is levelsForToken - 1, here 4 - 1 = 3, so a single counted win completes the
    // first token.
    EXPECT_EQ(challenge.LevelsCompletedForToken(), 3);
    EXPECT_EQ(challenge.GetConfig().levelsForToken, 4);
    // The section sets levelsForToken alone; the levels it leaves out keep their 12 defaults.
    EXPECT_EQ(challenge.GetConfig().levels.size(), 12u);
    EXPECT_EQ(challenge.TokensAmount(), 0);

    RelaunchWith(R"({"challengeEventConfig": {"levelsForToken": 0}})");
    // Clearing the preferences makes the constructor use its default instead of anything saved by
    // the first half. With levelsForToken at 0 that default would be -1 without a lower bound.
    engine().prefs().DeleteAll();
    EXPECT_EQ(game::ChallengeEventData().LevelsCompletedForToken(), 0) << "never a negative default";
}

TEST_F(EventsDataTest, WheelSpinsStartFromTheRemoteSectionOrZeroWithoutOne) {
    BootWith(R"({"wheelOfFortune": {"freeSpinsCount": 3}})");
    game::WheelOfFortuneData wheel;
    EXPECT_EQ(wheel.SpinTokensCount(), 3);
    EXPECT_TRUE(wheel.FreeSpinAvailable());
    EXPECT_EQ(wheel.LastRefill(), game::prefs::kNeverDate);

    // An explicit null means there is no section to read a spin count from, so the count falls to
    // 0.
    RelaunchWith(R"({"wheelOfFortune": null})");
    engine().prefs().DeleteAll();
    EXPECT_EQ(game::WheelOfFortuneData().SpinTokensCount(), 0);
}

TEST_F(EventsDataTest, BattlePassStartsBeforeAnySeason) {
    BootWith("{}");
    game::BattlePassData pass;
    EXPECT_EQ(pass.SeasonId(), -1);
    EXPECT_EQ(pass.LevelsSaved(), 0);
    EXPECT_EQ(pass.DailyGiven(), game::prefs::kNeverDate);
    EXPECT_FALSE(pass.PendingReward.has_value());
}

TEST_F(EventsDataTest, CollectibleRemembersWhatTheWidgetLastShowed) {
    BootWith(R"({"collectibleEventUnlockLevel": 3,
                 "collectibleEvent": {"stages": [{"items": 10}, {"items": 20}], "infStages": [{"items": 40}, {"items": 44}]}})");
    engine().prefs().SetInt("CollectibleStage", 1);
    // 25 items exceed the target of 20 for stage 1, as can happen when a new config lowers a
    // target below saved progress.
    engine().prefs().SetInt("CollectibleItems", 25);
    game::CollectibleEventData collectible;
    EXPECT_EQ(collectible.ItemsTargetCount(), 20);
    EXPECT_EQ(collectible.ItemsCount(), 20) << "clamped to the target";
    // The remembered count is clamped as well, so the widget does not start from 25 out of 20.
    EXPECT_EQ(collectible.PreviousItemCount, 20);
    EXPECT_EQ(collectible.PreviousTargetCount, 20);

    EXPECT_FALSE(collectible.IsUnlocked());
    game::GameData::Inst().SetCurrentLevelIndex(2);
    EXPECT_TRUE(collectible.IsUnlocked());

    // Endless stages pick their target with the board's seeded generator.
    engine().prefs().SetInt("CollectibleStage", 5);
    game::Neighbours::SetFirstSeededDraw([](int seed, int bound) { return seed % bound; });
    EXPECT_EQ(game::CollectibleEventData().ItemsTargetCount(), 44);
}

TEST_F(EventsDataTest, RaceResetsAStageOfAnEarlierWeekInsideThisWeeksWindow) {
    // Saturday 10:00 local lies inside the default Friday 12:00 to Monday 00:00 window.
    clock_->Set(DateTime(2024, 6, 8, 10, 0, 0, DateTimeKind::Local));
    // The clock is set before booting because the race window is worked out from the current local
    // time.
    BootWith("{}");
    engine().prefs().SetInt("Race_IsStarted", 1);
    engine().prefs().SetInt("Race_RewardCollected", 0);
    engine().prefs().SetInt("Race_StageIndex", 4);
    // Writing through the same preference type the race data uses keeps the stored date in the
    // format it reads. June 1 is a week before the clock's date, so this stage belongs to the
    // previous window.
    game::prefs::PlayerPrefsDatetimeValue("Race_StageStartTime", DateTime::MinValue)
        .SetValue(DateTime(2024, 6, 1, 13, 0, 0, DateTimeKind::Local));
    {
        // Construction performs the reset: the start time lies before the window's start on June 7
        // at 12:00, so the started flag and stage index 4 are dropped.
        game::RaceEventData race;
        EXPECT_EQ(race.EventStart(), DateTime(2024, 6, 7, 12, 0, 0, DateTimeKind::Local));
        EXPECT_EQ(race.EventEnd(), DateTime(2024, 6, 10, 0, 0, 0, DateTimeKind::Local));
        EXPECT_FALSE(race.IsStarted());
        EXPECT_FALSE(race.IsStageFinished());
        EXPECT_EQ(race.RaceNumber(), -1);
    }
    // A stage begun inside this window stays.
    engine().prefs().SetInt("Race_IsStarted", 1);
    engine().prefs().SetInt("Race_StageIndex", 2);
    game::prefs::PlayerPrefsDatetimeValue("Race_StageStartTime", DateTime::MinValue)
        .SetValue(DateTime(2024, 6, 7, 15, 0, 0, DateTimeKind::Local));
    game::RaceEventData race;
    EXPECT_TRUE(race.IsStarted());
    EXPECT_EQ(race.RaceNumber(), 2);
    EXPECT_TRUE(race.IsWelcome());
    EXPECT_EQ(race.Config().stages.size(), 10u);
}

TEST_F(EventsDataTest, RaceTeamIsStoredAsJsonAndAnUnreadableOneIsReplaced) {
    clock_->Set(DateTime(2024, 6, 4, 10, 0, 0, DateTimeKind::Local));
    BootWith("{}");
    // The initialisers are positional and follow the order of the keys in the text below, so
    // reordering the struct's fields would silently change their meaning.
    game::RaceTeamData team;
    team.team.push_back({"YOU", true, 2, 1, 0, 3, 0.0f});
    team.team.push_back({"Brix", false, 1, 1, 2, 4, 0.75f});
    const std::string text = team.ToJsonText();
    // The whole text is compared, which pins key order and number format. 0.75 is exact in binary
    // and prints without rounding noise.
    EXPECT_EQ(text,
              R"({"team":[{"name":"YOU","isPlayer":true,"wins":2,"oldWins":1,"totalLoses":0,"totalWins":3,)"
              R"("difficulty":0.0},{"name":"Brix","isPlayer":false,"wins":1,"oldWins":1,"totalLoses":2,)"
              R"("totalWins":4,"difficulty":0.75}]})");
    engine().prefs().SetString("Race_TeamData", text);
    {
        game::RaceEventData race;
        ASSERT_EQ(race.Team().size(), 2u);
        EXPECT_EQ(race.Team()[1].name, "Brix");
        EXPECT_FLOAT_EQ(race.Team()[1].difficulty, 0.75f);
    }
    engine().prefs().SetString("Race_TeamData", "{broken");
    game::RaceEventData race;
    EXPECT_TRUE(race.Team().empty());
    // The broken text is overwritten during construction, so the next launch reads a valid empty
    // team.
    EXPECT_EQ(engine().prefs().GetString("Race_TeamData"), R"({"team":[]})");
}

}  // namespace
