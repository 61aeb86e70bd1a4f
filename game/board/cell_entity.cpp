/*
 * Records which logic tile preview a cell shows and since when; an unlisted type falls out of the
 * switch to the throw, leaving the previous preview as it was.
 */
#include "game/board/cell_entity.h"

#include <stdexcept>

namespace game {

void CellEntity::AnimateLogicTileHighlight(LogicTileType type, double now) {
    switch (type) {
        case LogicTileType::ShiftLeft:
        case LogicTileType::ShiftUp:
        case LogicTileType::ShiftRight:
        case LogicTileType::ShiftDown:
        case LogicTileType::RotateClockwise:
        case LogicTileType::RotateCounterClockwise:
            logicHighlight_ = type;
            logicHighlightSince_ = now;
            return;
    }
    throw std::out_of_range("type");
}

}  // namespace game
