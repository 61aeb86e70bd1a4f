/*
 * Plays one turn through a board session, from the drop of a figure to the merge and the win.
 */
#include <gtest/gtest.h>

#include "support/board_session.h"

namespace {

using game::GameState;
using game::GridPos;
using test::BoardSession;

constexpr std::string_view kThreeInARow = R"(#Board
0,0,0
0_1,0,0_2
0,0,0
#BoardTiles
1
0

2
0
#ForcedTiles
0

1

2
#Targets
0=3
#Settings
MaxColors=3
Seed=1
)";

TEST(TurnEngineTest, AFigureBetweenTwoTilesOfItsColourMergesAllThreeAndWins) {
    BoardSession s(BoardSession::Parse(kThreeInARow));
    // The forced colour 0 lands between the two colour 0 tiles, and 2 + 1 parts meet the target of
    // 3.
    s.Drop(0, {1, 1});
    EXPECT_TRUE(s.State(0, 1).IsFree());
    EXPECT_TRUE(s.State(1, 1).IsFree());
    EXPECT_TRUE(s.State(2, 1).IsFree());
    EXPECT_EQ(s.session().State, GameState::LevelCompleted);
    EXPECT_EQ(s.flow().levelsCompleted, 1);
    EXPECT_EQ(s.flow().completionAnimationsFinished, 1);
    EXPECT_EQ(s.session().GetBlompsCollected(), 3);
}

}  // namespace
