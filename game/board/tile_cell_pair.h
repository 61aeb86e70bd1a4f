#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace game {

class CellEntity;
class TileEntity;

struct TileCellPair {
    TileEntity* Tile = nullptr;
    CellEntity* Cell = nullptr;
    friend bool operator==(const TileCellPair&, const TileCellPair&) = default;
};

// Where a figure's tiles go, in the figure's order: one or two pairs. Boosters and rocket turns
// run with an empty one. A value, so queuing turns allocates nothing.
class Placement {
  public:
    static constexpr std::size_t kMaxPairs = 2;

    void Add(TileCellPair pair) {
        if (count_ == kMaxPairs) {
            throw std::length_error("A figure has at most two tiles");
        }
        pairs_[count_++] = pair;
    }
    void Clear() { count_ = 0; }
    [[nodiscard]] std::size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] const TileCellPair& operator[](std::size_t i) const { return pairs_[i]; }
    [[nodiscard]] const TileCellPair* begin() const { return pairs_.data(); }
    [[nodiscard]] const TileCellPair* end() const { return pairs_.data() + count_; }

  private:
    std::array<TileCellPair, kMaxPairs> pairs_{};
    std::size_t count_ = 0;
};

}  // namespace game
