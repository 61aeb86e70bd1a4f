/*
 * Picks a tile's shape by weight and leaves its slots 0 for colouring. The number and order of
 * draws depend on the branch taken, so changing either changes the tiles a seed gives.
 */
#include "game/levels/tile_division.h"

#include <initializer_list>

namespace game {

namespace {
// A layout of 0 entries, one row of each given length: each row made once, in place.
TileLayout Zeros(std::initializer_list<std::size_t> rowLengths) {
    TileLayout layout;
    layout.reserve(rowLengths.size());
    for (const std::size_t length : rowLengths) {
        layout.emplace_back(length, 0);
    }
    return layout;
}
}  // namespace

int TileDivisionInfo::PartCount() const {
    int slots = 0;
    for (const auto& row : Division) {
        slots += static_cast<int>(row.size());
    }
    // The two slots of a repeated column are one part, so such a two-by-two counts 3.
    return HasRepeatedColor ? slots - 1 : slots;
}

TileDivisionInfo TileDivisionUtil::ProduceTileDivision(const TileDivisionWeights& w, SeededRandom& rnd) {
    // Running sums, so the weights need not add up to 1: weights 1, 2, 3, 4 give bounds 1, 3, 6
    // and a total of 10, and a draw of 3.5 makes three parts. With all weights 0 the last branch
    // runs.
    const float oneTwo = w.OnePart + w.TwoParts;
    const float oneTwoThree = oneTwo + w.ThreeParts;
    const float total = oneTwoThree + w.FourParts;
    const auto r = static_cast<float>(rnd.NextDouble() * static_cast<double>(total));
    TileDivisionInfo info;
    if (w.OnePart > r) {
        info.Division = Zeros({1});
    } else if (r < oneTwo) {
        if (rnd.Next(2) != 0) {
            info.Division = Zeros({2});
        } else {
            info.Division = Zeros({1, 1});
        }
    } else if (r < oneTwoThree) {
        if (rnd.Next(2) != 0) {
            info.Division = Zeros({2, 2});
            info.HasRepeatedColor = true;
            const int column = rnd.Next(2) == 0 ? 0 : 1;
            info.RepeatedColorPos0 = {column, 0};
            info.RepeatedColorPos1 = {column, 1};
        } else if (rnd.Next(2) != 0) {
            info.Division = Zeros({1, 2});
        } else {
            info.Division = Zeros({2, 1});
        }
    } else {
        info.Division = Zeros({2, 2});
    }
    return info;
}

}  // namespace game
