#pragma once

#include <array>
#include <cstdint>

namespace game {

// The reproducible generator behind every seeded draw of the puzzle (fill, tray figures, endless
// targets...). Knuth's subtractive generator in its classic 32-bit form, with no floating point
// in the state, so a seed yields the same draws on every machine and compiler. Every call takes
// exactly one sample.
class SeededRandom {
  public:
    explicit SeededRandom(std::int32_t seed);

    // [0, 1).
    double NextDouble();
    // [0, max); 0 when max is 0. A negative max throws std::invalid_argument.
    int Next(int max);
    // [min, max); min when they are equal. min > max throws std::invalid_argument.
    int Next(int min, int max);

  private:
    int InternalSample();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace game
