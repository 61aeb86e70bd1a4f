/*
 * Drops figures on open boards and checks what each move sets off: the move count, level changes,
 * the skill's interval and the refill of the tray slot that was used. Other tests look at the tray
 * itself, its layout, its rule for double figures and its errors, and at the landing of a two-tile
 * figure. Most share one 5 x 5 level whose settings change on the second move. Drop normally lets
 * the turn finish; passing false hands back control while the figure is still flying.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/board_session.h"

namespace {

using game::GridPos;
using game::MovableTileEntityInfo;
using test::BoardSession;

// 5 x 5 and empty: generated figures only, single-tile ones with many colours.
constexpr std::string_view kOpen = R"(#Board
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
0,0,0,0,0
#Targets
0=90
#Settings
MaxColors=6
Seed=11
#Changes
TargetMove=2
MaxColors=1
DoubleFigureSpawnRate=0.5
DivisionOnePartWeight=5
)";

// Drops slot 0 on the next free cell in scan order.
void DropAnywhere(BoardSession& s, int slot = 0) {
    // Scans row by row from y = 0 and stops after one drop. With no free cell it returns without
    // dropping anything.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (s.State(x, y).IsFree()) {
                s.Drop(slot, {x, y});
                return;
            }
        }
    }
}

TEST(MovesTest, ALevelChangeAppliesOnItsMoveBeforeThatMovesNewFigureIsMade) {
    BoardSession s(BoardSession::Parse(kOpen));
    DropAnywhere(s);
    EXPECT_EQ(s.level().MaxColors, 6);
    // The level text gives no rate before its change, so the value is 0 until the second move.
    EXPECT_EQ(s.level().DoubleFigureSpawnRate, 0);
    DropAnywhere(s);
    EXPECT_EQ(s.controller().GetTilesDroppedOnField(), 2);
    EXPECT_EQ(s.level().MaxColors, 1);
    EXPECT_EQ(s.level().DoubleFigureSpawnRate, 0.5f);
    // The change names only the one-part weight; the other three keep their 1.
    EXPECT_EQ(s.level().TileDivisionWeights, (game::TileDivisionWeights{5, 1, 1, 1}));
    // The figure made by the second drop already has the one colour left, in one part.
    const auto* figure = s.Figure(0);
    // The new rate of 0.5 may have made this figure a double, so each of its tiles is checked.
    // Colour 0 is the one colour that MaxColors=1 leaves.
    for (const auto& linked : figure->GetTileEntities()) {
        EXPECT_EQ(linked.TileEntity->ToLayout(), (game::TileLayout{{0}}));
    }
}

TEST(MovesTest, TheSkillCountsMovesAndFiresAtTheEndOfTheTurnThatReachesItsInterval) {
    BoardSession s(BoardSession::Parse(kOpen));
    test::TestSkill skill(3);
    s.flow().skill = &skill;
    for (int i = 0; i < 2; ++i) {
        DropAnywhere(s);
    }
    // Two of the three moves are made: the count has grown, but nothing has fired.
    EXPECT_EQ(skill.activations, 0);
    EXPECT_EQ(s.controller().GetMovesSinceSkillActivated(), 2);
    DropAnywhere(s);
    EXPECT_EQ(skill.activations, 1);
    EXPECT_EQ(s.controller().GetMovesSinceSkillActivated(), 0);
    using C = test::StubLevelFlow::Cooldown;
    // Each drop pops the counter; each turn's end shows it.
    EXPECT_EQ(s.flow().cooldowns,
              (std::vector<C>{
                  {1, 3, true}, {1, 3, false}, {2, 3, true}, {2, 3, false}, {3, 3, true}, {0, 3, false}}));
}

TEST(TrayTest, SlotsAreCentredUnderTheBoardAtAHeightThatFollowsTheBoard) {
    struct Case {
        int slots;
        int height;
        std::vector<float> xs;
        float y;
    };
    // Slots stand 2.4 apart around 0: two of them at -1.2 and 1.2, three at -2.4, 0 and 2.4.
    for (const Case& c :
         {Case{2, 6, {-1.2f, 1.2f}, -1.32f}, Case{3, 7, {-2.4f, 0, 2.4f}, -1.85f}, Case{1, 9, {0}, -2.7f}}) {
        std::string text = "#Board\n";
        for (int y = 0; y < c.height; ++y) {
            text += "0,0,0\n";
        }
        text += "#Targets\n0=5\n#Settings\nPickupSlots=" + std::to_string(c.slots) + "\n";
        BoardSession s(BoardSession::Parse(text));
        const auto& tray = s.board().GetTilesPickupArea();
        std::vector<float> xs;
        for (const auto& slot : tray.GetActiveSlots()) {
            xs.push_back(slot.LocalX());
            // A session starts with a figure in each active slot.
            EXPECT_NE(slot.GetMovableTile(), nullptr);
        }
        // Fatal, since the loop below indexes both lists by the same i.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5f);
        }
        EXPECT_FLOAT_EQ(tray.GetPositionY(), c.y);
    }
}

TEST(TrayTest, AfterADoubleFigureTheNextRefillsOfferSinglesOnly) {
    constexpr std::string_view level = R"(#Board
0,0,0,0,0,0
0,0,0,0,0,0
0,0,0,0,0,0
0,0,0,0,0,0
0,0,0,0,0,0
0,0,0,0,0,0
#Targets
0=90
#Settings
MaxColors=6
Seed=4
DoubleFigureSpawnRate=1
)";
    // With the rate at 1 chance plays no part in a refill, so a single can only come from a rule:
    // a double already in the tray, or the cooldown of 2.
    test::BoardSession::Options options;
    options.doubleFigureSpawnCooldown = 2;
    BoardSession s(BoardSession::Parse(level), options);
    // The level's first figures are singles; the first refill may be a double (the cooldown
    // starts at 0), and with the rate at 1 it is.
    ASSERT_TRUE(s.Figure(0)->IsSimpleTile());
    ASSERT_TRUE(s.Figure(1)->IsSimpleTile());
    std::vector<bool> doubles;
    const auto drop = [&](int slot) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Wants two free cells side by side, so that a double fits. x stops at 4 to keep x
                // + 1 on the board, which is 6 wide.
                if (s.State(x, y).IsFree() && s.State(x + 1, y).IsFree()) {
                    s.Drop(slot, {x, y});
                    // Looks at the figure that has just refilled the slot, not at the one dropped.
                    doubles.push_back(!s.Figure(slot)->IsSimpleTile());
                    return;
                }
            }
        }
    };
    drop(0);  // refill of slot 0: a double
    drop(1);  // a double waits in the tray: single, and the cooldown holds
    drop(0);  // the double is used: singles for the next two refills
    drop(0);
    drop(0);  // the third may be a double again
    EXPECT_EQ(doubles, (std::vector<bool>{true, false, false, false, true}));
}

TEST(TrayTest, RefillingAFullTrayOrUsingAFigureItDoesNotHoldIsAProgrammingError) {
    BoardSession s(BoardSession::Parse(kOpen));
    try {
        s.board().GetTilesPickupArea().CreateNewTile();
        // Not fatal, so the second half of the test still runs if this one fails.
        ADD_FAILURE() << "refilled a full tray";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "Trying to create new tile while no empty slots available");
    }
    // Belongs to the same board but was never put in a slot.
    game::MovableTileEntity stranger(s.board());
    try {
        s.board().GetTilesPickupArea().OnMovableTileUsed(stranger);
        ADD_FAILURE() << "used a figure of no slot";
    } catch (const std::logic_error& error) {
        // Only the start is compared, as the message goes on after the colon.
        EXPECT_TRUE(std::string(error.what()).starts_with("No slot were found for movable tile: "));
    }
}

TEST(TrayTest, ANewFigureFlashesItsSlot) {
    BoardSession s(BoardSession::Parse(kOpen));
    const auto& slot = s.board().GetTilesPickupArea().GetActiveSlots()[0];
    // The figures dealt at the start do not flash; only a refill does.
    EXPECT_EQ(slot.HighlightOpacityAt(s.Now()), 0);
    DropAnywhere(s);
    const double at = s.Now();
    EXPECT_GT(slot.HighlightOpacityAt(at), 0);
    // Opacity is worked out for the time passed in, so a later moment can be checked without
    // stepping the clock.
    EXPECT_EQ(slot.HighlightOpacityAt(at + 3), 0);
}

TEST(TrayTest, ATwoTileFigureLandsOnlyWhenBothFlightsAreOver) {
    BoardSession s(BoardSession::Parse(kOpen));
    // Two colours, so the tiles cannot merge with each other and both are still there to check
    // after landing.
    s.PutFigure(0, MovableTileEntityInfo::Complex({{{{1}}}, {{{2}}}}));
    int placed = 0;
    s.session().OnTilePlaced.Add([&placed](game::SessionData&, int count) { placed = count; });
    s.Drop(0, {2, 2}, false);
    // Reported on release, before landing, and a figure of two tiles counts as one.
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(s.State(2, 2).IsQueued());
    EXPECT_TRUE(s.State(2, 3).IsQueued());
    // The cells are reserved but not yet filled at 0.19 s, and both are filled at 0.24 s, so the
    // landing falls in between.
    s.StepFor(0.19);
    EXPECT_TRUE(s.State(2, 3).IsQueued());
    s.StepFor(0.05);
    EXPECT_TRUE(s.State(2, 2).IsFilled());
    EXPECT_TRUE(s.State(2, 3).IsFilled());
    const auto* lower = s.State(2, 2).GetTile();
    EXPECT_EQ(lower->ToLayout(), (game::TileLayout{{1}}));
    // Compared exactly: a landed tile sits on its cell's position with nothing left of the flight.
    EXPECT_EQ(lower->WorldPositionAt(s.Now()), s.board().CellWorldPos({2, 2}));
    EXPECT_FLOAT_EQ(lower->WorldScaleAt(s.Now()), 1);
}

}  // namespace
