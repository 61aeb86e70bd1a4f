#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/board/board_entity.h"
#include "game/levels/tile_layout.h"
#include "tests/support/board_session.h"

namespace test {

constexpr int kCascadeSize = 9;
constexpr int kCascadeColors = 12;

// A full 9 x 9 board built to cascade: the bottom row's tiles are split top and bottom, each
// column above them left and right. A 0 dropped at (0, 0) takes the top half off (1, 0); its
// bottom half grows and meets both the next tile along the row and the tile above it, and so on
// up every column, step after step. Nothing touches its colour before the drop.
struct CascadeLevel {
    std::string text;
    int trigger = 0;
};

// Whether two layouts meet along a real length of a shared edge in one colour (the tile of `b`
// lying in `direction` from `a`).
inline bool Touch(const game::TileLayout& a, const game::TileLayout& b, game::GridPos direction) {
    const auto edge = [](const game::TileLayout& t, game::GridPos d,
                         std::vector<std::pair<int, std::pair<float, float>>>& out) {
        if (d.x != 0) {
            for (std::size_t y = 0; y < t.size(); ++y) {
                const float n = static_cast<float>(t.size());
                out.push_back({d.x < 0 ? t[y].front() : t[y].back(),
                               {static_cast<float>(y) / n, static_cast<float>(y + 1) / n}});
            }
            return;
        }
        const auto& row = d.y < 0 ? t.front() : t.back();
        for (std::size_t x = 0; x < row.size(); ++x) {
            const float n = static_cast<float>(row.size());
            out.push_back({row[x], {static_cast<float>(x) / n, static_cast<float>(x + 1) / n}});
        }
    };
    std::vector<std::pair<int, std::pair<float, float>>> ea;
    std::vector<std::pair<int, std::pair<float, float>>> eb;
    edge(a, direction, ea);
    edge(b, {-direction.x, -direction.y}, eb);
    for (const auto& [ca, sa] : ea) {
        for (const auto& [cb, sb] : eb) {
            if (ca == cb && std::min(sa.second, sb.second) - std::max(sa.first, sb.first) > 1e-3f) {
                return true;
            }
        }
    }
    return false;
}

inline std::optional<CascadeLevel> TryCascadeLevel(std::mt19937& rng) {
    // A colour none of the given ones, drawn from those left.
    const auto pick = [&](std::initializer_list<int> forbidden) {
        std::vector<int> allowed;
        for (int c = 0; c < kCascadeColors; ++c) {
            if (std::find(forbidden.begin(), forbidden.end(), c) == forbidden.end()) {
                allowed.push_back(c);
            }
        }
        return allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(rng)];
    };
    std::vector<std::vector<game::TileLayout>> tiles(kCascadeSize,
                                                     std::vector<game::TileLayout>(kCascadeSize));
    // Bottom row: [[B], [T]], each top the bottom of the one before it.
    std::vector<int> bottom(kCascadeSize, -1);
    std::vector<int> top(kCascadeSize, -1);
    for (int x = 1; x < kCascadeSize; ++x) {
        top[x] = x == 1 ? pick({}) : bottom[x - 1];
        bottom[x] = pick({top[x], x > 1 ? bottom[x - 1] : -1});
        tiles[0][x] = {{bottom[x]}, {top[x]}};
    }
    const int trigger = top[1];
    // Above them [[L, R]], each right half the colour that grows below it.
    std::vector<int> leftBelow(kCascadeSize, -1);
    std::vector<int> rightBelow(kCascadeSize, -1);
    for (int y = 1; y < kCascadeSize; ++y) {
        int rightOfLeftNeighbour = -1;
        for (int x = 0; x < kCascadeSize; ++x) {
            int right = 0;
            int left = 0;
            if (x == 0) {
                right = pick({rightBelow[0], y == 1 ? trigger : -1});
                left = pick({right, leftBelow[0], y == 1 ? trigger : -1});
            } else {
                right = y == 1 ? bottom[x] : leftBelow[x];
                left = pick({right, leftBelow[x], rightOfLeftNeighbour, y == 1 ? top[x] : -1});
            }
            tiles[y][x] = {{left, right}};
            leftBelow[x] = left;
            rightBelow[x] = right;
            rightOfLeftNeighbour = right;
        }
    }
    for (int y = 0; y < kCascadeSize; ++y) {
        for (int x = 0; x < kCascadeSize; ++x) {
            if (tiles[y][x].empty()) {
                continue;
            }
            for (const game::GridPos d : {game::GridPos{1, 0}, game::GridPos{0, 1}}) {
                const int nx = x + d.x;
                const int ny = y + d.y;
                if (nx < kCascadeSize && ny < kCascadeSize && !tiles[ny][nx].empty() &&
                    Touch(tiles[y][x], tiles[ny][nx], d)) {
                    return std::nullopt;
                }
            }
        }
    }
    if (Touch({{trigger}}, tiles[1][0], {0, 1})) {
        return std::nullopt;
    }
    CascadeLevel level;
    level.trigger = trigger;
    std::string board = "#Board\n";
    std::string boardTiles = "#BoardTiles\n";
    int id = 1;
    for (int y = kCascadeSize - 1; y >= 0; --y) {
        for (int x = 0; x < kCascadeSize; ++x) {
            board += x > 0 ? "," : "";
            if (tiles[y][x].empty()) {
                board += "0";
                continue;
            }
            board += fmt::format("0_{}", id);
            boardTiles += fmt::format("{}\n", id);
            for (auto row = tiles[y][x].rbegin(); row != tiles[y][x].rend(); ++row) {
                boardTiles += fmt::format("{}\n", fmt::join(*row, ","));
            }
            boardTiles += "\n";
            ++id;
        }
        board += "\n";
    }
    level.text = board + boardTiles +
                 fmt::format("#Targets\n0=900\n#Settings\nMaxColors={}\nSeed=1\n", kCascadeColors);
    return level;
}

// The trigger set on its way to (0, 0), ready to land: the turn starts with OnFigurePlaced.
inline game::Placement QueueTrigger(game::BoardEntity& board, int trigger) {
    game::CellEntity& cell = *board.TryGetCell(0, 0);
    game::TileEntity& tile = board.CreateTile(cell);
    tile.Init({{trigger}});
    cell.GetState().SetQueued(tile);
    game::Placement placement;
    placement.Add({&tile, &cell});
    return placement;
}

// A model session with the trigger queued and its merge steps counted.
struct ModelTurn {
    ModelTurn(const game::LevelInfo& info, int trigger)
        : session(info), placement(QueueTrigger(session.board(), trigger)) {
        session.session().MergePhaseStarted.Add([this](int) { ++steps; });
    }
    // Drops the trigger and runs the turn to its end on the model's clock.
    void Run() {
        session.controller().OnFigurePlaced(placement);
        session.RunUntilIdle();
    }

    test::BoardSession session;
    game::Placement placement;
    int steps = 0;
};

// The cascade with the most steps among a few seeded tries (the log is best kept quiet).
inline const CascadeLevel& BestCascade() {
    static const CascadeLevel best = [] {
        std::mt19937 rng(20240607);
        CascadeLevel chosen;
        int bestSteps = -1;
        for (int attempt = 0; attempt < 300; ++attempt) {
            const auto level = TryCascadeLevel(rng);
            if (!level) {
                continue;
            }
            ModelTurn turn(test::BoardSession::Parse(level->text), level->trigger);
            turn.Run();
            if (turn.steps > bestSteps) {
                bestSteps = turn.steps;
                chosen = *level;
            }
        }
        return chosen;
    }();
    return best;
}

}  // namespace test
