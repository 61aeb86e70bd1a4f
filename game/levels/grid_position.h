#pragma once

#include <array>
#include <compare>

namespace game {

// A cell's address: x the column from the left, y the row from the bottom.
struct GridPos {
    int x = 0;
    int y = 0;

    friend constexpr GridPos operator+(GridPos a, GridPos b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr auto operator<=>(const GridPos&, const GridPos&) = default;
};

// Every neighbour scan of the board walks the directions in this order.
inline constexpr std::array<GridPos, 4> AllDirections = {GridPos{0, -1}, GridPos{-1, 0}, GridPos{0, 1},
                                                         GridPos{1, 0}};

}  // namespace game
