#pragma once

#include <filesystem>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "tools/tuning/difficulty_plays.h"

namespace tuning {

inline constexpr engine::OutputSize kChartSize{1600, 700};

// Where the chart puts things, in screen pixels from the bottom left.
struct ChartLayout {
    engine::Rect plot;
    std::size_t levels = 0;

    ChartLayout(engine::OutputSize size, std::size_t levelCount);
    // The point of a level's win rate (0 to 1).
    [[nodiscard]] engine::Vector2 Point(std::size_t level, double rate) const;
};

// The colour each player's line is drawn in.
engine::Color PlayerColor(std::size_t player);

// Each player's win rate by level as a line over the levels in the report's order, the groups of
// levels banded and named, on a scale of 0 to 100%.
engine::DrawList WinRateChart(const std::vector<TuningLevel>& levels, const PlayResults& results,
                              engine::OutputSize size = kChartSize);

// Draws the chart with the software renderer and writes it as PNG; false (and a logged error)
// when it cannot.
bool WriteWinRateChart(const std::filesystem::path& file, const std::vector<TuningLevel>& levels,
                       const PlayResults& results, engine::OutputSize size = kChartSize);

}  // namespace tuning
