#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/board_session.h"

namespace {

using game::GameState;
using game::GridPos;
using game::TileLayout;
using test::BoardSession;

// Layout rows as the level text writes them: top row first, rows split by "/".
std::string LayoutText(std::string_view rows) {
    std::string text;
    std::size_t start = 0;
    std::vector<std::string> lines;
    while (start <= rows.size()) {
        const std::size_t end = std::min(rows.find('/', start), rows.size());
        lines.emplace_back(rows.substr(start, end - start));
        start = end + 1;
    }
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        text += *it + "\n";
    }
    return text;
}

// A 3x3 board with the given tiles (bottom row first in "a,b/c" form), special cells by their
// level code (a tile there goes under the cover), the given forced figures, and targets that do
// not end the level unless told.
std::string Level(const std::vector<std::pair<GridPos, std::string_view>>& tiles,
                  const std::vector<std::string_view>& forced,
                  const std::map<GridPos, std::string>& specials = {}, std::string_view targets = "0=40") {
    std::string cells[3][3];
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto special = specials.find({x, y});
            cells[y][x] = special != specials.end() ? special->second : "0";
        }
    }
    std::string boardTiles;
    int id = 1;
    for (const auto& [at, layout] : tiles) {
        cells[at.y][at.x] += fmt::format("_{}", id);
        boardTiles += fmt::format("{}\n{}\n", id, LayoutText(layout));
        ++id;
    }
    std::string text = "#Board\n";
    for (int y = 2; y >= 0; --y) {
        text += fmt::format("{},{},{}\n", cells[y][0], cells[y][1], cells[y][2]);
    }
    if (!boardTiles.empty()) {
        text += "#BoardTiles\n" + boardTiles;
    }
    text += "#ForcedTiles\n";
    for (const auto figure : forced) {
        text += LayoutText(figure) + "\n";
    }
    text += fmt::format("#Targets\n{}\n#Settings\nMaxColors=6\nSeed=3\n", targets);
    return text;
}

struct EdgeCase {
    const char* name;
    GridPos neighbourAt;
    std::string_view neighbour;
    std::string_view figure;
    GridPos dropAt;
    std::vector<int> collected;
};

class EdgeTestTable : public ::testing::TestWithParam<EdgeCase> {};

const EdgeCase kEdgeCases[] = {
    // A full-height right half against a bottom half of its colour: they overlap on half the edge.
    {"HalfAgainstHalf", {1, 1}, "2/3", "1,2", {0, 1}, {2, 2}},
    // A top-right quarter meets a bottom half only at a point.
    {"QuarterMeetsHalfAtAPoint", {1, 1}, "4/5", "1,2/3,4", {0, 1}, {}},
    // A top half under a left half of its colour.
    {"TopHalfUnderLeftHalf", {1, 2}, "2,3", "1/2", {1, 1}, {2, 2}},
    // Opposite halves of one colour do not touch.
    {"OppositeHalves", {1, 2}, "3,2", "2,1", {1, 1}, {}},
    {"WholeEdges", {2, 1}, "5", "5", {1, 1}, {5, 5}},
    // Parts of one tile never merge with each other; other colours never merge.
    {"NoSharedColour", {1, 0}, "1,2", "3/4", {1, 1}, {}},
};

TEST_P(EdgeTestTable, PartsOfOneColourMergeWhereTheyShareARealLengthOfEdge) {
    const EdgeCase& c = GetParam();
    BoardSession s(BoardSession::Parse(Level({{c.neighbourAt, c.neighbour}}, {c.figure})));
    std::vector<int> ids;
    s.session().BlompCollected.Add([&ids](game::BlompEntity& blomp, int) { ids.push_back(blomp.GetId()); });
    s.Drop(0, c.dropAt);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.collected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeTestTable, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CascadeTest, InRangeTakesThePointATenthInsideEitherEndOfTheOtherSpan) {
    struct Case {
        float s, e, ts, te;
        bool inRange;
    };
    const Case cases[] = {
        {0, 1, 0, 0.5f, true},      {0.5f, 1, 0, 0.5f, false}, {0, 0.5f, 0, 1, true},
        {0.5f, 1, 0, 1, true},      {0, 0.5f, 0.5f, 1, false}, {0.4f, 0.6f, 0, 0.5f, true},
        {0.46f, 1, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::BoardController::IsInRange(c.s, c.e, c.ts, c.te), c.inRange)
            << c.s << "-" << c.e << " vs " << c.ts << "-" << c.te;
    }
}

TEST(CascadeTest, TwoGroupsVanishOneAfterTheOtherWithOneSoundEach) {
    BoardSession s(BoardSession::Parse(Level({{{0, 1}, "1"}, {{2, 1}, "2"}}, {"1,2"})));
    s.Drop(0, {1, 1}, false);
    s.RunUntilIdle(0.22);
    std::vector<float> delays;
    for (const auto& blomp : s.board().DetachedBlomps()) {
        delays.push_back(blomp->GetDestroyDelay());
    }
    std::sort(delays.begin(), delays.end());
    // The left group (found first) at 0 and 0.1; the right one 0.3 after it, at 0.4 and 0.5.
    ASSERT_EQ(delays.size(), 4u);
    EXPECT_FLOAT_EQ(delays[0], 0);
    EXPECT_FLOAT_EQ(delays[1], 0.1f);
    EXPECT_FLOAT_EQ(delays[2], 0.4f);
    EXPECT_FLOAT_EQ(delays[3], 0.5f);
    game::MergedBlompsInfo groups;
    EXPECT_EQ(s.controller().SetDestroyDelays(groups).SoundDelays, std::vector<float>{0});
    s.RunUntilIdle();
    EXPECT_TRUE(s.State(1, 1).IsFree());
}

TEST(CascadeTest, APartARocketHasTakenDoesNotMerge) {
    BoardSession s(BoardSession::Parse(Level({{{2, 1}, "5"}}, {"5"})));
    s.State(2, 1).GetTile()->GetUniqueBlomps().at(5)->SetDestroyPending(true);
    s.Drop(0, {1, 1});
    EXPECT_TRUE(s.State(1, 1).IsFilled());
    EXPECT_TRUE(s.State(2, 1).IsFilled());
}

TEST(CascadeTest, AHoleSwallowsTheTilePlacedOnItAsOneGroupAndGoes) {
    struct Spawner final : game::TurnComboSpawner {
        void OnTurnAnimationFinished(std::span<game::CellEntity* const>, int) override {}
        void OnFigurePlaced(const game::Placement&, const game::AffectedTilesInfo&) override { ++placed; }
        int placed = 0;
    } spawner;
    BoardSession s(BoardSession::Parse(Level({}, {"1,2/3,4"})));
    s.controller().SetComboSpawner(&spawner);
    s.board().SpawnHole(s.Cell(1, 1));
    std::vector<int> ids;
    s.session().BlompCollected.Add([&ids](game::BlompEntity& blomp, int) { ids.push_back(blomp.GetId()); });
    s.Drop(0, {1, 1});
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(s.State(1, 1).IsHole());
    EXPECT_TRUE(s.State(1, 1).IsFree());
    EXPECT_EQ(spawner.placed, 0);
}

TEST(CascadeTest, IceBreaksAfterItsRemovalsBesideItAndCountsAFrozenBlock) {
    // Ice at (0, 1) that takes two removals, tiles beside it at (1, 1) and (0, 2).
    BoardSession s(BoardSession::Parse(
        Level({{{1, 1}, "0,1"}, {{0, 2}, "3"}}, {"1", "0", "3"}, {{{0, 1}, "1_1"}}, "0=40\nfrozen=1")));
    ASSERT_TRUE(s.State(0, 1).IsFrozen());
    const auto& ice = *s.State(0, 1).GetSpecialTile();
    // A removal that leaves parts on the tile does not touch the ice.
    s.Drop(0, {2, 1});
    ASSERT_TRUE(s.State(1, 1).IsFilled());
    EXPECT_EQ(s.State(1, 1).GetTile()->ToLayout(), (TileLayout{{0}}));
    EXPECT_EQ(ice.HitsLeft(), 2);
    // Taking the tile off the board does.
    s.Drop(1, {1, 0});
    EXPECT_TRUE(s.State(1, 1).IsFree());
    EXPECT_EQ(ice.HitsLeft(), 1);
    EXPECT_TRUE(s.State(0, 1).IsFrozen());
    EXPECT_EQ(s.controller().GetLevelCompletionWatcher().FrozenBlocksRemaining(), 1);
    // The second removal beside it breaks it.
    s.Drop(0, {1, 2});
    EXPECT_TRUE(s.State(0, 2).IsFree());
    EXPECT_TRUE(s.State(0, 1).IsFree());
    EXPECT_TRUE(ice.IsDestroyed());
    EXPECT_EQ(s.controller().GetLevelCompletionWatcher().FrozenBlocksRemaining(), 0);
    EXPECT_EQ(s.flow().frozenBlocksCounted, 1);
}

// A chain of colour 0 over a tile [[1]] at (0, 0), with a [[1]] beside it and two 0s to merge.
std::string ChainLevel(int chainCount) {
    return Level({{{1, 0}, "1"}, {{0, 2}, "0"}, {{0, 0}, "1"}}, {"0"},
                 {{{0, 0}, fmt::format("4_0_{}", chainCount)}});
}

TEST(CascadeTest, AChainOpensOnlyWhenItsCountIsReachedAndItsTileThenMerges) {
    BoardSession held(BoardSession::Parse(ChainLevel(3)));
    held.Drop(0, {1, 2});
    // Two parts of colour 0 collected: the chain wears down to one but stays.
    ASSERT_TRUE(held.State(0, 0).IsChained());
    EXPECT_EQ(held.State(0, 0).GetChainedTile()->Left(), 1);
    EXPECT_NE(held.State(0, 0).GetTileUnderChain(), nullptr);
    EXPECT_TRUE(held.State(1, 0).IsFilled());

    BoardSession opens(BoardSession::Parse(ChainLevel(2)));
    opens.Drop(0, {1, 2});
    // The chain opened into its tile, which met the [[1]] beside it in the same turn.
    EXPECT_TRUE(opens.State(0, 0).IsFree());
    EXPECT_TRUE(opens.State(1, 0).IsFree());
    EXPECT_EQ(opens.session().GetBlompsCollected(), 4);
    EXPECT_EQ(opens.session().State, GameState::PlayerInput);
}

TEST(CascadeTest, EveryCollectedPartOfAChainsColourFliesToItATenthOfASecondAfterThePrevious) {
    // Three chains of colour 0 along the top row; two 0s merge below them.
    BoardSession s(BoardSession::Parse(
        Level({{{0, 0}, "0"}}, {"0", "0", "0"}, {{{0, 2}, "4_0_9"}, {{1, 2}, "4_0_9"}, {{2, 2}, "4_0_9"}})));
    // Listeners after the board's see the flights it has just started.
    std::vector<double> delays;
    s.session().BlompCollected.Add([&](game::BlompEntity&, int) {
        for (const auto& flight : s.controller().ChainFlights()) {
            delays.push_back(flight.startsAt - s.Now());
        }
    });
    s.Drop(0, {1, 0});
    // Two parts, three chains each; the second part's listener sees all six.
    ASSERT_EQ(delays.size(), 3u + 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(delays[3 + i], 0.1 * static_cast<double>(i), 1e-5);
    }
    EXPECT_EQ(s.State(0, 2).GetChainedTile()->Left(), 7);
    EXPECT_EQ(s.State(0, 2).GetChainedTile()->ShownHits(), 2);
    // The next turn starts its flights without delay again.
    delays.clear();
    s.Drop(0, {0, 0}, false);
    s.Drop(1, {1, 0});
    ASSERT_FALSE(delays.empty());
    EXPECT_NEAR(delays.front(), 0, 1e-9);
    EXPECT_EQ(s.State(0, 2).GetChainedTile()->Left(), 5);
}

TEST(CascadeTest, ALockOpensWhenTheLevelHasCollectedItsAmount) {
    BoardSession s(
        BoardSession::Parse(Level({{{0, 0}, "0"}}, {"0", "0", "0"}, {{{0, 2}, "2_3"}, {{2, 2}, "2_4"}})));
    s.Drop(0, {1, 0});
    EXPECT_TRUE(s.State(0, 2).IsLocked());
    EXPECT_TRUE(s.State(2, 2).IsLocked());
    s.Drop(0, {1, 1});
    s.Drop(1, {0, 1});  // merges with (1, 1): four collected
    EXPECT_TRUE(s.State(0, 2).IsFree());
    EXPECT_TRUE(s.State(2, 2).IsFree());
}

}  // namespace
