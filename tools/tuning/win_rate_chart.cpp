/*
 * Turns the win rates of PlayAll into a list of boxes, ellipses and texts, and has an SDL surface
 * renderer draw it and save the picture. ChartLayout sets the plot's place within the margins and
 * maps a level and a rate to a point, which the lines, dots and level names share. Heights are
 * measured from the bottom edge upwards. The order of the list matters, as later shapes cover
 * earlier ones: bands, grid, then the players one by one.
 */
#include "tools/tuning/win_rate_chart.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/render/sdl_renderer.h"

namespace tuning {

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vector2;

constexpr float kLeft = 70;
constexpr float kRight = 20;
constexpr float kTop = 64;
// Room for the turned level names and the group names under them.
constexpr float kLabelLength = 64;
// 108 in all. The level names take 38 to 102 from the bottom edge and the group names 6 to 30, so
// a change to one needs a look at the other.
constexpr float kBottom = kLabelLength + 44;

const Color kInk{0.15f, 0.15f, 0.18f};
const Color kGrid{0.85f, 0.85f, 0.87f};
const Color kBand{0.95f, 0.95f, 0.97f};

// Line and dot sizes by player: the first widest, so that lines on top of it leave it showing.
constexpr float kLineWidths[kPlayers] = {6, 2.5f, 2.5f};
// Wider than the same player's line, so that the levels stand out as points along it.
constexpr float kDotSizes[kPlayers] = {11, 6, 6};

// Placed by its center, with the rotation in degrees.
void Box(DrawList& list, Vector2 center, Vector2 size, Color color, float rotation = 0) {
    DrawCommand c;
    c.kind = engine::ShapeKind::Rect;
    c.center = center;
    c.size = size;
    c.rotation = rotation;
    c.color = color;
    list.Add(std::move(c));
}

void Dot(DrawList& list, Vector2 center, float size, Color color) {
    DrawCommand c;
    c.kind = engine::ShapeKind::Ellipse;
    c.center = center;
    c.size = {size, size};
    c.color = color;
    list.Add(std::move(c));
}

// A segment as a box turned along it.
void Line(DrawList& list, Vector2 from, Vector2 to, float width, Color color) {
    // From (0, 0) to (30, 40) the box is 50 long, centered on (15, 20) and turned by about 53
    // degrees. Two equal points give length 0 and angle 0, as atan2(0, 0) is 0.
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    Box(list, {(from.x + to.x) / 2, (from.y + to.y) / 2}, {length, width}, color,
        std::atan2(d.y, d.x) * engine::mathf::Rad2Deg);
}

// `size` is the box the text is aligned in, given as it is before the rotation.
void Text(DrawList& list, std::string text, Vector2 center, Vector2 size, float fontSize,
          engine::TextAlign align, Color color = kInk, float rotation = 0) {
    DrawCommand c;
    c.kind = engine::ShapeKind::Text;
    c.text = std::move(text);
    c.center = center;
    c.size = size;
    c.fontSize = fontSize;
    c.align = align;
    // Level and group names are plain text, not markup.
    c.richText = false;
    c.color = color;
    c.rotation = rotation;
    list.Add(std::move(c));
}

}  // namespace

// The plot's x and y are its lower left corner. An output of 1000 by 600 leaves a plot of 910 by
// 428.
ChartLayout::ChartLayout(engine::OutputSize size, std::size_t levelCount)
    : plot{kLeft, kBottom, static_cast<float>(size.width) - kLeft - kRight,
           static_cast<float>(size.height) - kBottom - kTop},
      levels(levelCount) {}

// Each level has a column of equal width and its point in the middle: with 10 levels on a plot 910
// wide the step is 91, and level 0 lies at 70 + 45.5. The max avoids a division by zero without
// levels.
Vector2 ChartLayout::Point(std::size_t level, double rate) const {
    const float step = plot.width / static_cast<float>(std::max<std::size_t>(levels, 1));
    return {plot.x + step * (static_cast<float>(level) + 0.5f),
            plot.y + static_cast<float>(rate) * plot.height};
}

Color PlayerColor(std::size_t player) {
    static constexpr Color kColors[kPlayers] = {
        {0.55f, 0.72f, 0.95f}, {0.05f, 0.45f, 0.25f}, {0.9f, 0.4f, 0.05f}};
    return kColors[player % kPlayers];
}

DrawList WinRateChart(const std::vector<TuningLevel>& levels, const PlayResults& results,
                      engine::OutputSize size) {
    const ChartLayout layout(size, levels.size());
    const engine::Rect& plot = layout.plot;
    // The same step as in ChartLayout::Point; if they differed, the bands would no longer line up
    // with the points.
    const float step = plot.width / static_cast<float>(std::max<std::size_t>(levels.size(), 1));
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    DrawList list;

    // Each group of levels on a band of its own, named under the level names.
    for (std::size_t first = 0; first < levels.size();) {
        // Finds the end of the run of equal groups. The first level always matches itself, so
        // `end` moves on by at least one and the outer loop ends.
        std::size_t end = first;
        while (end < levels.size() && levels[end].group == levels[first].group) {
            ++end;
        }
        const float x0 = plot.x + step * static_cast<float>(first);
        const float x1 = plot.x + step * static_cast<float>(end);
        // Two units narrower than its columns, which leaves a thin gap between neighbouring bands.
        Box(list, {(x0 + x1) / 2, plot.y + plot.height / 2}, {x1 - x0 - 2, plot.height}, kBand);
        Text(list, levels[first].group, {(x0 + x1) / 2, 18}, {x1 - x0, 24}, 15,
             engine::TextAlign::MiddleCenter);
        first = end;
    }
    // The lines at 0, 50 and 100 are thicker. Labels go with the multiples of 20, so 50 has a
    // thick line but no number.
    for (int percent = 0; percent <= 100; percent += 10) {
        const float y = plot.y + plot.height * static_cast<float>(percent) / 100;
        Box(list, {plot.x + plot.width / 2, y}, {plot.width, percent % 50 == 0 ? 2.0f : 1.0f}, kGrid);
        if (percent % 20 == 0) {
            // The box ends 6 left of the plot, and the right alignment sets the numbers against
            // that edge.
            Text(list, fmt::format("{}%", percent), {plot.x - 36, y}, {60, 20}, 14,
                 engine::TextAlign::MiddleRight);
        }
    }
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const Vector2 at = layout.Point(level, 0);
        // Turned by 90 degrees, the box's width runs up the picture and its height, one step,
        // across the column. Right alignment thus puts the end of the name next to the plot.
        Text(list, levels[level].label, {at.x, plot.y - 6 - kLabelLength / 2}, {kLabelLength, step}, 12,
             engine::TextAlign::MiddleRight, kInk, 90);
    }

    for (std::size_t player = 0; player < kPlayers; ++player) {
        const Color color = PlayerColor(player);
        // Written as level + 1 < size because size() - 1 would wrap around on an empty list.
        for (std::size_t level = 0; level + 1 < levels.size(); ++level) {
            // No line joins two groups: the last campaign level and the first endless one are not
            // steps of one curve.
            if (levels[level].group == levels[level + 1].group) {
                Line(list, layout.Point(level, results.WinRate(level, player)),
                     layout.Point(level + 1, results.WinRate(level + 1, player)), kLineWidths[player], color);
            }
        }
        // Dots come after the player's lines to cover their joints. A group with a single level
        // has no line and shows by its dot alone.
        for (std::size_t level = 0; level < levels.size(); ++level) {
            Dot(list, layout.Point(level, results.WinRate(level, player)), kDotSizes[player], color);
        }
    }

    // The box runs from 20 to width - 320, just short of the legend, whose first sample starts at
    // width - 312.
    Text(list, fmt::format("Win rate by level: {} seeded plays of each level by each player", results.plays),
         {width / 2 - 150, height - 30}, {width - 340, 30}, 20, engine::TextAlign::MiddleLeft);
    for (std::size_t player = 0; player < kPlayers; ++player) {
        // Entries are 100 apart, and the last name's box ends 20 before the right edge. A fourth
        // player would not fit without moving the start.
        const float x = width - 300 + 100 * static_cast<float>(player);
        Box(list, {x, height - 30}, {24, kLineWidths[player] + 2}, PlayerColor(player));
        Text(list, std::string(Players()[player].name), {x + 48, height - 30}, {64, 24}, 15,
             engine::TextAlign::MiddleLeft);
    }
    return list;
}

// Returns false if there is no drawing surface, and otherwise whether the file was saved.
bool WriteWinRateChart(const std::filesystem::path& file, const std::vector<TuningLevel>& levels,
                       const PlayResults& results, engine::OutputSize size) {
    const auto renderer = engine::CreateSdlSurfaceRenderer(size);
    if (!renderer) {
        return false;
    }
    // The list has no background of its own, so the margins show this white.
    renderer->Draw(WinRateChart(levels, results, size), Color::White());
    return renderer->SaveScreenshot(file);
}

}  // namespace tuning
