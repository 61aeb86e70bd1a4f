/*
 * Plays small levels to check how stars are handed out and collected, when a placed tile leaves a
 * hole, and how hits push the parts around them. Most tests write a level as text, parse it into a
 * BoardSession, act through its controller or the star filler, and then read back tiles, attached
 * entities, effects or jiggle bones. Setup comes first: seeds and forced figures go into the level
 * before parsing, options before the session is built, and rockets onto a tile before the stars
 * are dealt. Times are taken from the session's clock, so expected moments are written as offsets
 * from Now().
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/board/board_wave.h"
#include "game/board/collectible_event_filler.h"
#include "game/board/collectible_event_group.h"
#include "game/board/rocket_group.h"
#include "support/board_levels.h"
#include "support/board_session.h"

namespace {

using game::BlompEntity;
using game::CollectibleEventFiller;
using game::CollectibleEventGroup;
using game::GridPos;
using game::WaveType;
using test::BoardLevelText;
using test::BoardSession;

// Five one-part tiles on a 3 x 3 board.
BoardLevelText FiveTiles() {
    BoardLevelText level;
    // The tile at (0, 2) has two parts, so choosing by part could put two stars on one tile. The
    // distinctness check in the star test would show that.
    level.tiles = {{{0, 0}, "1"}, {{1, 0}, "2"}, {{2, 0}, "3"}, {{0, 2}, "1,4"}, {{2, 2}, "5"}};
    level.settings = "MaxColors=6\nSeed=11\nRocketAdditionalSeed=4";
    return level;
}

// Adds a position once per starred part, so a tile with two stars appears twice instead of being
// hidden. The cast leaves out parts with nothing attached and parts carrying something else, such
// as rockets. Positions come in the board's own cell order, which lets two runs be compared as
// plain vectors.
std::vector<GridPos> StarCells(BoardSession& s) {
    std::vector<GridPos> cells;
    for (const auto& row : s.board().GetCells()) {
        for (const auto& cell : row) {
            if (!cell->GetState().IsFilled()) {
                continue;
            }
            for (const auto& [id, part] : cell->GetState().GetTile()->GetUniqueBlomps()) {
                if (dynamic_cast<const CollectibleEventGroup*>(part->GetAttachedEntity()) != nullptr) {
                    cells.push_back(cell->GetPosition());
                }
            }
        }
    }
    return cells;
}

TEST(StarsTest, StarsGoOnDistinctUnattachedTilesTheSameWayForTheSameSeeds) {
    struct Case {
        const char* name;
        bool active;
        int items;
        std::size_t expected;
    };
    // Five tiles less the one with rockets leave four that can take a star, so asking for 9 places
    // 4. An inactive event places none, even when 3 are asked for.
    const Case cases[] = {
        {"Three", true, 3, 3},
        {"MoreThanTilesWithoutRockets", true, 9, 4},
        {"None", true, 0, 0},
        {"EventLockedOrModeWithout", false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<GridPos>> runs;
        // Each run parses a fresh session from the same text, and so the same seeds. A choice that
        // depended on anything else could make the two lists differ.
        for (int run = 0; run < 2; ++run) {
            BoardSession s(BoardSession::Parse(FiveTiles().Text()));
            // A tile that already carries rockets gets no star.
            s.State(2, 2).GetTile()->GetUniqueBlomps().at(5)->ActivateRocketBooster(
                game::RocketBoosterType::Single, s.controller(), nullptr, false);
            const int placed =
                CollectibleEventFiller::OnLevelStart(s.level(), s.controller(), {c.active, c.items, nullptr});
            EXPECT_EQ(placed, static_cast<int>(c.expected));
            runs.push_back(StarCells(s));
        }
        EXPECT_EQ(runs[0].size(), c.expected);
        EXPECT_EQ(runs[0], runs[1]);
        // The set drops repeats, so it is smaller than the list as soon as one tile holds two
        // stars.
        const std::set<GridPos> distinct(runs[0].begin(), runs[0].end());
        EXPECT_EQ(distinct.size(), runs[0].size());
        EXPECT_EQ(distinct.count({2, 2}), 0u);
    }
}

TEST(StarsTest, ACollectedStarCountsOnceAndAStarClearedWithoutCollectionDoesNot) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "1"}, {{2, 2}, "3"}};
    level.forced = {"1"};
    BoardSession s(BoardSession::Parse(level.Text()));
    int counted = 0;
    CollectibleEventFiller::OnLevelStart(s.level(), s.controller(), {true, 2, [&counted] { ++counted; }});
    ASSERT_EQ(StarCells(s).size(), 2u);
    // Slot 0 holds the forced "1". Landing next to the "1" at (0, 0) it merges, which collects
    // that star, while the "3" at (2, 2) has no match and keeps its own.
    s.Drop(0, {1, 0});
    EXPECT_EQ(counted, 1);
    // The collected star plays on the board for a while, off its part.
    ASSERT_EQ(s.controller().Effects().Attachments().size(), 1u);
    const auto& star = dynamic_cast<const CollectibleEventGroup&>(*s.controller().Effects().Attachments()[0]);
    EXPECT_TRUE(star.CollectedAt().has_value());
    // Takes the second star off the board without a merge, so the callback must not run again and
    // the count stays at 1.
    s.State(2, 2).GetTile()->RemoveAllBlomps(0.4f, false, true, false);
    EXPECT_EQ(counted, 1);
    s.StepFor(CollectibleEventGroup::kCollectDuration + 0.1);
    EXPECT_TRUE(s.controller().Effects().Attachments().empty());
}

TEST(StarsTest, AStarGrowsWithItsPartWhenThePartComesToFillItsTile) {
    BoardLevelText level;
    level.tiles = {{{1, 1}, "1,2"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    BlompEntity& part = *s.State(1, 1).GetTile()->GetUniqueBlomps().at(1);
    CollectibleEventGroup& star = part.ActivateCollectibleGroup(s.controller(), nullptr);
    EXPECT_EQ(star.StarScaleAt(s.Now()), CollectibleEventGroup::kSmallScale);
    part.ChangeTo(0, 0, 1, 1, 0.3f, s.Now());
    EXPECT_LT(star.StarScaleAt(s.Now() + 0.1), CollectibleEventGroup::kBigScale + 40);
    EXPECT_NEAR(star.StarScaleAt(s.Now() + 0.3), CollectibleEventGroup::kBigScale, 1e-3);
    // One second later the part goes back to half the width, but the star keeps its big scale:
    // growing is not undone.
    part.ChangeTo(0, 0, 0.5f, 1, -1, s.Now() + 1);
    EXPECT_NEAR(star.StarScaleAt(s.Now() + 2), CollectibleEventGroup::kBigScale, 1e-3);
}

// A 3 x 3 board with a placed tile's left and right neighbours at (0, 1) and (2, 1).
BoardLevelText HoleLevel(std::string_view left, std::string_view right, std::string_view figure) {
    BoardLevelText level;
    level.tiles = {{{0, 1}, left}, {{2, 1}, right}};
    level.forced = {figure};
    return level;
}

TEST(HolesTest, ATileOfThreeOrFourPartsMergedAwayWholeOnItsPlacementLeavesAHole) {
    struct Case {
        const char* name;
        BoardLevelText level;
        int holesFrom;
        bool hole;
    };
    // A slash separates rows and a comma separates columns. In the first case the figure's left
    // column, 0 over 2, meets "0/2" and its right column, 1 over 3, meets "1/3", so all four parts
    // go. With "1/4" on the right the 3 finds no match and stays, so there is no hole. A figure of
    // two parts leaves none even when both merge.
    const Case cases[] = {
        {"FourPartsAllMerged", HoleLevel("0/2", "1/3", "0,1/2,3"), 1, true},
        {"FourPartsOneLeft", HoleLevel("0/2", "1/4", "0,1/2,3"), 1, false},
        {"ThreePartsAllMerged", HoleLevel("0/2", "1", "0,1/2"), 1, true},
        {"TwoPartsAllMerged", HoleLevel("0/2", "3", "0/2"), 1, false},
        {"BelowTheRemoteLevel", HoleLevel("0/2", "1/3", "0,1/2,3"), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSession::Options options;
        // The session's level counts as reaching 1 but not 2, so the same merge leaves a hole in
        // the first case and none in the last.
        options.settings.holeBoosterFromLevel = c.holesFrom;
        BoardSession s(BoardSession::Parse(c.level.Text()), options);
        s.Drop(0, {1, 1});
        EXPECT_EQ(s.State(1, 1).IsHole(), c.hole);
        if (c.hole) {
            // A hole does not occupy its cell: the cell still reads as free.
            EXPECT_TRUE(s.State(1, 1).IsFree());
            EXPECT_EQ(s.State(1, 1).GetHole()->GetBoardPosition(), (GridPos{1, 1}));
        }
    }
}

TEST(WaveTest, TheWavesPowerFadesPastItsRadiusAndComesLater) {
    struct Case {
        WaveType type;
        float distance;
        float power;
        float delay;
    };
    // At distance 3 the rocket's push is gone while the hammer's still has half its power, though
    // both come 0.3 s late. The hammer's delay is still 0.3 at distance 4, so it stops growing
    // with distance.
    const Case cases[] = {
        {WaveType::Rocket, 1.5f, 0.015f, 0}, {WaveType::Rocket, 2, 0.015f * 0.65f, 0.15f},
        {WaveType::Rocket, 3, 0, 0.3f},      {WaveType::Hammer, 3, 0.015f * 0.5f, 0.3f},
        {WaveType::Hammer, 1, 0.015f, 0},    {WaveType::Hammer, 4, 0, 0.3f},
    };
    for (const Case& c : cases) {
        const auto& data = c.type == WaveType::Rocket ? game::DynamicWaveInfo::GetRocketData()
                                                      : game::DynamicWaveInfo::GetHammerData();
        const auto push = game::DynamicWaveInfo::PushAt(data, c.distance);
        EXPECT_NEAR(push.power, c.power, 1e-6f) << c.distance;
        EXPECT_NEAR(push.delay, c.delay, 1e-6f) << c.distance;
    }
}

TEST(WaveTest, AHitPunchesThePartsOfTheBoardAwayFromItAfterTheirDelay) {
    BoardLevelText level;
    level.width = 5;
    level.height = 1;
    level.tiles = {{{1, 0}, "1"}, {{2, 0}, "2"}, {{4, 0}, "3"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    // The parts lie 1, 2 and 4 units to the right of this point. They should get 0.015 at once,
    // 0.015 * 0.65 = 0.00975 after 0.15 s, and no punch at all. The impulses are positive in x
    // because they point away from the source.
    const engine::Vector3 source = s.board().CellWorldPos({0, 0});
    s.controller().ShowWaveAnimation(source, WaveType::Rocket);
    // Returns a copy of the list as it stands, so it has to be called again after each new wave.
    // The size is asserted before the first element is read.
    const auto punches = [&](GridPos at, int id) {
        return s.State(at.x, at.y).GetTile()->GetUniqueBlomps().at(id)->GetJiggleBone().Punches();
    };
    ASSERT_EQ(punches({1, 0}, 1).size(), 1u);
    EXPECT_NEAR(punches({1, 0}, 1)[0].impulse.x, 0.015f, 1e-6f);
    EXPECT_NEAR(punches({1, 0}, 1)[0].at, s.Now(), 1e-9);
    ASSERT_EQ(punches({2, 0}, 2).size(), 1u);
    EXPECT_NEAR(punches({2, 0}, 2)[0].impulse.x, 0.015f * 0.65f, 1e-6f);
    EXPECT_NEAR(punches({2, 0}, 2)[0].at, s.Now() + 0.15, 1e-6);
    EXPECT_EQ(punches({2, 0}, 2)[0].damping, 0.2f);
    EXPECT_TRUE(punches({4, 0}, 3).empty());
    // Nothing moves before the punch lands, it wobbles after, and is still 2 s on.
    const auto& bone = s.State(2, 0).GetTile()->GetUniqueBlomps().at(2)->GetJiggleBone();
    EXPECT_EQ(bone.OffsetAt(s.Now() + 0.1).x, 0);
    EXPECT_NE(bone.OffsetAt(s.Now() + 0.2).x, 0);
    // The reset time counts from the moment the punch lands, 0.15 s after the hit, not from the
    // hit itself.
    EXPECT_NEAR(bone.ResetsAt(), s.Now() + 0.15 + game::JiggleBone::kTimeToResetValues, 1e-6);
    EXPECT_EQ(bone.OffsetAt(s.Now() + 2.5).x, 0);
    EXPECT_THROW(s.controller().ShowWaveAnimation(source, static_cast<WaveType>(2)), std::invalid_argument);
}

TEST(WaveTest, TheAttractionPushesEachFrameFullyNearTheSourceAndFadesAUnitFarther) {
    BoardLevelText level;
    level.width = 5;
    level.height = 1;
    level.tiles = {{{0, 0}, "1"}, {{1, 0}, "2"}, {{4, 0}, "3"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    const engine::Vector3 source = s.board().CellWorldPos({0, 0});
    const auto punches = [&](GridPos at, int id) {
        return s.State(at.x, at.y).GetTile()->GetUniqueBlomps().at(id)->GetJiggleBone().Punches();
    };
    // The source sits midway between the first two parts, so they are pushed apart with equal
    // strength.
    s.controller().UpdateWaveAttraction(source + engine::Vector3{0.5f, 0, 0}, 0.02f);
    // Half a unit off either way: the full push, away from the source.
    ASSERT_EQ(punches({0, 0}, 1).size(), 1u);
    EXPECT_NEAR(punches({0, 0}, 1)[0].impulse.x, -0.02f, 1e-6f);
    EXPECT_NEAR(punches({1, 0}, 2)[0].impulse.x, 0.02f, 1e-6f);
    EXPECT_EQ(punches({1, 0}, 2)[0].damping, 0.174f);
    EXPECT_EQ(punches({1, 0}, 2)[0].elasticity, 0.2f);
    EXPECT_EQ(punches({1, 0}, 2)[0].stiffness, 0.31f);
    // 3.5 units off: past the fade, a punch of nothing.
    ASSERT_EQ(punches({4, 0}, 3).size(), 1u);
    // The far part still gets an entry, with a zero impulse, whereas the rocket wave adds none to
    // a part out of its reach.
    EXPECT_EQ(punches({4, 0}, 3)[0].impulse, (engine::Vector3{0, 0, 0}));
    // A unit off: half the push; on the part itself: no direction.
    s.controller().UpdateWaveAttraction(source + engine::Vector3{1, 0, 0}, 0.02f);
    // Index 1 is used because the second call appends to the punches of the first. The push is
    // full up to 0.5 units and gone at 1.5, so at 1 unit half of 0.02 is left, pointing left.
    EXPECT_NEAR(punches({0, 0}, 1)[1].impulse.x, -0.01f, 1e-6f);
    // At zero distance there is no direction to normalise, and the result must be a plain zero
    // vector, not NaN.
    EXPECT_EQ(punches({1, 0}, 2)[1].impulse, (engine::Vector3{0, 0, 0}));
}

}  // namespace
