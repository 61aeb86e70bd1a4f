#pragma once

#include <vector>

#include "game/board/rotation.h"
#include "game/board/tile_entity.h"
#include "game/levels/tile_layout.h"

namespace game {

// Turns a tile's division by quarter turns. Deg90 moves bottom-left to top-left, top-left to
// top-right, top-right to bottom-right and bottom-right to bottom-left.
class BlompInfoRotationHelper {
  public:
    BlompInfoRotationHelper() = delete;

    // The layout of a tile's part rows turned by `rotation`. Throws std::logic_error
    // ("Unsupported division") for shapes outside the tile forms and std::out_of_range naming
    // "rotation" for a value that is no quarter turn.
    static TileLayout ProduceRotatedInfo(const TileEntity::BlompRows& blomps, int uniqueBlompsAmount,
                                         Rotation rotation);
    // A two-row, two-entry layout turned; anything but Deg90, Deg180 or Deg270 is out of range.
    static TileLayout Rotate2X2(const TileLayout& blompsInfo, Rotation rotation);
};

}  // namespace game
