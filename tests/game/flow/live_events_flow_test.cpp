/*
 * Plays whole levels while a lava chain, a race stage and a battle pass season run together, and
 * checks what one win, one give-up and one restart do to them. Each case sets up the scenes with
 * the config from Events, starts the events on the shared game data, and then loads the level. The
 * results are read from that data, from the static flags of LavaEventUtil that tell the lobby what
 * to play, and from the recorded publisher calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/flow/level_scene_fixture.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/fail_panel_lose_block.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/lobby_manager.h"
#include "game/state/battle_pass_data.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"
#include "game/state/race_event_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::GameData;
using game::GameState;
using game::LavaEventState;
using game::LavaEventUtil;
using test::kFillLevel;
using test::kSmallLevel;

// Saturday 8 June 2024: inside the race's default weekly window and the pass's season; the lava
// window opens at the first query. The lobby opens from level `lobby`.
std::string Events(int lobby) {
    // With `lobby` at 1 a level can be left for the lobby; at 99 it stays locked and play goes
    // from level to level. The first step of the chain of 5 pays 70 coins, which the win case
    // counts.
    return R"({"winstreakUnlockLevel": 1, "lobbyUnlockedFromLevel": )" + std::to_string(lobby) + R"(,
      "lavaEventUnlockLevel": 1, "lavaEvent": {"durationMinutes": 720, "cooldownMinutes": 720,
        "chains5": [{"rewardLevels": [1, 5], "rewards": [{"coins": 70}, {"coins": 500}]}],
        "chains7": [{"rewardLevels": [7], "rewards": [{"coins": 700}]}]},
      "raceEventUnlockLevel": 0,
      "battlePassFromLevel": 1, "battlePass": {"seasons": [{"id": 6, "productId": "BattlePass6",
        "startTime": "2024-06-01T00:00:00", "endTime": "2024-06-30T00:00:00",
        "stages": [{"levels": 0}, {"levels": 3}]}]}})";
}

class LiveEventsFlowTest : public test::LevelSceneFixture {
  protected:
    // The flags of LavaEventUtil are static and outlive a fixture, so they are cleared before and
    // after each case. The clock is set here, before any event is asked for its state, because the
    // windows depend on it.
    LiveEventsFlowTest() {
        LavaEventUtil::ResetForTests();
        clock_->Set(DateTime(2024, 6, 8, 10, 0, 0, DateTimeKind::Local));
    }
    ~LiveEventsFlowTest() override { LavaEventUtil::ResetForTests(); }

    static game::LavaEventData& Lava() { return GameData::Inst().GetLavaEventData(); }
    static game::RaceEventData& Race() { return GameData::Inst().RaceData(); }
    static game::BattlePassData& Pass() { return GameData::Inst().GetBattlePassData(); }

    // A chain of 5 and a race stage running, each with `won` levels already behind them.
    void StartEvents(int won) {
        // This query has to come before StartEvent, as it is what opens the lava window.
        ASSERT_EQ(LavaEventUtil::GetState(), LavaEventState::Available);
        Lava().StartEvent(false, 0);
        Race().StartRaceStage();
        ASSERT_EQ(Race().GetState(), game::RaceEventState::InProgress);
        ASSERT_EQ(Pass().GetState(), game::BattlePassState::Active);
        // Counts the wins straight on the lava chain and the race without playing a level; the
        // pass is not moved.
        for (int i = 0; i < won; ++i) {
            LavaEventUtil::LevelCompleted();
            Race().WinLevel();
        }
        // Clears only the flags: the chain keeps its progress, as the "2/5" in the give-up case
        // shows.
        LavaEventUtil::ResetForTests();  // what those wins told the lobby is not this test's
    }
    // Answers the calls with one of these names, in the order they were made, each as its name, a
    // space and its json. A call lacking a field reads as an empty string there.
    [[nodiscard]] std::vector<std::string> Named(const std::vector<std::string>& names) const {
        std::vector<std::string> found;
        for (const auto& call : PublisherCalls()) {
            for (const auto& name : names) {
                if (call.value("name", "") == name) {
                    found.push_back(name + " " + call.value("json", ""));
                }
            }
        }
        return found;
    }
    void WinSmallLevel() {
        Drop(0, {1, 1});
        Drop(1, {3, 2});
        ASSERT_TRUE(runner().RunUntil([&] { return Session().State == GameState::LevelCompleted; }, 600));
    }
    void CloseFailPanel() { Click(*Ui().GetFailPanel()->btnClose.Get()); }
};

TEST_F(LiveEventsFlowTest, AWonLevelMovesTheLavaChainTheRaceAndThePassOnce) {
    SetUpScenes(Events(99));
    StartEvents(0);
    Load(kSmallLevel);
    WinSmallLevel();
    // StartEvents(0) left no wins behind, so each 1 below comes from the level just played.
    EXPECT_EQ(Lava().LevelsCompleted(), 1);
    EXPECT_TRUE(LavaEventUtil::ShowLevelCompleteAnimation);
    ASSERT_TRUE(LavaEventUtil::PendingGift.has_value());
    EXPECT_EQ(LavaEventUtil::PendingGift->coins, 70);
    EXPECT_EQ(GameData::Inst().GetCoins(), 50 + 70) << "the level's own reward and the step's";
    ASSERT_NE(Race().Player(), nullptr);
    EXPECT_EQ(Race().Player()->wins, 1);
    EXPECT_EQ(Race().Player()->totalWins, 1);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 1);
    EXPECT_TRUE(Pass().ShouldFlyKeyAnimation);
    EXPECT_FALSE(GameData::Inst().ResetWinstreakLikeOnLevelStart());
    EXPECT_EQ(Named({"race_win_level"}).size(), 1u);

    // The next level (the lobby is still locked) counts nothing more on its own.
    ASSERT_TRUE(runner().RunUntil([&] { return Ui().winPanelNormalMode->IsRewardShown(); }, 600));
    runner().Advance(0.6);
    Click(*Ui().winPanelNormalMode->btnNext.Get());
    AwaitLevel(kSmallLevel);
    // The same values again once the next level stands: a second count would show as 2, and a
    // second payment as more than 120 coins.
    EXPECT_EQ(Lava().LevelsCompleted(), 1);
    EXPECT_EQ(Race().Player()->wins, 1);
    EXPECT_EQ(Pass().LevelsSinceSeasonStart(), 1);
    EXPECT_EQ(GameData::Inst().GetCoins(), 120);
}

TEST_F(LiveEventsFlowTest, AGiveUpToTheLobbyCostsTheChainAndTheRaceStreakThereAndQueuesTheFall) {
    SetUpScenes(Events(1));
    StartEvents(2);
    Load(kFillLevel);
    FailByFilling();
    CloseFailPanel();
    game::FailPanelLoseBlock& lose = *Ui().GetFailPanel()->loseBlock.Get();
    EXPECT_TRUE(lose.LavaEventBlock->activeSelf());
    EXPECT_EQ(lose.LavaEventAmountText->text(), "<b>2/5\n</b>");
    EXPECT_TRUE(lose.RaceBlock->activeSelf());
    EXPECT_EQ(lose.RaceProgressText->text(), "<b>2/5</b>");
    // Three closes in all: the first opened the lose block, this one moves on with the events
    // untouched, and the next gives the level up.
    CloseFailPanel();
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::InProgress) << "nothing is lost in the level";
    CloseFailPanel();
    EXPECT_TRUE(LavaEventUtil::ShowFailAnimation) << "the lobby is to play the fall";
    EXPECT_EQ(LavaEventUtil::LastLevelsCompleted, 2);
    EXPECT_EQ(LavaEventUtil::LastSelectedChain, 0);
    ASSERT_TRUE(runner().RunUntil([] { return game::LobbyManager::Instance() != nullptr; }, 600));
    // One more frame for the lobby after its manager appears, before the losses are checked.
    runner().Step();

    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    const auto lava = Named({"lava_fail"});
    ASSERT_EQ(lava.size(), 1u);
    EXPECT_NE(lava[0].find(R"("chain":"5-0","levels_completed":2)"), std::string::npos) << lava[0];
    // The loss takes the wins of the running stage back to 0, while the total keeps the 2 from
    // StartEvents.
    EXPECT_EQ(Race().Player()->wins, 0);
    EXPECT_EQ(Race().Player()->totalLoses, 1);
    EXPECT_EQ(Race().Player()->totalWins, 2);
    EXPECT_EQ(Named({"race_lose_level"}).size(), 1u);
    EXPECT_FALSE(GameData::Inst().ResetWinstreakLikeOnLevelStart());
}

TEST_F(LiveEventsFlowTest, ARestartedLevelStartsWithTheLossesAppliedAndNoFallQueued) {
    SetUpScenes(Events(99));
    StartEvents(1);
    Load(kFillLevel);
    FailByFilling();
    CloseFailPanel();
    CloseFailPanel();
    // Two closes as in the give-up case, but then the restart button in place of the third close,
    // so no lobby comes between the fail and the new level.
    Click(*Ui().GetFailPanel()->btnTryAgain.Get());
    AwaitLevel(kFillLevel);
    EXPECT_FALSE(LavaEventUtil::ShowFailAnimation) << "a restart plays no fall in the lobby";
    EXPECT_EQ(LavaEventUtil::GetState(), LavaEventState::OnCooldown);
    EXPECT_EQ(Race().Player()->wins, 0);
    EXPECT_EQ(Race().GetState(), game::RaceEventState::InProgress) << "the stage itself runs on";
    // Exactly one call: the restart applies the loss once.
    EXPECT_EQ(Named({"lava_fail"}).size(), 1u);
}

}  // namespace
