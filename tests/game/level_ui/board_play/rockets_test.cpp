/*
 * Plays small parsed boards through BoardSession and checks how rockets are earned, attached,
 * launched and removed. A level is written as text, a session is built from it, and Drop plays a
 * tray figure onto a cell; unless its last argument is false, the turn has run out by the time it
 * returns. Rockets sit in a RocketGroup attached to a part, so tests reach them through the part
 * and read their phase and times as the clock steps. Target choice and flight time are also
 * checked directly, without a turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/board/combo_spawners.h"
#include "game/board/rocket_group.h"
#include "game/board/rocket_target_search_util.h"
#include "game/levels/seeded_random.h"
#include "support/board_levels.h"
#include "support/board_session.h"

namespace {

using game::BlompEntity;
using game::GameState;
using game::GridPos;
using game::RocketBoosterType;
using game::RocketEntity;
using game::RocketGroup;
using game::TileLayout;
using test::BoardLevelText;
using test::BoardSession;

// Changes the one setting and leaves the player level at its default, so a test that compares the
// two has to set playerLevel itself.
BoardSession::Options RocketsFrom(int level) {
    BoardSession::Options options;
    options.settings.enableRocketsFromLevelNumber = level;
    return options;
}

// The part of colour `id` on the cell's tile.
BlompEntity* Part(BoardSession& s, GridPos cell, int id) {
    // The tile keeps ownership and the caller gets a plain pointer, good only while the tile holds
    // that part. The cell must be filled and must contain the colour, since `at` throws on a
    // missing key.
    return s.State(cell.x, cell.y).GetTile()->GetUniqueBlomps().at(id).get();
}

TEST(RocketsTest, ARocketHuntsThePartOfItsColourWithTheBusiestNeighbourhoodNeverItsOwnCell) {
    struct Case {
        const char* name;
        std::vector<std::pair<GridPos, std::string_view>> tiles;
        GridPos rocketCell;
        std::vector<GridPos> pending;
        std::optional<GridPos> expected;
    };
    // In the second case (0, 0) wins whether or not diagonals count as neighbours: it has two
    // filled cells beside it and (1, 1) diagonally, while (2, 2) has at most (1, 1). In the fourth
    // case the two 2s lie equally far from the rocket in mirrored corners, so only the pending
    // flag on (4, 4) can decide.
    const Case cases[] = {
        // (0, 0) has one filled neighbour, (4, 4) none but lies far away: +2 beats +1.
        {"AFarTargetBeatsABusyNearOne",
         {{{0, 0}, "2"}, {{1, 0}, "3"}, {{4, 4}, "2"}},
         {1, 1},
         {},
         GridPos{4, 4}},
        // Both near: the one with more filled cells around it.
        {"MoreNeighboursWinAmongNearOnes",
         {{{0, 0}, "2"}, {{1, 0}, "3"}, {{0, 1}, "3"}, {{2, 2}, "2"}, {{1, 1}, "4"}},
         {1, 1},
         {},
         GridPos{0, 0}},
        {"ItsOwnCellIsNeverATarget", {{{1, 1}, "2"}}, {1, 1}, {}, std::nullopt},
        {"APartAnotherRocketTookIsSkipped", {{{0, 0}, "2"}, {{4, 4}, "2"}}, {2, 2}, {{4, 4}}, GridPos{0, 0}},
        {"NoPartOfItsColour", {{{0, 0}, "3"}}, {2, 2}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardLevelText level;
        level.width = 5;
        level.height = 5;
        level.tiles = c.tiles;
        BoardSession s(BoardSession::Parse(level.Text()));
        // A part that is already due to be destroyed counts as taken. A flying rocket marks its
        // target in the same way, which keeps two rockets from spending themselves on one part.
        for (const GridPos at : c.pending) {
            Part(s, at, 2)->SetDestroyPending(true);
        }
        // The rocket stands alone, with no group or part behind it: the search needs just its
        // colour, 2, and the cell it starts from.
        RocketEntity rocket;
        rocket.Init(s.controller(), 2, c.rocketCell.x, c.rocketCell.y);
        BlompEntity* target = game::RocketTargetSearchUtil::TryFindTargetForRocket(
            s.controller(), rocket, c.rocketCell.x, c.rocketCell.y);
        if (!c.expected) {
            EXPECT_EQ(target, nullptr);
            continue;
        }
        // Compares pointers, not colours, because every candidate has colour 2 and only identity
        // tells which cell was chosen.
        EXPECT_EQ(target, Part(s, *c.expected, 2));
    }
}

TEST(RocketsTest, FreeRocketsTakeTheWholeTileTargetColourPartsFirstAndNoMoreThanThereAre) {
    BoardLevelText level;
    // Three tiles hold four parts: 1 and 2 share a tile, while 0 and 3 each fill theirs. Only 0 is
    // a target colour.
    level.tiles = {{{0, 0}, "1,2"}, {{2, 2}, "0"}, {{2, 0}, "3"}};
    level.targets = "0=5";
    BoardSession s(BoardSession::Parse(level.Text()));
    // The number asked for is an upper limit: 10 wanted with four parts on the board gives 4. The
    // skill search below meets the limit from the other side, with 1 wanted and 1 returned. The
    // order of the last two, the parts sharing a tile, is left open.
    const auto targets = game::RocketTargetSearchUtil::TryFindTargetsForWinstreakRocket(s.controller(), 10);
    ASSERT_EQ(targets.size(), 4u);
    // The whole-tile 0 of a target colour scores 3 + 2, the whole-tile 3 scores 3.
    EXPECT_EQ(targets[0], Part(s, {2, 2}, 0));
    EXPECT_EQ(targets[1], Part(s, {2, 0}, 3));
    EXPECT_EQ(game::RocketTargetSearchUtil::TryFindTargetsForSkillRocket(s.controller(), 1).size(), 1u);
}

TEST(RocketsTest, FlightsTakeLongerWithDistanceBetweenThreeAndFourUnits) {
    struct Case {
        float distance;
        float seconds;
    };
    // The time is 0.7 s up to distance 3 and 1.0 s from distance 4 on, with a straight line
    // between: 3.5 is half way, so 0.7 + 0.5 * 0.3 = 0.85.
    for (const Case c : {Case{2, 0.7f}, Case{3, 0.7f}, Case{3.5f, 0.85f}, Case{4, 1.0f}, Case{10, 1.0f}}) {
        EXPECT_NEAR(RocketEntity::FlightDuration(c.distance), c.seconds, 1e-6f) << c.distance;
    }
}

TEST(RocketsTest, ARocketGroupRefusesABadTypeAndAPartRefusesASecondAttachment) {
    EXPECT_THROW(RocketGroup(static_cast<RocketBoosterType>(3)), std::out_of_range);
    BoardLevelText level;
    level.tiles = {{{0, 0}, "1"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    BlompEntity& part = *Part(s, {0, 0}, 1);
    RocketGroup* group =
        part.ActivateRocketBooster(RocketBoosterType::Triple, s.controller(), nullptr, false);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Count(), 3u);
    // A part carries at most one attachment. The second call returns null and leaves the first
    // group in place; asking for another type, Single after Triple, and comparing the pointer next
    // would expose a silent replacement.
    EXPECT_EQ(part.ActivateRocketBooster(RocketBoosterType::Single, s.controller(), nullptr, false), nullptr);
    EXPECT_EQ(part.GetAttachedEntity(), group);
    EXPECT_TRUE(s.State(0, 0).GetTile()->HasAttachments());
}

// A 4 x 2 board whose bottom row cascades in three steps once a 0 lands at (0, 0): 0s, then 1s,
// then 2s. Above it a 3 at (0, 1) and a 0 at (3, 1).
BoardLevelText ThreeStepCascade() {
    // The row is a chain in which each inner tile shares one colour with its left neighbour and
    // the other with its right one. Losing the first part leaves the second to fill the tile and
    // carry the next step, so all four cells end empty. The forced figures put a 0 in slot 0 and a
    // 3 in slot 1, which the launch tests drop next to the 3 on the board.
    BoardLevelText level;
    level.width = 4;
    level.height = 2;
    level.tiles = {{{1, 0}, "0,1"}, {{2, 0}, "1,2"}, {{3, 0}, "2"}, {{0, 1}, "3"}, {{3, 1}, "0"}};
    level.forced = {"0", "3"};
    return level;
}

TEST(RocketsTest, AThirdMergeStepEarnsOneRocketGroupOnlyFromTheRemoteLevelOn) {
    struct Case {
        const char* name;
        int rocketsFrom;
        int playerLevel;
        bool doubleRockets;
        std::optional<RocketBoosterType> expected;
    };
    // The limit is inclusive: level 5 earns a rocket when rockets start from 5, level 4 does not.
    // The double-rocket flag overrides the limit, so even level 1 gets a group, and a Double
    // instead of a Single.
    const Case cases[] = {
        {"FromTheLevel", 5, 5, false, RocketBoosterType::Single},
        {"BelowTheLevel", 5, 4, false, std::nullopt},
        {"BelowTheLevelAtTheTopOfTheStreak", 5, 1, true, RocketBoosterType::Double},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSession::Options options = RocketsFrom(c.rocketsFrom);
        options.playerLevel = c.playerLevel;
        BoardSession s(BoardSession::Parse(ThreeStepCascade().Text()), options);
        // Set once the session stands, so the starting tray was dealt without it. The tray test
        // further down passes the flag through the options instead, because there it must be in
        // force during setup.
        s.flow().doubleRockets = c.doubleRockets;
        s.Drop(0, {0, 0});
        EXPECT_EQ(s.controller().GetMergeAnimationIndex(), 3);
        // Nothing the turn touched is left filled; the 3 above its first cell gets it.
        const BlompEntity& three = *Part(s, {0, 1}, 3);
        const BlompEntity& zero = *Part(s, {3, 1}, 0);
        // The 0 is also directly above the cleared row but stays bare in each case: a turn earns
        // one group, not one for each neighbour.
        EXPECT_FALSE(zero.HasAttachedEntity());
        if (!c.expected) {
            EXPECT_FALSE(three.HasAttachedEntity());
            continue;
        }
        const auto* group = dynamic_cast<const RocketGroup*>(three.GetAttachedEntity());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetType(), *c.expected);
        // It pops in.
        EXPECT_LT(group->SpawnScaleAt(s.Now() - 0.4), 1);
    }
}

TEST(RocketsTest, ATwoStepTurnEarnsNoRocket) {
    BoardLevelText level = ThreeStepCascade();
    // Without a 2 the chain stops after the 0s and the 1s. Rockets are on from level 1, as in the
    // launch test where one is earned, so the missing third step alone explains the empty part.
    level.tiles = {{{1, 0}, "0,1"}, {{2, 0}, "1"}, {{0, 1}, "3"}};
    BoardSession s(BoardSession::Parse(level.Text()), RocketsFrom(1));
    s.Drop(0, {0, 0});
    EXPECT_EQ(s.controller().GetMergeAnimationIndex(), 2);
    EXPECT_FALSE(Part(s, {0, 1}, 3)->HasAttachedEntity());
}

TEST(RocketsTest, ACollectedPartLaunchesItsRocketWhichDestroysAPartOfItsColourBeforeTheTurnEnds) {
    BoardSession s(BoardSession::Parse(ThreeStepCascade().Text()), RocketsFrom(1));
    s.Drop(0, {0, 0});
    const auto* group = dynamic_cast<const RocketGroup*>(Part(s, {0, 1}, 3)->GetAttachedEntity());
    ASSERT_NE(group, nullptr);
    RocketEntity& rocket = group->GetRocket(0);
    // The platform's draw gives the rocket colour 0.
    ASSERT_EQ(rocket.GetTargetColorId(), 0);
    const BlompEntity* target = Part(s, {3, 1}, 0);
    const int collectedBefore = s.session().GetBlompsCollected();
    // The 3 in the tray beside the rocket's 3.
    s.Drop(1, {1, 1}, false);
    bool launched = false;
    double flightStart = 0;
    double flightEnd = 0;
    // The turn has to be stepped frame by frame, as the launched and flying phases are gone once
    // it ends. The cap of 600 frames keeps a rocket that never explodes from hanging the test; the
    // assertions after the loop then report it.
    for (int frame = 0; frame < 600 && !rocket.ExplodedAt(); ++frame) {
        s.Step();
        if (rocket.GetPhase() == RocketEntity::Phase::Launched) {
            launched = true;
            EXPECT_TRUE(s.controller().HasFigureInProcess());
        }
        // While in flight the rocket holds exactly one turn blocker, so the turn cannot end under
        // it, and its target is marked pending.
        if (rocket.IsFlying()) {
            flightStart = rocket.FlightStartsAt();
            flightEnd = rocket.FlightEndsAt();
            EXPECT_EQ(rocket.GetTarget(), target);
            EXPECT_TRUE(target->IsDestroyPending());
            EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 1);
        }
    }
    ASSERT_TRUE(launched);
    ASSERT_TRUE(rocket.ExplodedAt().has_value());
    // From its lift above (0, 1) to half a unit above (3, 1).
    const float distance = std::sqrt(9.0f + 2.5f * 2.5f);
    EXPECT_NEAR(flightEnd - flightStart, RocketEntity::FlightDuration(distance), 1e-4);
    // Lift-off takes 0.2 s before the flight starts.
    ASSERT_TRUE(rocket.LaunchedAt().has_value());
    EXPECT_GE(flightStart - *rocket.LaunchedAt(), RocketEntity::kLiftDuration - 1e-6);
    s.RunUntilIdle();
    EXPECT_TRUE(s.State(3, 1).IsFree());
    // Three parts: the dropped 3, the 3 that carried the rocket, and the 0 it hit. A rocket's
    // victim counts as collected.
    EXPECT_EQ(s.session().GetBlompsCollected(), collectedBefore + 3);
    EXPECT_EQ(s.controller().GetTurnAnimationBlockersAmount(), 0);
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
    EXPECT_FALSE(s.controller().HasFigureInProcess());
}

TEST(RocketsTest, ARocketWithoutAPartOfItsColourShrinksAwayAndTheTurnEnds) {
    BoardLevelText level = ThreeStepCascade();
    // Once the row is cleared and the two 3s have merged, the 4 is the only part left, so a rocket
    // of another colour has nothing to hunt.
    level.tiles = {{{1, 0}, "0,1"}, {{2, 0}, "1,2"}, {{3, 0}, "2"}, {{0, 1}, "3"}, {{3, 1}, "4"}};
    BoardSession s(BoardSession::Parse(level.Text()), RocketsFrom(1));
    s.Drop(0, {0, 0});
    const auto* group = dynamic_cast<const RocketGroup*>(Part(s, {0, 1}, 3)->GetAttachedEntity());
    ASSERT_NE(group, nullptr);
    RocketEntity& rocket = group->GetRocket(0);
    s.Drop(1, {1, 1});
    EXPECT_EQ(rocket.GetPhase(), RocketEntity::Phase::Shrinking);
    EXPECT_FALSE(rocket.ExplodedAt().has_value());
    EXPECT_TRUE(s.State(3, 1).IsFilled());
    EXPECT_EQ(s.session().State, GameState::PlayerInput);
    // Asks about a future time without stepping. The shrink began no later than now, so its full
    // length plus the pause from now is certain to cover it.
    EXPECT_TRUE(rocket.IsFinished(s.Now() + RocketEntity::kShrinkDuration + RocketEntity::kShrinkPause));
}

TEST(RocketsTest, RocketsOfAPartClearedWithoutCollectionShrinkInsteadOfFlying) {
    BoardLevelText level;
    level.tiles = {{{0, 0}, "1"}, {{2, 2}, "0"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    RocketGroup* group =
        Part(s, {0, 0}, 1)->ActivateRocketBooster(RocketBoosterType::Double, s.controller(), nullptr, false);
    ASSERT_NE(group, nullptr);
    // Clears the tile directly, outside any merge turn. Both rockets must switch to shrinking
    // within this call, as no frame is stepped before the check, even though a 0 is still on the
    // board.
    s.State(0, 0).GetTile()->RemoveAllBlomps(0.4f, false, true, false);
    for (std::size_t i = 0; i < group->Count(); ++i) {
        EXPECT_EQ(group->GetRocket(i).GetPhase(), RocketEntity::Phase::Shrinking);
    }
    // The board keeps the group until it has shrunk away.
    ASSERT_EQ(s.controller().Effects().Attachments().size(), 1u);
    s.StepFor(1);
    EXPECT_TRUE(s.controller().Effects().Attachments().empty());
}

TEST(RocketsTest, AtTheTopOfTheStreakEachTileOfTheFirstTrayFiguresCarriesAHiddenDoubleRocketGroup) {
    BoardLevelText level;
    level.width = 4;
    level.tiles = {{{3, 2}, "0"}};
    level.forced = {"1,2/3", "4/2,5", "3,4", "5/1"};
    level.settings = "MaxColors=6\nSeed=3\nPickupSlots=3\nRocketAdditionalSeed=11";
    struct Case {
        const char* name;
        bool winStreakEnabled;
        bool doubleRockets;
        bool rockets;
    };
    // Both flags are needed: either one alone leaves the list empty and the figures bare.
    const Case cases[] = {
        {"EnabledAtTheTop", true, true, true},
        {"BelowTheTop", true, false, false},
        {"StreakSwitchedOff", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSession::Options options;
        options.winStreakEnabled = c.winStreakEnabled;
        options.doubleRockets = c.doubleRockets;
        BoardSession s(BoardSession::Parse(level.Text()), options);
        // A reference to the session's own list of handles, so the later checks see changes
        // without fetching it again. A handle reads as null once its group is destroyed.
        const auto& groups = s.session().GetRocketGroupsSpawnedOnTilesByWinStreak();
        if (!c.rockets) {
            EXPECT_TRUE(groups.empty());
            for (int slot = 0; slot < 3; ++slot) {
                EXPECT_FALSE(s.Figure(slot)->GetTileEntities()[0].TileEntity->HasAttachments());
            }
            continue;
        }
        // The same seed gives the same parts: a row, then an entry of it, from the tray's rocket
        // generator, figure by figure.
        game::SeededRandom replica(s.level().Seed + s.level().RocketAdditionalSeed);
        ASSERT_EQ(groups.size(), 3u);
        ASSERT_EQ(s.flow().doubleRocketsSpawned.size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            const game::TileEntity& tile = *s.Figure(slot)->GetTileEntities()[0].TileEntity;
            const auto& rows = tile.GetBlomps();
            // The replica must make the same two draws per figure in the same order, even where
            // there is one choice. For `3,4` that is Next(1) for the row and Next(2) for the
            // entry; skipping the first would put later slots out of step.
            const auto& row = rows[static_cast<std::size_t>(replica.Next(static_cast<int>(rows.size())))];
            const BlompEntity* part =
                row[static_cast<std::size_t>(replica.Next(static_cast<int>(row.size())))];
            RocketGroup* group = groups[static_cast<std::size_t>(slot)].Get();
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(part->GetAttachedEntity(), group);
            EXPECT_EQ(group->GetType(), RocketBoosterType::Double);
            EXPECT_TRUE(group->RocketsHidden()) << "until the level-start launch";
            EXPECT_EQ(group->SpawnScaleAt(s.Now()), 1.0f) << "no spawn animation";
            EXPECT_EQ(s.flow().doubleRocketsSpawned[static_cast<std::size_t>(slot)].group, group);
            EXPECT_FALSE(s.flow().doubleRocketsSpawned[static_cast<std::size_t>(slot)].withSpawnAnimation);
        }
        // A figure dropped from the tray before the launch leaves no dangling group behind.
        s.board().GetTilesPickupArea().ChangeSlotToLogicTile(1, game::LogicTileType::ShiftLeft);
        EXPECT_EQ(groups[1].Get(), nullptr);
        EXPECT_NE(groups[0].Get(), nullptr);
        // Refills after a drop carry none, and the dropped figure's rockets hunt from where it
        // landed, not from the tray.
        s.Drop(0, {2, 1});
        // The dropped figure has colours 1, 2 and 3 and the board holds a lone 0, so nothing
        // merges and the group survives the landing to be inspected.
        EXPECT_FALSE(s.Figure(0)->GetTileEntities()[0].TileEntity->HasAttachments());
        ASSERT_NE(groups[0].Get(), nullptr);
        for (std::size_t i = 0; i < groups[0]->Count(); ++i) {
            EXPECT_EQ(groups[0]->GetRocket(i).GetCellX(), 2);
            EXPECT_EQ(groups[0]->GetRocket(i).GetCellY(), 1);
        }
        // Emptied handles stay in the list: slot 1's group is gone, yet there are still three
        // entries, so an index keeps meaning the same slot.
        EXPECT_EQ(groups.size(), 3u);
    }
}

}  // namespace
