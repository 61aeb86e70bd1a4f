#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/board/board_holder.h"
#include "game/events/challenge_event_data.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/ui_manager.h"
#include "game/levels/level_info_parser.h"
#include "game/levels/seeded_random.h"
#include "game/state/designer_settings.h"
#include "game/state/neighbours.h"
#include "game/state/state_fixture.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::GameManager;
using game::GameState;
using game::GridPos;

using test::kCrampedLevel;
using test::kSmallLevel;

// The level scene as the app loads it, played with the pointer only.
class LevelSceneTest : public test::LevelSceneFixture {
  protected:
    void SetUp() override { SetUpScenes(); }
};

TEST_F(LevelSceneTest, ASmallLevelIsPlayedToItsWinWithThePointer) {
    GameManager& manager = Load(kSmallLevel);
    game::SessionData& session = manager.GetSessionData();
    std::vector<std::pair<int, double>> phases;
    session.MergePhaseStarted.Add([&](int index) { phases.emplace_back(index, engine().time().time); });
    ASSERT_NE(game::Neighbours::LevelSession(), nullptr);
    EXPECT_FLOAT_EQ(game::Neighbours::LevelSession()->EvalLevelCompletionRate(), 1);
    // Game state draws with the board's own generator.
    EXPECT_EQ(game::Neighbours::FirstSeededDraw(42, 10), game::SeededRandom(42).Next(10));

    // A figure let go over a taken cell with no free cell in reach goes back to its slot.
    Drag(0, {0, 1});
    Release();
    runner().Advance(0.4);
    EXPECT_EQ(session.GetTilesPlaced(), 0);
    EXPECT_FALSE(Board().HasFigureInProcess());
    EXPECT_TRUE(session.IsGameplayStarted());

    // The 0 over the gap: the cell lights, and so do the two 0s it would merge with.
    Drag(0, {1, 1});
    EXPECT_TRUE(Board().GetBoard().TryGetCell(1, 1)->IsHighlighted());
    EXPECT_TRUE(State(0, 1).GetTile()->GetUniqueBlomps().at(0)->IsMergeHighlighted());
    EXPECT_TRUE(State(2, 1).GetTile()->GetUniqueBlomps().at(0)->IsMergeHighlighted());
    EXPECT_FALSE(State(3, 1).GetTile()->GetUniqueBlomps().at(1)->IsMergeHighlighted());
    Release();
    EXPECT_TRUE(State(1, 1).IsQueued());
    EXPECT_EQ(session.State, GameState::TurnAnimation);
    EXPECT_EQ(session.GetTilesPlaced(), 1);

    // While the three 0s go, the 1 is dropped above the other 1: it waits for the turn.
    Drag(1, {3, 2}, 0.25);
    Release();
    runner().Advance(0.25);
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_TRUE(State(3, 2).IsQueued());
    EXPECT_EQ(Board().QueuedFigures(), 1u);
    EXPECT_TRUE(State(0, 1).IsFilled());

    // Step by step on the virtual clock: the merged tiles leave 0.52 s after the landing.
    const double landed = phases[0].second;
    ASSERT_TRUE(runner().RunUntil([&] { return State(1, 1).IsFree(); }, 120));
    EXPECT_NEAR(engine().time().time - landed, 0.52, 2.5 / 60);
    EXPECT_TRUE(State(0, 1).IsFree());
    EXPECT_TRUE(State(2, 1).IsFree());
    EXPECT_EQ(Board().GetLevelCompletionWatcher().GetRemainingTargetsInfo().count(0), 0u);
    EXPECT_EQ(Board().GetLevelCompletionWatcher().GetRemainingTargetsInfo().at(1), 2);

    // The queued 1 then merges with its neighbour: every target is met and the level is won.
    ASSERT_TRUE(runner().RunUntil([&] { return session.State == GameState::LevelCompleted; }, 240));
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_TRUE(State(3, 1).IsFree());
    EXPECT_TRUE(State(3, 2).IsFree());
    EXPECT_EQ(session.GetBlompsCollected(), 5);
    EXPECT_EQ(game::Neighbours::LevelSession()->TilesPlaced(), 2);
    EXPECT_FLOAT_EQ(game::Neighbours::LevelSession()->EvalLevelCompletionRate(), 0);
    EXPECT_TRUE(Board().GetLevelCompletionWatcher().IsLevelCompleted());
    EXPECT_TRUE(manager.IsBoosterPanelHidden());
    EXPECT_FALSE(manager.IsWinShown());
    // 0.8 s, then the sweep of an empty board.
    runner().Advance(1.0);
    EXPECT_TRUE(manager.IsWinShown());
    EXPECT_EQ(game::GameData::Inst().GetCurrentLevelIndex(), 1);
    // Touches no longer count.
    Drag(0, {0, 0});
    Release();
    EXPECT_EQ(session.GetTilesPlaced(), 2);
    // The game's sounds came along.
    std::vector<std::string> sounds;
    for (const auto& call : game::AudioManager::Instance()->Calls()) {
        sounds.push_back(call.sound);
    }
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "merge"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "pick"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "win"), sounds.end());
}

TEST_F(LevelSceneTest, DesignerOverridesPlayALevelTextAsAnEndlessLevelOrALocalList) {
    // A level text played as the endless level of index 3 in its second cycle.
    const game::LevelInfo plain = game::LevelInfoParser::ParseLevelInfo({"Debug", kSmallLevel}, 1);
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    GameManager& endless = AwaitLevelWith([](GameManager& manager) {
        manager.debugLevel = std::string(kSmallLevel);
        manager.debugLevelIsInfinite = true;
        manager.debugLevelInfiniteComplexity = 0.5f;
        manager.debugLevelInfiniteIndex = 3;
        manager.debugLevelInfiniteCycleIndex = 1;
    });
    EXPECT_EQ(endless.GetSessionData().LevelName, "Debug");
    const game::LevelInfo& level = endless.GetCurrentLevelInfo();
    EXPECT_EQ(level.Seed, plain.Seed + 13 * 3) << "seeded as the endless level of index 3";
    EXPECT_EQ(level.Flag, game::LevelFlag::None);
    ASSERT_EQ(level.TargetsInfo.GetTargets().size(), plain.TargetsInfo.GetTargets().size());
    for (std::size_t i = 0; i < plain.TargetsInfo.GetTargets().size(); ++i) {
        EXPECT_GT(level.TargetsInfo.GetTargets()[i].Amount, plain.TargetsInfo.GetTargets()[i].Amount)
            << "the second cycle asks for more";
    }

    // A local list is for the campaign only: a challenge level keeps its own level and the remote
    // values.
    for (const char* file :
         {"Levels/Debug A", "Levels/Debug B", "InfiniteLevels/Debug Inf 1", "InfiniteLevels/Debug Inf 2"}) {
        std::filesystem::create_directories((env_.resources() / file).parent_path());
        env_.Write(std::string(file) + ".txt", std::string(kSmallLevel));
    }
    game::LevelsConfigScriptable list;
    list.rocketOnStartChanceDefault = 0.5f;
    list.rocketOnTileChanceDefault = 0.25f;
    list.tutorSteps = 2;
    list.levels = {"Levels/Debug A", "Levels/Debug B"};
    const auto remote = *game::ZarnKitConfigWrapper::GameConfig();
    game::GameData::Inst().SetCurrentLevelIndex(3);
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    const std::string campaignLevel = AwaitLevelWith([](GameManager&) {}).GetSessionData().LevelName;
    game::ChallengeEventData::ChallengeModeForNextLaunch = 0;
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    AwaitLevelWith([&](GameManager& manager) { manager.debugLevelsConfig = list; });
    EXPECT_FLOAT_EQ(game::ZarnKitConfigWrapper::GameConfig()->rocketOnStartChanceDefault,
                    remote.rocketOnStartChanceDefault);

    // In the campaign, index 3 of a list of two plays its second level, on the list's values.
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    GameManager& listed = AwaitLevelWith([&](GameManager& manager) { manager.debugLevelsConfig = list; });
    EXPECT_EQ(listed.GetSessionData().LevelName, "Debug B");
    const auto config = game::ZarnKitConfigWrapper::GameConfig();
    EXPECT_FLOAT_EQ(config->rocketOnStartChanceDefault, 0.5f);
    EXPECT_FLOAT_EQ(config->rocketOnTileChanceDefault, 0.25f);
    EXPECT_EQ(config->tutorSteps, 2);
    EXPECT_FLOAT_EQ(listed.GetCurrentLevelInfo().RocketOnTileChance, 0.25f) << "the level was read with them";

    // Past its levels, the list's endless levels take over, round and round.
    game::LevelComplexity half;
    half.rate = 0.5f;
    list.infiniteLevels.levels = {"InfiniteLevels/Debug Inf 1", "InfiniteLevels/Debug Inf 2"};
    list.infiniteLevels.cycledComplexities = {half};
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    GameManager& past = AwaitLevelWith([&](GameManager& manager) { manager.debugLevelsConfig = list; });
    EXPECT_EQ(past.GetSessionData().LevelName, "Debug Inf 2");

    // A list without levels is an error, and the campaign's own level is played.
    game::LevelsConfigScriptable empty;
    engine().LoadScene(static_cast<int>(game::SceneIndex::Game));
    GameManager& fallback = AwaitLevelWith([&](GameManager& manager) { manager.debugLevelsConfig = empty; });
    EXPECT_EQ(CountLogged(engine::LogType::Error, "The debug level list has no levels"), 1);
    EXPECT_EQ(fallback.GetSessionData().LevelName, campaignLevel);
}

TEST_F(LevelSceneTest, ABoardWithNoRoomForTheTrayFailsAndOffersTheContinueASecondLater) {
    GameManager& manager = Load(kCrampedLevel);
    game::SessionData& session = manager.GetSessionData();
    Drag(0, {0, 0});
    Release();
    runner().Advance(0.5);
    EXPECT_EQ(session.State, GameState::PlayerInput);
    Drag(1, {0, 1});
    Release();
    ASSERT_TRUE(runner().RunUntil([&] { return session.State == GameState::OutOfSpace; }, 120));
    const double failed = engine().time().time;
    EXPECT_TRUE(Board().GetBoard().GetFailAnimator().FailShownAt().has_value());
    game::FailPanel& failPanel = *manager.GetUiManager()->GetFailPanel();
    EXPECT_FALSE(failPanel.IsShown());
    ASSERT_TRUE(runner().RunUntil([&] { return failPanel.IsShown(); }, 120));
    EXPECT_NEAR(engine().time().time - failed, 1.0, 2.5 / 60);
    EXPECT_EQ(failPanel.PotentialCells().size(), 4u);
    // Out of space, the board takes no touch.
    Drag(0, {0, 0});
    Release();
    EXPECT_EQ(session.GetTilesPlaced(), 2);
}

}  // namespace
