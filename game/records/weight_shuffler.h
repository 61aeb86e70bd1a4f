#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/records/saturating.h"

namespace game {

// Weighted picks: each entry keeps the running sum of the weights added up to and including it,
// in the order of adding. The board's colour picker (ColorWeightShuffler) works the same way over
// colour ids.
template <class T>
class WeightShuffler {
  public:
    struct Entry {
        T Value;
        int Weight;  // the running sum
    };

    // The weight is not checked: a zero weight makes the entry unpickable. The sum saturates at
    // the ends of int.
    void Add(T value, int weight) {
        weightsSum_ = SaturatingAdd(weightsSum_, weight);
        entries_.push_back({std::move(value), weightsSum_});
    }

    void Clear() {
        entries_.clear();
        weightsSum_ = 0;
    }

    // One draw of rnd.Next(weightsSum) picks the first entry whose running sum lies above it.
    // Throws std::invalid_argument for a negative sum and std::runtime_error("No element found")
    // when nothing can be picked (no entry, or all weights 0).
    template <class Rng>
    [[nodiscard]] const T& Get(Rng& rnd) const {
        if (weightsSum_ < 0) {
            throw std::invalid_argument("weightsSum");
        }
        const int r = rnd.Next(weightsSum_);
        for (const Entry& entry : entries_) {
            if (entry.Weight > r) {
                return entry.Value;
            }
        }
        throw std::runtime_error("No element found");
    }

    [[nodiscard]] int WeightsSum() const { return weightsSum_; }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    int weightsSum_ = 0;
};

}  // namespace game
