/*
 * Checks which tiles of a frame are marked for redrawing when its commands differ from those of
 * the frame committed before. Changed plays one frame through a TileChanges in the order Begin,
 * Add per command, Finish, Commit, and then turns the tile flags into a string. The tests play two
 * frames through the same object, because the second is compared with what the first committed.
 * Box and Label pair a command with its pixel area, so a test can vary either one alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/tile_changes.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::PixelWindow;
using engine::TileChanges;

// A frame of 40 x 30 px in tiles of 10 x 10: commands with the pixels they write.
struct Drawn {
    DrawCommand command;
    // Left, bottom, right and top in pixels, y growing upwards. It goes to Add as given and is not
    // worked out from the command.
    PixelWindow area;
};

// The area reaches one pixel past the 6 x 4 box on each side: Box(5, 5) covers x 1 to 9 and y 2 to
// 8, inside the bottom left tile.
Drawn Box(float x, float y, Color color = {1, 0, 0, 1}) {
    DrawCommand c;
    c.center = {x, y};
    c.size = {6, 4};
    c.color = color;
    return {
        c,
        {static_cast<int>(x) - 4, static_cast<int>(y) - 3, static_cast<int>(x) + 4, static_cast<int>(y) + 3}};
}

// Label(25, 25) covers x 13 to 37 and y 21 to 29, which is columns 1 to 3 of the top row.
Drawn Label(float x, float y, std::string text) {
    DrawCommand c;
    c.kind = engine::ShapeKind::Text;
    c.center = {x, y};
    c.text = std::move(text);
    return {c,
            {static_cast<int>(x) - 12, static_cast<int>(y) - 4, static_cast<int>(x) + 12,
             static_cast<int>(y) + 4}};
}

// The tiles to draw, the top row first, '#' for one that changes.
std::string Changed(TileChanges& changes, const std::vector<Drawn>& frame, std::optional<Color> background,
                    bool kept = true) {
    changes.Begin(40, 30, background, kept);
    for (const Drawn& d : frame) {
        // True for text, which is redrawn whole: a change in one of its tiles spreads to the
        // others.
        changes.Add(d.command, d.area, d.command.kind == engine::ShapeKind::Text);
    }
    changes.Finish();
    changes.Commit();
    std::string tiles;
    // Row 0 is the bottom row, so counting down puts the top one first. The flags stay readable
    // after Commit.
    for (int r = changes.rows(); r-- > 0;) {
        for (int c = 0; c < changes.columns(); ++c) {
            tiles += changes.Changed(r, c) ? '#' : '.';
        }
        tiles += r > 0 ? "/" : "";
    }
    return tiles;
}

TEST(TileChangesTest, OnlyTilesWhoseCommandsDifferAreDrawnAgain) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const std::vector<Drawn> still{Box(5, 5), Box(35, 15), Label(25, 25, "3")};
    const auto with = [&](auto change) {
        std::vector<Drawn> frame = still;
        change(frame);
        return frame;
    };
    struct Case {
        std::string name;
        std::vector<Drawn> frame;
        std::optional<Color> background;
        bool kept;
        std::string changed;
    };
    // The half-pixel move leaves the area as it was, so the command itself has to be compared. A
    // box that changes tile marks the one it left and the one it enters. Swapping boxes that share
    // no tile marks nothing, as the order within each tile is unchanged. Box(15, 25) touches just
    // column 1 of the label, yet all three tiles of the label change.
    const std::vector<Case> cases{
        {"the same frame", still, grey, true, "..../..../...."},
        {"a box moved within its tile", with([](auto& f) { f[0].command.center.x += 0.5f; }), grey, true,
         "..../..../#..."},
        {"a box moved to another tile", with([](auto& f) { f[0] = Box(15, 5); }), grey, true,
         "..../..../##.."},
        {"a box in another colour", with([](auto& f) { f[1].command.color.g = 1; }), grey, true,
         "..../...#/...."},
        {"a box across four tiles", with([](auto& f) { f.push_back(Box(20, 10)); }), grey, true,
         "..../.##./.##."},
        {"boxes of two tiles in the other order", with([](auto& f) { std::swap(f[0], f[1]); }), grey, true,
         "..../..../...."},
        {"two boxes of a tile in the other order", with([](auto& f) { f.insert(f.begin(), Box(36, 16)); }),
         grey, true, "..../...#/...."},
        {"a label's text, drawn whole", with([](auto& f) { f[2] = Label(25, 25, "4"); }), grey, true,
         ".###/..../...."},
        {"a box under one tile of a label", with([](auto& f) { f.insert(f.begin(), Box(15, 25)); }), grey,
         true, ".###/..../...."},
        {"a box beside a label's tiles", with([](auto& f) { f.push_back(Box(5, 25)); }), grey, true,
         "#.../..../...."},
        {"a box gone", with([](auto& f) { f.erase(f.begin()); }), grey, true, "..../..../#..."},
        {"another background", still, Color{0, 0, 0, 1}, true, "####/####/####"},
        {"no background", still, std::nullopt, true, "####/####/####"},
        {"a target that lost the last frame", still, grey, false, "####/####/####"},
    };
    for (const Case& k : cases) {
        // A new object has no earlier frame to compare with, so the first one marks all twelve
        // tiles.
        TileChanges changes(10, 10);
        EXPECT_EQ(Changed(changes, still, grey), "####/####/####") << "the first frame: " << k.name;
        EXPECT_EQ(Changed(changes, k.frame, k.background, k.kept), k.changed) << k.name;
    }
}

TEST(TileChangesTest, AreasPastTheFrameTouchOnlyTheTilesInside) {
    // Commands half off the frame, or wholly off it, in a frame of 4 x 3 tiles.
    struct Case {
        std::string name;
        PixelWindow area;
        std::string changed;
    };
    // Only the part inside the frame counts: {35, 25, 60, 60} leaves x 35 to 40 and y 25 to 30,
    // the top right tile. The empty area has equal left and right edges, so it holds no pixel
    // although it lies within a tile.
    const std::vector<Case> cases{
        {"left and below", {-15, -15, 5, 5}, "..../..../#..."},
        {"right and above", {35, 25, 60, 60}, "...#/..../...."},
        {"all around", {-100, -100, 100, 100}, "####/####/####"},
        {"wholly left", {-30, 0, -1, 30}, "..../..../...."},
        {"empty", {12, 12, 12, 18}, "..../..../...."},
    };
    for (const Case& k : cases) {
        TileChanges changes(10, 10);
        // An empty frame with the same background, so the marks of the next one come from its
        // single command.
        Changed(changes, {}, Color::Black());
        DrawCommand c;
        c.center = {20, 20};
        EXPECT_EQ(Changed(changes, {{c, k.area}}, Color::Black()), k.changed) << k.name;
        EXPECT_EQ(changes.AreaChanged(k.area), k.changed.find('#') != std::string::npos) << k.name;
    }
}

}  // namespace
