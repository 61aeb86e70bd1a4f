#pragma once

#include "game/levels/grid_position.h"
#include "game/levels/level_info.h"
#include "game/levels/seeded_random.h"
#include "game/levels/tile_layout.h"

namespace game {

// The shape of one tile before colouring: a layout whose entries are still 0.
struct TileDivisionInfo {
    TileLayout Division;
    // One part covers two slots of a two-by-two layout (a full-height column).
    bool HasRepeatedColor = false;
    GridPos RepeatedColorPos0;  // (entry index, row index)
    GridPos RepeatedColorPos1;

    [[nodiscard]] bool IsRepeatedColorPos(int x, int y) const {
        return HasRepeatedColor && (RepeatedColorPos0 == GridPos{x, y} || RepeatedColorPos1 == GridPos{x, y});
    }
    // Distinct colours the division needs.
    [[nodiscard]] int PartCount() const;
};

class TileDivisionUtil {
  public:
    TileDivisionUtil() = delete;

    // One NextDouble for the part count, then up to three Next(2) for the shape.
    static TileDivisionInfo ProduceTileDivision(const TileDivisionWeights& divisionWeights,
                                                SeededRandom& rnd);
};

}  // namespace game
