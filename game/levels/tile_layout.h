#pragma once

#include <vector>

namespace game {

// A tile's division into parts: rows of colour ids, row 0 at the bottom, entries left first. An id
// written in two slots is one part covering both.
using TileLayout = std::vector<std::vector<int>>;

// One of the divisions a tile can show: one or two rows of one or two non-negative ids, each part
// its own colour, a part over two slots only as a full-height column or (as rotation writes it) a
// full-width bottom row. Re-layout and rotation of tiles handle exactly these.
bool IsSupportedTileLayout(const TileLayout& layout);

}  // namespace game
