/*
 * Runs the hammer, continue, shuffle and rocket turns directly on the board controller, on small
 * levels that Board writes as level text. A test sets up a BoardSession, starts one booster, moves
 * the session's clock on with Step or RunUntilIdle, and then checks cells, timing and the return
 * to PlayerInput. Rocket turns need an order of calls: register the launch turn, register the
 * rocket as a participant, then try to process the turn. FakeRocket plays the rocket and registers
 * a blocker that keeps the turn open until its hit has played out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/board_session.h"

namespace {

using game::CellEntity;
using game::GameState;
using game::GridPos;
using game::TileLayout;
using test::BoardSession;

// An n x n board with one-part tiles (colour c at x, y) and the rest free.
std::string Board(int n, const std::map<GridPos, std::string>& tiles, std::string_view settings = "",
                  std::string_view targets = "0=40") {
    std::string text = "#Board\n";
    std::string boardTiles;
    int id = 1;
    // Ids follow the map's order, starting at 1. Their order does not matter, but the rows below
    // and the #BoardTiles section must use the same id for a tile.
    std::map<GridPos, int> ids;
    for (const auto& [at, layout] : tiles) {
        ids[at] = id;
        boardTiles += fmt::format("{}\n{}\n\n", id, layout);
        ++id;
    }
    // The top row is written first, so y runs downwards. With n = 2 and one tile at (0, 0) the
    // rows are "0,0" and then "0_1,0".
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            const auto found = ids.find({x, y});
            text += (x > 0 ? "," : "") +
                    (found != ids.end() ? fmt::format("0_{}", found->second) : std::string("0"));
        }
        text += "\n";
    }
    if (!boardTiles.empty()) {
        text += "#BoardTiles\n" + boardTiles;
    }
    // The settings argument goes last so that its lines fall into the #Settings section. The fixed
    // seed keeps the sessions repeatable.
    return text + fmt::format("#Targets\n{}\n#Settings\nMaxColors=12\nSeed=5\n{}", targets, settings);
}

TEST(BoostersTest, TheHammerClearsItsCellAThirdOfASecondAfterItStrikes) {
    BoardSession s(BoardSession::Parse(Board(3, {{{1, 1}, "1,2\n3,4"}})));
    std::vector<int> collected;
    s.session().BlompCollected.Add(
        [&](game::BlompEntity& blomp, int) { collected.push_back(blomp.GetId()); });
    // The booster is called directly here, so the test itself puts the session into the state of a
    // running turn.
    s.session().SetGameState(GameState::TurnAnimation);
    CellEntity* cell = &s.Cell(1, 1);
    const double start = s.Now();
    s.controller().ProcessBombBooster({&cell, 1}, 0, true, 0.1f);
    EXPECT_TRUE(s.controller().HasFigureInProcess());
    double freed = 0;
    // The two-second limit ends the loop if the cell is never freed. The variable freed then stays
    // 0 and the timing check fails instead of the test hanging.
    while (freed == 0 && s.Now() < start + 2) {
        s.Step();
        if (s.State(1, 1).IsFree()) {
            freed = s.Now();
        }
    }
    // Struck on the next frame, then 0.25 s and the destroy duration.
    EXPECT_NEAR(freed - start, 0.35, 2.5 / 60);
    // Sorted because the test pins which parts are collected, not their order.
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (std::vector<int>{1, 2, 3, 4}));
    s.RunUntilIdle();
    EXPECT_FALSE(s.controller().HasFigureInProcess());
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

TEST(BoostersTest, TheContinueClearsItsCellsOneAfterAnotherAndTheTurnEndsAsUsual) {
    BoardSession s(
        BoardSession::Parse(Board(2, {{{0, 0}, "1"}, {{1, 0}, "2"}, {{0, 1}, "3"}, {{1, 1}, "4"}})));
    s.session().SetGameState(GameState::OutOfSpace);
    auto cells = s.controller().GetBombBusterController().GetPotentialCells();
    ASSERT_EQ(cells.size(), 4u);  // fewer than six filled: all of them
    const double start = s.Now();
    s.controller().ProcessContinueBooster(cells);
    EXPECT_EQ(s.session().State, GameState::TurnAnimation);
    // Stops at 1.889 s, just before the tiles go at 1.9 s: 0.5 s of lead, 0.25 s for each of the
    // four cells, then 0.4 s.
    s.RunUntilIdle(0.5 + 4 * 0.25 + 0.39 - 1e-3);
    EXPECT_TRUE(s.State(1, 1).IsFilled());  // each tile's parts are gone, the tiles not yet
    EXPECT_FALSE(s.State(1, 1).GetTile()->HasBlomps());
    s.RunUntilIdle();
    EXPECT_NEAR(s.Now() - start, 0.5 + 4 * 0.25 + 0.4, 1e-4);
    for (const auto* cell : cells) {
        EXPECT_TRUE(cell->GetState().IsFree());
    }
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

TEST(BoostersTest, TheContinuePrefersManyPartsAndSparesNeededColoursKeepingScanOrderOnTies) {
    // Colours 1 and 2 are still needed.
    BoardSession s(BoardSession::Parse(Board(3,
                                             {{{0, 0}, "1"},
                                              {{1, 0}, "7"},
                                              {{2, 0}, "8"},
                                              {{0, 1}, "3,4\n5,6"},
                                              {{1, 1}, "2,9"},
                                              {{2, 1}, "10"},
                                              {{0, 2}, "11"},
                                              {{1, 2}, "9"}},
                                             "", "1=5\n2=5")));
    // Eight tiles are filled and five cells are chosen. The 9 at (1, 2) also scores 1, but four
    // one-part tiles come before it in the scan (row by row from y = 0), so it is left out along
    // with the two tiles of needed colours.
    const auto cells = s.controller().GetBombBusterController().GetPotentialCells();
    std::vector<GridPos> chosen;
    for (const auto* cell : cells) {
        // Not sorted: the order of the cells is part of what is tested.
        chosen.push_back(cell->GetPosition());
    }
    // Four parts (4), then the one-part tiles of other colours in scan order (1 each); the
    // needed colours come last and are left out.
    EXPECT_EQ(chosen, (std::vector<GridPos>{{0, 1}, {1, 0}, {2, 0}, {2, 1}, {0, 2}}));
}

TEST(BoostersTest, TheShuffleDealsTheTilesAgainTheSameWayForTheSameSeeds) {
    std::map<GridPos, std::string> tiles;
    for (int i = 0; i < 10; ++i) {
        // Fills the two lowest rows and the first two cells of the third (i = 9 lands at (1, 2)),
        // which leaves (3, 3) free for the hole.
        tiles[{i % 4, i / 4}] = std::to_string(i);  // ten colours: nothing merges
    }
    // Builds a new session for each deal, so nothing carries over and the shuffle seed and the
    // hole are the only differences. The picture maps a cell to the colour of its one-part tile.
    const auto deal = [&](int shuffleSeed, bool hole) {
        BoardSession s(BoardSession::Parse(Board(4, tiles)));
        s.flow().shuffleSeed = shuffleSeed;
        if (hole) {
            s.board().SpawnHole(s.Cell(3, 3));
        }
        s.session().SetGameState(GameState::TurnAnimation);
        s.controller().ProcessShuffleBooster();
        EXPECT_EQ(s.board().TileCount(), 10u);
        s.RunUntilIdle();
        std::map<GridPos, int> picture;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (s.State(x, y).IsFilled()) {
                    picture[{x, y}] = s.State(x, y).GetTile()->ToLayout()[0][0];
                }
            }
        }
        EXPECT_EQ(picture.size(), 10u);
        EXPECT_EQ(s.State(3, 3).IsHole(), hole);  // a shuffled tile does not fall into a hole
        EXPECT_EQ(s.session().State, GameState::PlayerInput);
        return picture;
    };
    const auto first = deal(7, false);
    EXPECT_EQ(deal(7, false), first);
    EXPECT_NE(deal(8, false), first);
    // The picture is not needed here; the checks inside the lambda do the work.
    deal(7, true);
}

// A rocket of the test: at its first merge step it takes a part, and hits it then or when told.
class FakeRocket final : public game::BoosterTurnParticipant {
  public:
    // Keeps references, so the controller and the part must still exist when the hit comes.
    FakeRocket(game::BoardController& controller, game::BlompEntity& target, bool hitAtOnce)
        : controller_(controller), target_(target), hitAtOnce_(hitAtOnce) {}

    bool ActivateLogic() override {
        ++activations;
        // Written at each activation, not just the first, so a test has to read it before the turn
        // runs further.
        indexAtLaunch = controller_.GetMergeAnimationIndex();
        // Later activations just count, so the part is not hit twice and no second blocker is
        // registered.
        if (activations > 1) {
            return false;
        }
        // Marked before the hit, because a part that is pending destruction takes no part in
        // merges while the rocket is on its way.
        target_.SetDestroyPending(true);
        controller_.RegisterTurnAnimationBlocker();
        if (hitAtOnce_) {
            Hit();
            return false;
        }
        return true;
    }
    // Call after ActivateLogic, which registers the blocker that this hit leads to releasing.
    void Hit() { controller_.DestroyBlompByRocket(target_); }

    int activations = 0;
    int indexAtLaunch = -1;

  private:
    game::BoardController& controller_;
    game::BlompEntity& target_;
    bool hitAtOnce_;
};

TEST(BoostersTest, ARocketTurnWaitsForItsHitAndTestsTheHitCellForMerges) {
    // The hit takes the 3 off [[1, 3]], whose 1 then meets the [[1]] beside it.
    BoardSession s(BoardSession::Parse(Board(3, {{{0, 0}, "1,3"}, {{1, 0}, "1"}})));
    // The first call succeeds and the second throws. The turn from the first call stays
    // registered, and it is the one processed further down.
    EXPECT_THROW(
        {
            s.controller().RegisterRocketsLaunchTurn();
            s.controller().RegisterRocketsLaunchTurn();
        },
        std::logic_error);
    try {
        s.controller().RegisterRocketsLaunchTurn();
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Rocket launch turn can be only registered while no other figures in process");
    }
    FakeRocket rocket(s.controller(), *s.State(0, 0).GetTile()->GetUniqueBlomps().at(3), true);
    s.controller().RegisterTurnAnimationParticipant(rocket);
    s.session().SuppressCombo = true;
    s.controller().TryProcessRocketsLaunchTurn();
    // The rocket has already hit, but its blocker stays until the hit tile has been laid out
    // again.
    EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 1);
    s.RunUntilIdle();
    EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 0);
    EXPECT_TRUE(s.State(0, 0).IsFree());
    EXPECT_TRUE(s.State(1, 0).IsFree());
    EXPECT_FALSE(s.session().SuppressCombo);
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
}

TEST(BoostersTest, ARocketTurnWithoutRocketsEndsAtOnceAndKeepsTheLastMergeIndex) {
    BoardSession s(BoardSession::Parse(Board(3, {{{1, 1}, "0,2"}, {{1, 2}, "3,0"}, {{0, 0}, "5"}})));
    // A figure [[2]] right of [[0, 2]]: two merge steps.
    s.PutFigure(0, game::MovableTileEntityInfo::Simple({{2}}));
    // First the 2s merge, which lets the 0 at (1, 1) grow to the full width. It then lies under
    // the 0 in the right half of (1, 2), which it had met only at a corner, and that merge is the
    // second step.
    s.Drop(0, {2, 1});
    EXPECT_EQ(s.controller().GetMergeAnimationIndex(), 2);

    s.controller().RegisterRocketsLaunchTurn();
    s.controller().TryProcessRocketsLaunchTurn();
    EXPECT_FALSE(s.controller().HasFigureInProcess());
    EXPECT_EQ(s.controller().GetMergeAnimationIndex(), 2);

    // The rocket turn's first step runs at that index: the third durations.
    s.controller().RegisterRocketsLaunchTurn();
    FakeRocket rocket(s.controller(), *s.State(0, 0).GetTile()->GetUniqueBlomps().at(5), true);
    s.controller().RegisterTurnAnimationParticipant(rocket);
    s.controller().TryProcessRocketsLaunchTurn();
    EXPECT_EQ(rocket.indexAtLaunch, 2);
    s.RunUntilIdle();
    EXPECT_TRUE(s.State(0, 0).IsFree());
}

TEST(BoostersTest, AHitDuringACascadeReLayoutOfTheSameTileHoldsNeitherWaitForEverNorEndsOneEarly) {
    // [[0, 2], [4]] at (1, 1): a [[2]] on its right takes the 2, and while the tile grows back
    // a rocket takes the 4.
    BoardSession s(BoardSession::Parse(Board(3, {{{1, 1}, "4\n0,2"}})));
    s.PutFigure(0, game::MovableTileEntityInfo::Simple({{2}}));
    game::TileEntity& tile = *s.State(1, 1).GetTile();
    // This rocket joins a figure's turn instead of a launch turn, and holds its hit until the test
    // calls Hit.
    FakeRocket rocket(s.controller(), *tile.GetUniqueBlomps().at(4), false);
    s.controller().RegisterTurnAnimationParticipant(rocket);
    // Passing false leaves the turn unfinished after the drop, so the test can stop in the middle
    // of the cascade.
    s.Drop(0, {2, 1}, false);
    // Until the cascade re-lays the tile.
    s.RunUntilIdle(0.2 + 0.35 + 0.1);
    ASSERT_TRUE(tile.IsReinitInProgress());
    ASSERT_TRUE(s.controller().HasFigureInProcess());
    rocket.Hit();
    // The hit's own re-layout runs to its end before the blocker goes.
    s.RunUntilIdle(0.2 + 0.1);
    EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 1);
    s.RunUntilIdle();
    EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 0);
    EXPECT_FALSE(s.controller().HasFigureInProcess());
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
    ASSERT_TRUE(s.State(1, 1).IsFilled());
    // The 2 and the 4 are gone and the 0 has grown over the whole tile.
    EXPECT_EQ(s.State(1, 1).GetTile()->ToLayout(), (TileLayout{{0}}));
    EXPECT_FALSE(s.State(1, 1).GetTile()->IsReinitInProgress());
}

TEST(BoostersTest, AHitThatTakesATilesLastPartTakesTheTileOffTheBoard) {
    BoardSession s(BoardSession::Parse(Board(3, {{{1, 1}, "6"}})));
    s.controller().RegisterRocketsLaunchTurn();
    FakeRocket rocket(s.controller(), *s.State(1, 1).GetTile()->GetUniqueBlomps().at(6), true);
    s.controller().RegisterTurnAnimationParticipant(rocket);
    s.controller().TryProcessRocketsLaunchTurn();
    s.RunUntilIdle();
    EXPECT_TRUE(s.State(1, 1).IsFree());
    EXPECT_EQ(s.board().TileCount(), 0u);
}

}  // namespace
