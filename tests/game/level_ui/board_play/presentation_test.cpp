/*
 * Checks what the player sees by asking animated objects for their scale, colour or position at a
 * chosen time, or by stepping a session and noting when things happen. The board tests cover tiles
 * popping in and the sweep at the end of a level. The warning and fail colours are tested on a
 * bare animator first and then on a board that fills up. The last test copies the flights towards
 * a chained tile while they exist and checks their times and places against the merge settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/board/board_animator.h"
#include "game/board/board_fail_animator.h"
#include "support/board_levels.h"
#include "support/board_session.h"

namespace {

using game::BoardAnimator;
using game::BoardEntityFailAnimator;
using game::GridPos;
using test::BoardLevelText;
using test::BoardSession;

// A random source that walks 0, 1, 2, ... round any range, so the draws differ.
class Counting final : public game::RandomSource {
  public:
    float Value() override { return 0.5f; }
    int Range(int minInclusive, int maxExclusive) override {
        // An empty range counts as one value, which avoids a remainder by zero and returns the
        // lower bound.
        const int span = std::max(maxExclusive - minInclusive, 1);
        // One counter serves every range and moves in steps of 7: over 0 to 20 the draws are 0, 7,
        // 14, 1, 8. A span that 7 divides would give the lower bound each time.
        return minInclusive + (next_++ * 7) % span;
    }

  private:
    int next_ = 0;
};

// Fills the 5 x 5 board row by row from the bottom, so count may be at most 25.
BoardLevelText Tiles(int count) {
    BoardLevelText level;
    level.width = 5;
    level.height = 5;
    const char* colours[] = {"0", "1", "2", "3", "4"};
    for (int i = 0; i < count; ++i) {
        // Each row shifts the colours by one, so neighbours differ: tile 0 has colour 0, tile 1
        // beside it colour 1, and tile 5 above it (5 + 1) % 5 = 1.
        level.tiles.push_back({{i % 5, i / 5}, colours[(i + i / 5) % 5]});
    }
    return level;
}

TEST(BoardAnimatorTest, EveryTilePopsInAtOneOfTheIntervalsInRandomOrder) {
    BoardSession s(BoardSession::Parse(Tiles(20).Text()));
    Counting random;
    // Set before the animation starts, because the order is drawn there.
    s.controller().SetRandomSource(&random);
    s.controller().MakeInitialAnimation();
    std::multiset<int> slots;
    bool rowOrder = true;
    // One below the first slot, so that a first tile in slot 0 would count as being in row order.
    int previous = -1;
    for (const auto& row : s.board().GetCells()) {
        for (const auto& cell : row) {
            if (!cell->GetState().IsFilled()) {
                continue;
            }
            const game::TileEntity& tile = *cell->GetState().GetTile();
            EXPECT_EQ(tile.AppearanceScaleAt(s.Now()), 0);
            // Its growth starts at the first moment it is above nothing.
            double start = s.Now();
            // Feels its way forward a millisecond at a time. The 2 s bound ends the search for a
            // tile that never appears.
            while (tile.AppearanceScaleAt(start + 0.001) == 0 && start < s.Now() + 2) {
                start += 0.001;
            }
            // Tiles start 0.05 s apart, so a start at 0.35 s is slot 7; rounding absorbs the
            // millisecond steps.
            const int slot = static_cast<int>(std::lround((start - s.Now()) / 0.05));
            slots.insert(slot);
            // Stays true only if the slots run 0, 1, 2 and so on in cell order, which is what a
            // missing shuffle would give.
            rowOrder &= slot == previous + 1;
            previous = slot;
        }
    }
    std::multiset<int> expected;
    for (int k = 0; k < 20; ++k) {
        expected.insert(k);
    }
    // A multiset keeps duplicates, so two tiles sharing a slot fail here, as does a slot nobody
    // uses.
    EXPECT_EQ(slots, expected);
    EXPECT_FALSE(rowOrder);
    // All there after 0.95 s and the 0.4 s growth.
    for (const auto& row : s.board().GetCells()) {
        for (const auto& cell : row) {
            if (cell->GetState().IsFilled()) {
                // The last of 20 tiles starts at 19 * 0.05 = 0.95 s; 0.41 covers its growth with a
                // little to spare.
                EXPECT_EQ(cell->GetState().GetTile()->AppearanceScaleAt(s.Now() + 0.95 + 0.41), 1);
            }
        }
    }
}

TEST(BoardAnimatorTest, TheCompletionSweepClearsTileAfterTileThenWaitsASecond) {
    struct Case {
        int tiles;
        double lasts;
    };
    // Ten tiles take 10 * 0.04 s plus the second of waiting, 1.4 s in all. An empty board skips
    // that second and is done after 0.15 s.
    for (const Case c : {Case{0, 0.15}, Case{10, 10 * 0.04 + 1}}) {
        SCOPED_TRACE(c.tiles);
        BoardSession s(BoardSession::Parse(Tiles(c.tiles).Text()));
        std::vector<float> pitches;
        bool done = false;
        const double start = s.Now();
        s.controller().Animator().AnimateLevelCompletion(
            [&done] { done = true; }, [&pitches](float pitch) { pitches.push_back(pitch); },
            s.controller().LookRandom());
        double doneAt = 0;
        // Gives up after 3 s, so a callback that never comes fails the assertion instead of
        // looping for ever.
        while (!done && s.Now() < start + 3) {
            s.Step(0.01);
            if (done) {
                doneAt = s.Now();
            }
        }
        ASSERT_TRUE(done);
        // The end is only noticed after a whole step of 0.01 s, hence a tolerance slightly wider
        // than one step.
        EXPECT_NEAR(doneAt - start, c.lasts, 0.015);
        ASSERT_EQ(pitches.size(), static_cast<std::size_t>(c.tiles));
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            // The pitch rises by 0.05 with each tile: 1 for the first, 1.45 for the tenth.
            EXPECT_NEAR(pitches[i], 1 + 0.05f * static_cast<float>(i), 1e-5f);
        }
        // Every part went without launching what it carried.
        for (const auto& row : s.board().GetCells()) {
            for (const auto& cell : row) {
                if (cell->GetState().IsFilled()) {
                    // A cell may still count as filled after the sweep; its tile then must have no
                    // parts left.
                    EXPECT_TRUE(cell->GetState().GetTile()->GetUniqueBlomps().empty());
                }
            }
        }
    }
}

// Leaves alpha out and allows 0.02 per channel, since a blend sampled at a chosen time comes only
// close to its end colour.
void ExpectNear(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 0.02f);
    EXPECT_NEAR(a.g, b.g, 0.02f);
    EXPECT_NEAR(a.b, b.b, 0.02f);
}

TEST(FailAnimatorTest, TheWarningPulsesUntilStoppedAndTheFailFlashReplacesIt) {
    const BoardEntityFailAnimator::Colors colors{
        {0.2f, 0.2f, 0.3f, 1}, {0.6f, 0.1f, 0.2f, 1}, {0.9f, 0, 0, 1}, {0.4f, 0, 0, 1}};
    BoardEntityFailAnimator animator;
    EXPECT_EQ(animator.ColorAt(1, colors), colors.original);
    animator.TryAnimateWarning(1);
    // 0.7 s into the pulse the colour is at the warning; by 1.3 s it has moved away again.
    ExpectNear(animator.ColorAt(1.7, colors), colors.warning);
    EXPECT_NE(animator.ColorAt(2.3, colors), colors.warning);
    // Asked again while it runs, it keeps its own beat.
    animator.TryAnimateWarning(1.5);
    // Had the second call restarted the pulse at 1.5, it would be only 0.2 s old here and not yet
    // at the warning colour.
    ExpectNear(animator.ColorAt(1.7, colors), colors.warning);
    animator.TryStopAnimateWarning();
    // Stopping works at once: the same moment that showed the warning now gives the original
    // colour.
    EXPECT_EQ(animator.ColorAt(1.7, colors), colors.original);
    animator.TryAnimateWarning(5);
    animator.ShowFail(6);
    EXPECT_FALSE(animator.IsWarning());
    // The flash began at 6 and swings twice: fail at 0.3 s, the intermediate colour at 0.55 s,
    // fail again at 0.85 s.
    ExpectNear(animator.ColorAt(6.3, colors), colors.fail);
    ExpectNear(animator.ColorAt(6.55, colors), colors.failIntermediate);
    ExpectNear(animator.ColorAt(6.85, colors), colors.fail);
    // No warning starts over the flash; after it the back has its own colour again.
    animator.TryAnimateWarning(6.9);
    EXPECT_FALSE(animator.IsWarning());
    EXPECT_EQ(animator.ColorAt(7.4, colors), colors.original);
}

TEST(FailAnimatorTest, TheWarningFollowsTheLastFreeCells) {
    BoardLevelText level;
    level.width = 3;
    level.height = 1;
    // One tile on three cells leaves two free, which is no warning yet. The 2 does not merge with
    // the 1, so after the drop a single cell is free.
    level.tiles = {{{0, 0}, "1"}};
    level.forced = {"2", "3", "4"};
    BoardSession s(BoardSession::Parse(level.Text()));
    EXPECT_FALSE(s.board().GetFailAnimator().IsWarning());
    s.Drop(0, {1, 0});
    EXPECT_TRUE(s.board().GetFailAnimator().IsWarning());
}

TEST(ChainFlightTest, APieceFliesFromWhereItsGroupGathersAndLandsByItsDistance) {
    // A chain of colour 0 at (2, 2); two 0s merge at (0, 0) and (1, 0).
    BoardLevelText level;
    level.tiles = {{{0, 0}, "0"}};
    level.forced = {"0"};
    level.specials = {{{2, 2}, "4_0_5"}};
    BoardSession s(BoardSession::Parse(level.Text()));
    std::vector<game::ChainFlight> flights;
    s.session().BlompCollected.Add([&](game::BlompEntity&, int) {
        // Copies the flights on each collected part, so the test can examine them after the
        // controller has moved on.
        flights.assign(s.controller().ChainFlights().begin(), s.controller().ChainFlights().end());
    });
    s.Drop(0, {1, 0}, false);
    s.RunUntilIdle(0.3);
    // One flight for each merged 0; fatal, because an empty list would pass the loop unchecked.
    ASSERT_EQ(flights.size(), 2u);
    const game::MergeLook& look = s.controller().Settings().mergeLook;
    for (std::size_t i = 0; i < flights.size(); ++i) {
        const game::ChainFlight& f = flights[i];
        // The pieces leave one after another, the second 0.1 s after the first.
        EXPECT_NEAR(f.startsAt - f.createdAt, 0.1 * static_cast<double>(i), 1e-6);
        const float d = engine::Vector2::Distance(f.gather, f.target);
        // Time spent gathering before the flight proper. Taking it off the total leaves a part
        // that depends only on the distance from gather point to target.
        const double legs = (look.shiftDelayDurationRate + look.shiftDurationRate * 1.25f) * 0.4f;
        EXPECT_NEAR(f.landsAt - f.startsAt - legs, game::MergeLook::FlightTime(d), 1e-5);
        // It sits at the part's place before it starts, and on the cover when it lands.
        EXPECT_NEAR(f.PositionAt(f.createdAt, look).x, f.from.x, 1e-5f);
        EXPECT_NEAR(f.PositionAt(f.landsAt, look).x, f.target.x, 1e-4f);
        EXPECT_NEAR(f.PositionAt(f.landsAt, look).y, f.target.y, 1e-4f);
        EXPECT_NEAR(f.ScaleAt(f.landsAt + game::ChainFlight::kShrinkAfterLanding, look).x, 0, 1e-4f);
    }
    EXPECT_NEAR(game::MergeLook::FlightTime(1.25f), 0.6f, 1e-6f);
    EXPECT_NEAR(game::MergeLook::FlightTime(3), 0.85f, 1e-6f);
    s.RunUntilIdle();
    // Two pieces have landed, so the cover shows two hits.
    EXPECT_EQ(s.State(2, 2).GetChainedTile()->ShownHits(), 2);
}

}  // namespace
