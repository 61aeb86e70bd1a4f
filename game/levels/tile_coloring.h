#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/levels/seeded_random.h"
#include "game/levels/tile_division.h"

namespace game {

// Colours a division's slots from the level's colours: the two slots of a repeated part first,
// then every other slot in row order. A slot draws up to `triesPerSlot` colours and takes the
// first one `fits(layout, x, y, color)` accepts; a taken colour leaves the pool, so every part
// gets its own. Nothing when a slot finds no fitting colour.
template <class Fits>
std::optional<TileLayout> ColorTileDivision(TileDivisionInfo division, int maxColors, int triesPerSlot,
                                            SeededRandom& rnd, Fits&& fits) {
    TileLayout& layout = division.Division;
    std::vector<int> colors;
    for (int c = 0; c < maxColors; ++c) {
        colors.push_back(c);
    }
    const auto draw = [&](auto&& accepts) -> std::optional<int> {
        for (int attempt = 0; attempt < triesPerSlot && !colors.empty(); ++attempt) {
            const int i = rnd.Next(static_cast<int>(colors.size()));
            const int color = colors[static_cast<std::size_t>(i)];
            if (accepts(color)) {
                colors.erase(colors.begin() + i);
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
