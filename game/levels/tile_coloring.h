#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "game/levels/seeded_random.h"
#include "game/levels/tile_division.h"

namespace game {

// The colours 0 .. count-1 still free to draw, in order. A checked level has at most
// kMaxLevelColors, which stay in place; more spill to the heap.
class ColorPool {
  public:
    explicit ColorPool(int count) : size_(static_cast<std::size_t>(std::max(count, 0))) {
        if (size_ > inPlace_.size()) {
            spilled_.resize(size_);
            data_ = spilled_.data();
        }
        std::iota(data_, data_ + size_, 0);
    }
    ColorPool(const ColorPool&) = delete;
    ColorPool& operator=(const ColorPool&) = delete;

    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] std::size_t size() const { return size_; }
    int operator[](std::size_t i) const { return data_[i]; }
    void Erase(std::size_t i) {
        std::copy(data_ + i + 1, data_ + size_, data_ + i);
        --size_;
    }

  private:
    std::array<int, kMaxLevelColors> inPlace_{};
    std::vector<int> spilled_;
    int* data_ = inPlace_.data();
    std::size_t size_;
};

// Colours a division's slots from the level's colours: the two slots of a repeated part first,
// then every other slot in row order. A slot draws up to `triesPerSlot` colours and takes the
// first one `fits(layout, x, y, color)` accepts; a taken colour leaves the pool, so every part
// gets its own. Nothing when a slot finds no fitting colour.
template <class Fits>
std::optional<TileLayout> ColorTileDivision(TileDivisionInfo division, int maxColors, int triesPerSlot,
                                            SeededRandom& rnd, Fits&& fits) {
    TileLayout& layout = division.Division;
    ColorPool colors(maxColors);
    const auto draw = [&](auto&& accepts) -> std::optional<int> {
        for (int attempt = 0; attempt < triesPerSlot && !colors.empty(); ++attempt) {
            const int i = rnd.Next(static_cast<int>(colors.size()));
            const int color = colors[static_cast<std::size_t>(i)];
            if (accepts(color)) {
                colors.Erase(static_cast<std::size_t>(i));
                return color;
            }
        }
        return std::nullopt;
    };
    if (division.HasRepeatedColor) {
        const GridPos a = division.RepeatedColorPos0;
        const GridPos b = division.RepeatedColorPos1;
        const auto color =
            draw([&](int c) { return fits(layout, a.x, a.y, c) && fits(layout, b.x, b.y, c); });
        if (!color) {
            return std::nullopt;
        }
        layout[static_cast<std::size_t>(a.y)][static_cast<std::size_t>(a.x)] = *color;
        layout[static_cast<std::size_t>(b.y)][static_cast<std::size_t>(b.x)] = *color;
    }
    for (std::size_t y = 0; y < layout.size(); ++y) {
        for (std::size_t x = 0; x < layout[y].size(); ++x) {
            const int xi = static_cast<int>(x);
            const int yi = static_cast<int>(y);
            if (division.IsRepeatedColorPos(xi, yi)) {
                continue;
            }
            const auto color = draw([&](int c) { return fits(layout, xi, yi, c); });
            if (!color) {
                return std::nullopt;
            }
            layout[y][x] = *color;
        }
    }
    return std::move(layout);
}

}  // namespace game
