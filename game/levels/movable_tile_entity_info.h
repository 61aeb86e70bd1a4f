#pragma once

#include <vector>

#include "game/levels/tile_layout.h"

namespace game {

// What a tray figure is made of: one tile, or two side by side or one above the other. Tiles are
// given as rows, bottom row first, left tile first.
struct MovableTileEntityInfo {
    std::vector<std::vector<TileLayout>> Tiles;

    static MovableTileEntityInfo Simple(TileLayout layout) { return {{{std::move(layout)}}}; }
    static MovableTileEntityInfo Complex(std::vector<std::vector<TileLayout>> rows) {
        return {std::move(rows)};
    }

    [[nodiscard]] bool IsSimple() const { return Tiles.size() == 1 && Tiles[0].size() == 1; }
    [[nodiscard]] const TileLayout& FirstTile() const { return Tiles.front().front(); }
    friend bool operator==(const MovableTileEntityInfo&, const MovableTileEntityInfo&) = default;
};

}  // namespace game
