#include "game/levels/color_weight_shuffler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace game {

void ColorWeightShuffler::Add(int colorId, int weight) {
    entries_.push_back({colorId, TotalWeight() + weight});
}

int ColorWeightShuffler::Get(SeededRandom& rnd) const {
    const std::int64_t total = TotalWeight();
    if (total <= 0) {
        throw std::runtime_error("No element found");
    }
    // The draw takes an int; a total past its range is capped, which only matters for absurd weights.
    const auto bound = static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
    const int r = rnd.Next(bound);
    for (const auto& entry : entries_) {
        if (entry.runningSum > r) {
            return entry.colorId;
        }
    }
    throw std::runtime_error("No element found");
}

}  // namespace game
