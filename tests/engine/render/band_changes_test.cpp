/*
 * Checks which horizontal bands are marked for redrawing when a frame's commands are compared with
 * those of the frame before. Changed takes one frame through Begin, Add, Finish and Commit in that
 * order and returns the marks as a string, one character per band. Each case gives a fresh
 * BandChanges the same still frame first, so the second string shows only what the case altered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/band_changes.h"

namespace {

using engine::BandChanges;
using engine::Color;
using engine::DrawCommand;

// A frame of 10 bands of 10 rows: commands with the rows they write.
struct Drawn {
    DrawCommand command;
    // Rows run from y0 up to but not including y1: 31 to 40 marks band 3 alone.
    int y0;
    int y1;
};

DrawCommand Box(float y, Color color = {1, 0, 0, 1}) {
    DrawCommand c;
    c.center = {50, y};
    c.size = {20, 8};
    c.color = color;
    return c;
}

DrawCommand Label(float y, std::string text) {
    DrawCommand c;
    c.kind = engine::ShapeKind::Text;
    c.center = {50, y};
    c.text = std::move(text);
    return c;
}

std::string Changed(BandChanges& changes, const std::vector<Drawn>& frame, std::optional<Color> background,
                    bool kept = true) {
    changes.Begin(100, background, kept);
    for (const Drawn& d : frame) {
        // The last argument is true for text only; a change in one band of such a command spreads
        // to the other bands it covers.
        changes.Add(d.command, d.y0, d.y1, d.command.kind == engine::ShapeKind::Text);
    }
    changes.Finish();
    changes.Commit();
    std::string bands;
    for (std::size_t b = 0; b < changes.changed().size(); ++b) {
        bands += changes.Changed(b) ? '#' : '.';
    }
    return bands;
}

TEST(BandChangesTest, OnlyBandsWhoseCommandsDifferAreDrawnAgain) {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const std::vector<Drawn> still{{Box(15), 11, 20}, {Box(55), 51, 60}, {Label(85, "3"), 78, 93}};
    // Edits a copy, so each case starts from the untouched still frame.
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
    // Order matters only between commands that share a band, so swapping the boxes of bands 1 and
    // 5 marks nothing.
    const std::vector<Case> cases{
        {"the same frame", still, grey, true, ".........."},
        {"a box moved within its band", with([](auto& f) {
             f[0] = {Box(15.5f), 11, 20};
         }),
         grey, true, ".#........"},
        {"a box moved to another band", with([](auto& f) {
             // Both the band the box left and the one it entered are marked.
             f[0] = {Box(35), 31, 40};
         }),
         grey, true, ".#.#......"},
        {"a box in another colour", with([](auto& f) {
             f[1] = {Box(55, {0, 1, 0, 1}), 51, 60};
         }),
         grey, true, ".....#...."},
        {"a box across two bands", with([](auto& f) {
             f.push_back({Box(30), 26, 35});
         }),
         grey, true, "..##......"},
        {"boxes of two bands in the other order", with([](auto& f) { std::swap(f[0], f[1]); }), grey, true,
         ".........."},
        {"two boxes of a band in the other order", with([](auto& f) {
             // Goes in ahead of the box already in band 5, so that band's list of commands
             // differs.
             f.insert(f.begin(), {Box(56), 52, 60});
         }),
         grey, true, ".....#...."},
        {"a label's text, drawn whole", with([](auto& f) {
             f[2] = {Label(85, "4"), 78, 93};
         }),
         grey, true, ".......###"},
        {"a box under a label", with([](auto& f) {
             // The box touches bands 7 and 8, but the label over it covers rows 78 to 92 and is
             // drawn whole, which brings in band 9.
             f.push_back({Box(79), 75, 84});
         }),
         grey, true, ".......###"},
        {"another background", still, Color{0, 0, 0, 1}, true, "##########"},
        {"no background", still, std::nullopt, true, "##########"},
        {"a target that lost the last frame", still, grey, false, "##########"},
    };
    for (const Case& k : cases) {
        BandChanges changes(10);
        // With no earlier frame to compare against, all bands are marked even though kept is true.
        EXPECT_EQ(Changed(changes, still, grey), "##########") << "the first frame: " << k.name;
        EXPECT_EQ(Changed(changes, k.frame, k.background, k.kept), k.changed) << k.name;
    }
}

}  // namespace
