#pragma once

// The live events' debug cheats (clock shifts, ladder jumps) exist in debug builds only: a remote
// debug-device flag must not be able to switch them on in a shipped game.
#ifdef NDEBUG
#define BLOMP_DEBUG_CHEATS 0
#else
#define BLOMP_DEBUG_CHEATS 1
#endif
