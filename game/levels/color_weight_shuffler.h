#pragma once

#include <cstdint>
#include <vector>

#include "game/levels/seeded_random.h"

namespace game {

// Weighted colour picker: colours keep the running sum of the weights added so far.
class ColorWeightShuffler {
  public:
    void Clear() { entries_.clear(); }
    void Add(int colorId, int weight);
    // One Next(total weight). Throws std::runtime_error("No element found") with no colour or a
    // total of 0.
    int Get(SeededRandom& rnd) const;
    [[nodiscard]] std::int64_t TotalWeight() const {
        return entries_.empty() ? 0 : entries_.back().runningSum;
    }

  private:
    struct Entry {
        int colorId;
        std::int64_t runningSum;
    };
    std::vector<Entry> entries_;
};

}  // namespace game
