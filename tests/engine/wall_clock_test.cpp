/*
 * Replaces the process-wide wall clock with hand-driven fakes and checks nesting and deadlines
 * without real waiting. A guard installs its clock for its own scope, so the order of destruction
 * decides which clock is read.
 */
#include "engine/wall_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WallClockTest, AScopedClockRulesUntilItGoesAndTheOuterOneComesBack) {
    const double before = engine::WallClock::Seconds();
    {
        auto outer = std::make_shared<engine::FakeWallClock>();
        const engine::ScopedWallClock outerGuard(outer);
        outer->Advance(100);
        {
            auto inner = std::make_shared<engine::FakeWallClock>();
            const engine::ScopedWallClock innerGuard(inner);
            EXPECT_EQ(engine::WallClock::Seconds(), 0);
        }
        // The inner fake started at 0 on its own; the outer one kept its 100 seconds meanwhile.
        EXPECT_EQ(engine::WallClock::Seconds(), 100);
    }
    // The steady clock again: it never goes back.
    EXPECT_GE(engine::WallClock::Seconds(), before);
}

TEST(WallClockTest, ADeadlinePassesAtItsLimitAndNotBefore) {
    auto clock = std::make_shared<engine::FakeWallClock>();
    const engine::ScopedWallClock guard(clock);
    clock->Advance(7);
    // Created at 7, so the limit is 12: 11.75 is still in time, and exactly 12 counts as passed.
    const engine::WallDeadline deadline(5);
    clock->Advance(4.75);
    EXPECT_FALSE(deadline.Passed());
    clock->Advance(0.25);
    EXPECT_TRUE(deadline.Passed());
}

}  // namespace
