#include "game/levels/tile_division.h"

namespace game {

int TileDivisionInfo::PartCount() const {
    int slots = 0;
    for (const auto& row : Division) {
        slots += static_cast<int>(row.size());
    }
    return HasRepeatedColor ? slots - 1 : slots;
}

TileDivisionInfo TileDivisionUtil::ProduceTileDivision(const TileDivisionWeights& w, SeededRandom& rnd) {
    const float oneTwo = w.OnePart + w.TwoParts;
    const float oneTwoThree = oneTwo + w.ThreeParts;
    const float total = oneTwoThree + w.FourParts;
    const auto r = static_cast<float>(rnd.NextDouble() * static_cast<double>(total));
    TileDivisionInfo info;
    if (w.OnePart > r) {
        info.Division = {{0}};
    } else if (r < oneTwo) {
        if (rnd.Next(2) != 0) {
            info.Division = {{0, 0}};
        } else {
            info.Division = {{0}, {0}};
        }
    } else if (r < oneTwoThree) {
        if (rnd.Next(2) != 0) {
            info.Division = {{0, 0}, {0, 0}};
            info.HasRepeatedColor = true;
            const int column = rnd.Next(2) == 0 ? 0 : 1;
            info.RepeatedColorPos0 = {column, 0};
            info.RepeatedColorPos1 = {column, 1};
        } else if (rnd.Next(2) != 0) {
            info.Division = {{0}, {0, 0}};
        } else {
            info.Division = {{0, 0}, {0}};
        }
    } else {
        info.Division = {{0, 0}, {0, 0}};
    }
    return info;
}

}  // namespace game
