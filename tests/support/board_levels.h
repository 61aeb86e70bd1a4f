#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/levels/grid_position.h"

namespace test {

// A tile layout as the level text writes it, from "a,b/c" with the bottom row first.
inline std::string BoardLayoutText(std::string_view rows) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= rows.size()) {
        const std::size_t end = std::min(rows.find('/', start), rows.size());
        lines.emplace_back(rows.substr(start, end - start));
        start = end + 1;
    }
    std::string text;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        text += *it + "\n";
    }
    return text;
}

// A level of any size: tiles by cell ("a,b/c" layouts), special cells by their level code (a tile
// there goes under the cover), forced figures, targets and extra settings lines.
struct BoardLevelText {
    int width = 3;
    int height = 3;
    std::vector<std::pair<game::GridPos, std::string_view>> tiles;
    std::vector<std::string_view> forced;
    std::map<game::GridPos, std::string> specials;
    std::string targets = "0=40";
    std::string settings = "MaxColors=6\nSeed=3";

    [[nodiscard]] std::string Text() const {
        std::vector<std::vector<std::string>> cells(
            static_cast<std::size_t>(height), std::vector<std::string>(static_cast<std::size_t>(width), "0"));
        for (const auto& [at, code] : specials) {
            cells[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] = code;
        }
        std::string boardTiles;
        int id = 1;
        for (const auto& [at, layout] : tiles) {
            cells[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] += fmt::format("_{}", id);
            boardTiles += fmt::format("{}\n{}\n", id, BoardLayoutText(layout));
            ++id;
        }
        std::string text = "#Board\n";
        for (int y = height - 1; y >= 0; --y) {
            text += fmt::format("{}\n", fmt::join(cells[static_cast<std::size_t>(y)], ","));
        }
        if (!boardTiles.empty()) {
            text += "#BoardTiles\n" + boardTiles;
        }
        if (!forced.empty()) {
            text += "#ForcedTiles\n";
            for (const auto figure : forced) {
                text += BoardLayoutText(figure) + "\n";
            }
        }
        text += fmt::format("#Targets\n{}\n#Settings\n{}\n", targets, settings);
        return text;
    }
};

}  // namespace test
