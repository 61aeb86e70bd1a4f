/*
 * Creates the level model's optional weight records on demand and answers lookups by number,
 * colour and cell.
 */
#include "game/levels/level_info.h"

#include <algorithm>

namespace game {

TileDivisionWeights& LevelChangeInfo::ObtainTileDivisionWeights() {
    // Only the first call creates the record; later calls return the same one, so weights set one
    // by one gather in it.
    if (!TileDivisionWeights) {
        TileDivisionWeights.emplace();
    }
    return *TileDivisionWeights;
}

TileDivisionWeights& LevelChangeInfo::ObtainDoubleFigureTileDivisionWeights() {
    if (!DoubleFigureTileDivisionWeights) {
        DoubleFigureTileDivisionWeights.emplace();
    }
    return *DoubleFigureTileDivisionWeights;
}

std::optional<LogicTileType> LogicTileTutorInfo::TryParseTypeFromInt(int n) {
    // Relies on the codes having no gaps and on RotateCounterClockwise being the last.
    if (n < 0 || n > static_cast<int>(LogicTileType::RotateCounterClockwise)) {
        return std::nullopt;
    }
    return static_cast<LogicTileType>(n);
}

std::int32_t LevelInfo::ColorWeight(std::int32_t colorId) const {
    const auto found = ColorWeights.find(colorId);
    // A listed weight of 0 is returned as 0, not as the default.
    return found == ColorWeights.end() ? DefaultColorWeight : found->second;
}

bool LevelInfo::IsForcedFree(GridPos position) const {
    return std::find(ForcedFreeCells.begin(), ForcedFreeCells.end(), position) != ForcedFreeCells.end();
}

}  // namespace game
