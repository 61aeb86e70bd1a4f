/*
 * Checks how a play session reports its changes to listeners and how a completion watcher listens
 * to it to count down a level's targets. Tests collect a colour through the session, never through
 * the watcher, so the link between the two is tested as well; only frozen blocks are reported to
 * the watcher directly. The session is shared and can outlive a watcher, which has to leave no
 * listener behind.
 */
#include "game/board/session_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/board/level_completion_watcher.h"
#include "game/board/tile_entity.h"

namespace {

using game::GameState;
using game::LevelCompletionWatcher;
using game::SessionData;

// Hands the pairs on in order and unchecked, so a test can ask for a repeated colour or an amount
// of zero. The colour id -1 stands for any colour.
game::LevelInfo Targets(std::vector<std::pair<int, int>> targets, int frozen = 0) {
    game::LevelInfo level;
    for (const auto& [colorId, amount] : targets) {
        level.TargetsInfo.AddTarget(colorId, amount);
    }
    level.TargetsInfo.FrozenAmount = frozen;
    return level;
}

// Reports a part of the colour as collected, as a tile does.
void Collect(SessionData& session, int colorId) {
    // The tile lives only until this function returns, so a listener must not keep the reference
    // it is given. The lookup throws if the tile has no part of that colour.
    game::TileEntity tile;
    tile.Init({{colorId}});
    session.OnBlompCollected(*tile.GetUniqueBlomps().at(colorId));
}

TEST(SessionDataTest, TheStateChangesAreReportedOnceEach) {
    SessionData session;
    std::vector<std::pair<GameState, GameState>> changes;
    session.GameStateChanged.Add([&](GameState from, GameState to) { changes.emplace_back(from, to); });
    EXPECT_EQ(session.State, GameState::PlayerInput);
    session.SetGameState(GameState::TurnAnimation);
    // Setting the state it already has must raise nothing: three calls give two reports.
    session.SetGameState(GameState::TurnAnimation);
    session.SetGameState(GameState::PlayerInput);
    EXPECT_EQ(changes, (std::vector<std::pair<GameState, GameState>>{
                           {GameState::PlayerInput, GameState::TurnAnimation},
                           {GameState::TurnAnimation, GameState::PlayerInput}}));
}

TEST(SessionDataTest, CountersReportTheirNewValues) {
    SessionData session;
    std::vector<int> placed;
    std::vector<int> collected;
    // The count passed along is the new total, so two placements report 1 and then 2.
    session.OnTilePlaced.Add([&](SessionData& s, int count) {
        EXPECT_EQ(&s, &session);
        placed.push_back(count);
    });
    session.BlompCollected.Add([&](game::BlompEntity&, int count) { collected.push_back(count); });
    session.TilePlaced();
    session.TilePlaced();
    Collect(session, 3);
    EXPECT_EQ(placed, (std::vector<int>{1, 2}));
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_FALSE(session.IsGameplayStarted());
    session.SetGameplayStarted(2, true);
    EXPECT_TRUE(session.IsGameplayStarted());
    EXPECT_EQ(session.GetWinStreakLevelOnGameplayStart(), 2);
    EXPECT_TRUE(session.HasLavaEventActiveOnGameplayStart());
}

TEST(SessionDataTest, ListenersChangedDuringARaiseTakeEffectFromTheNextOne) {
    SessionData session;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // raised. By then the second Add has filled it in.
    game::SessionEvent<>::Id second = 0;
    const auto first = session.MergePhaseCompleted.Add([&] {
        calls.push_back(1);
        session.MergePhaseCompleted.Remove(second);
        session.MergePhaseCompleted.Add([&] { calls.push_back(3); });
    });
    second = session.MergePhaseCompleted.Add([&] { calls.push_back(2); });
    // Listener 1 removes listener 2 before its turn and adds listener 3. The removed one is
    // skipped in this same raise, while the added one waits for the next, so only 1 is recorded.
    session.OnMergePhaseCompleted();
    EXPECT_EQ(calls, std::vector<int>{1});
    // Without this, listener 1 would run again and add yet another listener. With it gone, 3 is
    // the only one left.
    session.MergePhaseCompleted.Remove(first);
    calls.clear();
    session.OnMergePhaseCompleted();
    EXPECT_EQ(calls, std::vector<int>{3});
}

TEST(LevelCompletionWatcherTest, AColourCountsTowardItsOwnTargetAndTheAnyColourOne) {
    auto session = std::make_shared<SessionData>();
    // Three of colour 2 and five of any colour make 8 in all. The rate is the share still to
    // collect, so it starts at 1 and falls toward 0.
    const LevelCompletionWatcher watcher(session, Targets({{2, 3}, {-1, 5}}));
    EXPECT_FLOAT_EQ(watcher.EvalLevelCompletionRate(), 1);
    EXPECT_TRUE(watcher.HasRemainingTarget(4));  // any colour still counts
    for (int i = 0; i < 3; ++i) {
        Collect(*session, 2);
    }
    // A met target leaves the map altogether. Each of the three parts counted twice, once for
    // colour 2 and once for any colour, which leaves 0 + 2 of 8.
    EXPECT_FALSE(watcher.GetRemainingTargetsInfo().contains(2));
    EXPECT_EQ(watcher.GetRemainingTargetsInfo().at(-1), 2);
    EXPECT_FLOAT_EQ(watcher.EvalLevelCompletionRate(), 2.0f / 8.0f);
    Collect(*session, 4);
    Collect(*session, 4);
    EXPECT_TRUE(watcher.IsLevelCompleted());
    EXPECT_FALSE(watcher.HasRemainingTarget(2));
}

// Small colour ids count down by table, the odd large one by lookup; both alike.
TEST(LevelCompletionWatcherTest, EveryColourIdCountsDownItsOwnTarget) {
    // The ids lie on both sides of 255 and 256, with one far beyond, so that both ways of counting
    // are exercised.
    for (const int colour : {0, 11, 254, 255, 256, 100000}) {
        auto session = std::make_shared<SessionData>();
        const LevelCompletionWatcher watcher(session, Targets({{colour, 2}, {3, 1}}));
        // The neighbouring id must leave this target at 2, which would show up a count kept in the
        // wrong slot.
        Collect(*session, colour + 1);
        EXPECT_TRUE(watcher.HasRemainingTarget(colour)) << colour;
        EXPECT_EQ(watcher.GetRemainingTargetsInfo().at(colour), 2) << colour;
        Collect(*session, colour);
        EXPECT_EQ(watcher.GetRemainingTargetsInfo().at(colour), 1) << colour;
        Collect(*session, colour);
        EXPECT_FALSE(watcher.HasRemainingTarget(colour)) << colour;
        EXPECT_FALSE(watcher.GetRemainingTargetsInfo().contains(colour)) << colour;
        // A surplus part must neither take the count below zero nor stand in for colour 3, which
        // is still missing.
        Collect(*session, colour);  // nothing left to count down
        EXPECT_FALSE(watcher.IsLevelCompleted()) << colour;
        Collect(*session, 3);
        EXPECT_TRUE(watcher.IsLevelCompleted()) << colour;
    }
}

TEST(LevelCompletionWatcherTest, FrozenBlocksCountDownToZeroAndNoFurther) {
    auto session = std::make_shared<SessionData>();
    LevelCompletionWatcher watcher(session, Targets({}, 1));
    EXPECT_FALSE(watcher.IsLevelCompleted());
    watcher.FrozenBlockCollected();
    // One block was asked for, so the second report has to leave the count at 0 and not at -1.
    watcher.FrozenBlockCollected();
    EXPECT_EQ(watcher.FrozenBlocksRemaining(), 0);
    EXPECT_TRUE(watcher.IsLevelCompleted());
    // There are no colour targets, so the total to divide by is 0; the rate must still come out as
    // 0.
    EXPECT_FLOAT_EQ(watcher.EvalLevelCompletionRate(), 0);
}

TEST(LevelCompletionWatcherTest, ALevelWithoutTargetsIsCompleteFromTheStart) {
    auto session = std::make_shared<SessionData>();
    const LevelCompletionWatcher none(session, Targets({}));
    EXPECT_TRUE(none.IsLevelCompleted());
    EXPECT_FLOAT_EQ(none.EvalLevelCompletionRate(), 0);
    // A target of nothing is met at once rather than never.
    const LevelCompletionWatcher zero(session, Targets({{1, 0}}));
    EXPECT_TRUE(zero.IsLevelCompleted());
}

TEST(LevelCompletionWatcherTest, AColourListedTwiceIsRefused) {
    auto session = std::make_shared<SessionData>();
    // The constructor itself has to throw, so no watcher exists afterwards.
    EXPECT_THROW(LevelCompletionWatcher(session, Targets({{1, 3}, {1, 2}})), std::invalid_argument);
}

TEST(LevelCompletionWatcherTest, ItStopsCountingWhenItGoes) {
    auto session = std::make_shared<SessionData>();
    { const LevelCompletionWatcher watcher(session, Targets({{1, 3}})); }
    Collect(*session, 1);  // no listener left behind
    // The session's own count goes on without a watcher.
    EXPECT_EQ(session->GetBlompsCollected(), 1);
}

}  // namespace
