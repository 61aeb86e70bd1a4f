/*
 * Checks the row counts and ids first, which lets the later comparisons index slots directly, then
 * tests the ids by shape. A two-by-two passes with four different ids or with one id over a
 * permitted pair of neighbouring slots.
 */
#include "game/levels/tile_layout.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace game {

namespace {

bool AllDistinct(std::initializer_list<int> ids) {
    return std::set<int>(ids).size() == ids.size();
}

}  // namespace

bool IsSupportedTileLayout(const TileLayout& layout) {
    if (layout.empty() || layout.size() > 2) {
        return false;
    }
    for (const auto& row : layout) {
        if (row.empty() || row.size() > 2 ||
            std::any_of(row.begin(), row.end(), [](int id) { return id < 0; })) {
            return false;
        }
    }
    const auto& bottom = layout[0];
    if (layout.size() == 1) {
        return bottom.size() == 1 || bottom[0] != bottom[1];
    }
    const auto& top = layout[1];
    if (bottom.size() == 1 && top.size() == 1) {
        return bottom[0] != top[0];
    }
    if (bottom.size() == 2 && top.size() == 1) {
        return AllDistinct({bottom[0], bottom[1], top[0]});
    }
    if (bottom.size() == 1 && top.size() == 2) {
        return AllDistinct({bottom[0], top[0], top[1]});
    }
    const int bl = bottom[0];
    const int br = bottom[1];
    const int tl = top[0];
    const int tr = top[1];
    if (AllDistinct({bl, br, tl, tr})) {
        return true;
    }
    // Some ids match from here on. The three remaining slots must still differ: bottom {1, 2} with
    // top {1, 3} passes, with top {1, 2} it fails.
    if (bl == tl) {  // full-height left column
        return AllDistinct({bl, br, tr});
    }
    if (br == tr) {  // full-height right column
        return AllDistinct({bl, br, tl});
    }
    if (bl == br) {  // full-width bottom
        return AllDistinct({bl, tl, tr});
    }
    // Left over are a full-width top row and diagonal matches, such as bottom {1, 2} with top {3,
    // 3}.
    return false;
}

}  // namespace game
