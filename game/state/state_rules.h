#pragma once

// The few rules of the level flow and the meta game that game state itself reads. They are plain
// reads of the player data and the game config; the features' own utilities (win streak, rate
// us, lives) build on the same rules.
namespace game::state_rules {

// The stored win-streak level (0 to 3) while the win streak is on and unlocked (level number at
// least winstreakUnlockLevel), else 0.
int ObtainWinStreakLevelSmart();

// The rate-us prompt is due at the current level: level number at least rateUsOnLevel, the
// distance d from it fits rateUsLevelInterval (0: d = 0 only, -1: always, else a multiple), and
// the prompt was last shown at a lower level index.
bool RateUsShouldBeShown();

// Lives count from the 0-based level index enableLivesFromLevelIndex on.
bool LivesEnabled();

}  // namespace game::state_rules
