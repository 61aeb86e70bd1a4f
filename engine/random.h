#pragma once

#include "engine/math.h"

namespace engine {

// The shared random source for draws that need not repeat from run to run (effects, idle
// animation, shuffles for show). Seeded from the system at first use; InitState makes the
// sequence reproducible, and a given seed yields the same draws on every machine and compiler.
// Main thread only: the state is one unsynchronised generator.
class Random {
  public:
    Random() = delete;

    static void InitState(int seed);

    // [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] with both ends reachable; with max < min it lands in [max, min].
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1] with both ends reachable.
    static float Value();
    // A point inside the circle of radius 1 about the origin, evenly spread over its area.
    static Vector2 InsideUnitCircle();
};

}  // namespace engine
