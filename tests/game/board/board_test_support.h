#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/board/board_entity.h"
#include "game/board/board_setup.h"
#include "game/levels/grid_position.h"
#include "game/levels/tile_layout.h"

namespace test {

// Slots of a layout as spans along one edge of the tile: {start, end, colour}.
struct EdgeSpan {
    float start;
    float end;
    int color;
};

// Independent of the game's edge test: the parts of `layout` along its side facing `direction`.
inline std::vector<EdgeSpan> EdgeOf(const game::TileLayout& layout, game::GridPos direction) {
    std::vector<EdgeSpan> spans;
    const auto rows = static_cast<float>(layout.size());
    if (direction.x != 0) {
        for (std::size_t y = 0; y < layout.size(); ++y) {
            const auto& row = layout[y];
            spans.push_back({static_cast<float>(y) / rows, static_cast<float>(y + 1) / rows,
                             direction.x < 0 ? row.front() : row.back()});
        }
    } else {
        const auto& row = direction.y < 0 ? layout.front() : layout.back();
        const auto n = static_cast<float>(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            spans.push_back({static_cast<float>(x) / n, static_cast<float>(x + 1) / n, row[x]});
        }
    }
    return spans;
}

// Whether `a` and the tile lying in `direction` from it share a colour along a real length of edge.
inline bool Touch(const game::TileLayout& a, const game::TileLayout& b, game::GridPos direction) {
    const game::GridPos back{-direction.x, -direction.y};
    for (const auto& sa : EdgeOf(a, direction)) {
        for (const auto& sb : EdgeOf(b, back)) {
            if (sa.color == sb.color && std::min(sa.end, sb.end) - std::max(sa.start, sb.start) > 1e-3f) {
                return true;
            }
        }
    }
    return false;
}

// Any two filled neighbours that share a colour along their edge.
inline std::vector<std::string> TouchingPairs(const game::BoardEntity& board) {
    std::vector<std::string> pairs;
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            if (!cell->GetState().IsFilled()) {
                continue;
            }
            for (const game::GridPos d : {game::GridPos{1, 0}, game::GridPos{0, 1}}) {
                const auto* other = board.TryGetCell(cell->GetPosition() + d);
                if (other != nullptr && other->GetState().IsFilled() &&
                    Touch(cell->GetState().GetTile()->ToLayout(), other->GetState().GetTile()->ToLayout(),
                          d)) {
                    pairs.push_back(fmt::format("({}, {}) + ({}, {})", cell->GetX(), cell->GetY(), d.x, d.y));
                }
            }
        }
    }
    return pairs;
}

inline std::string LayoutText(const game::TileLayout& layout) {
    std::string text;
    for (std::size_t y = 0; y < layout.size(); ++y) {
        text += fmt::format("{}{}", y == 0 ? "" : "/", fmt::join(layout[y], ""));
    }
    return text;
}

// The tiles on the board as "x,y:layout" with what holds them: F filled, C chained, I in ice.
inline std::vector<std::string> BoardPicture(const game::BoardEntity& board) {
    std::vector<std::string> tiles;
    for (const auto& row : board.GetCells()) {
        for (const auto& cell : row) {
            const auto& state = cell->GetState();
            const game::TileEntity* tile = state.GetTile();
            char holder = 'F';
            if (state.IsChained()) {
                tile = state.GetTileUnderChain();
                holder = 'C';
            } else if (state.IsFrozen()) {
                tile = state.GetTileUnderFrozen();
                holder = 'I';
            } else if (!state.IsFilled()) {
                tile = nullptr;
            }
            if (tile != nullptr) {
                tiles.push_back(fmt::format("{},{}{}:{}", cell->GetX(), cell->GetY(), holder,
                                            LayoutText(tile->ToLayout())));
            }
        }
    }
    return tiles;
}

}  // namespace test
