/*
 * Draws the same list of shapes twice, once by a plain loop that blends them one by one over the
 * whole target and once by a ShapeBatch that works in bands of rows, and expects equal memory. The
 * loop is the reference, so both sides must get the same clips, the same shape order and the same
 * settings. The comparison takes in the spare pixels after the rows, which catches writes past a
 * row's end. A second test counts which shapes the batch queues and which it turns away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/coverage_cache.h"
#include "engine/render/pixel_target.h"
#include "engine/render/shape_batch.h"
#include "engine/render/shape_mesh.h"
#include "tests/engine/render/mixed_shapes.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::PixelTarget;
using engine::PixelWindow;

// Both buffers start out filled with this value, so a stray write into the spare pixels of one of
// them shows as a difference.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A target with spare pixels after each row, which nothing may write.
struct Memory {
    Memory(int width, int height, int pad)
        : pixels(static_cast<std::size_t>((width + pad) * height), kUntouched) {
        // The target points into this object's own vector, so a copied Memory would still draw
        // into the pixels of the one it was copied from. Rows start width + pad pixels apart.
        target = {pixels.data(), width, height, width + pad};
    }
    std::vector<std::uint32_t> pixels;
    PixelTarget target;
};

// The clip of a command in whole pixels, every pixel it touches included.
PixelWindow ClipOf(const DrawCommand& c, const PixelTarget& target) {
    if (!c.clip) {
        return target.bounds();
    }
    // A bare cast truncates towards zero and would turn -0.5 into 0. With floor and ceil, a clip
    // from 10.2 with width 5.5 ends at 15.7 and becomes pixels 10 to 16, the end exclusive.
    const auto floorInt = [](float v) { return static_cast<int>(std::floor(v)); };
    const auto ceilInt = [](float v) { return static_cast<int>(std::ceil(v)); };
    return {floorInt(c.clip->x), floorInt(c.clip->y), ceilInt(c.clip->x + c.clip->width),
            ceilInt(c.clip->y + c.clip->height)};
}

// Each shape blended over the whole target in turn, kept or rasterised as it comes.
void DrawOneByOne(const std::vector<DrawCommand>& commands, const PixelTarget& target, bool antialias,
                  std::optional<Color> background) {
    if (background) {
        engine::FillTarget(target, *background);
    }
    engine::CoverageCache cache;
    engine::CoverageRasterizer rasterizer;
    for (const DrawCommand& c : commands) {
        const PixelWindow window = ClipOf(c, target).Intersect(target.bounds());
        const engine::ShapePaint paint = engine::ShapePaint::Of(c);
        if (window.empty()) {
            continue;
        }
        if (antialias) {
            // Kept rows are blended with the offset that Find returns beside them. Without rows
            // the coverage is built from scratch below.
            if (const auto kept = cache.Find(c, 5); kept.rows) {
                engine::BlendCoverage(target, *kept.rows, paint, window, kept.dx, kept.dy);
                continue;
            }
        }
        engine::CoverageRows rows;
        if (antialias) {
            engine::BuildShapeCoverage(c, window, 5, rasterizer, rows);
        } else {
            // Hard edges: a span becomes a run of full coverage, s.y1 - s.y0 rows high. The spans
            // are built without a window, so the clip takes effect in BlendCoverage.
            std::vector<engine::PixelSpan> spans;
            engine::BuildShapeSpans(c, 5, spans);
            for (const engine::PixelSpan& s : spans) {
                rows.runs.push_back({s.y0, s.x0, s.x1, 1.0f, -1, s.y1 - s.y0});
            }
        }
        engine::BlendCoverage(target, rows, paint, window);
    }
}

TEST(ShapeBatchTest, BandsLeaveEveryPixelAsDrawingTheShapesOneAfterAnother) {
    struct Case {
        std::string name;
        int width;
        int height;
        bool antialias;
        int bandRows;
        std::optional<Color> background;
        bool withBackdrop;
        int pad = 3;
        int threads = 1;
    };
    // 517 rows do not divide by 64: eight bands take 512 and 5 rows are left over. A band of 4096
    // rows is taller than the target, so it holds everything.
    const std::vector<Case> cases{
        {"bands of 64 rows", 301, 517, true, 64, std::nullopt, true},
        {"a band a row", 203, 331, true, 1, std::nullopt, true},
        {"bands of 7 rows", 203, 331, true, 7, std::nullopt, true},
        {"one band", 203, 331, true, 4096, std::nullopt, true},
        {"over a background", 203, 331, true, 16, Color{0.2f, 0.5f, 0.1f, 1}, false},
        {"hard edges", 203, 331, false, 32, Color{0.2f, 0.5f, 0.1f, 1}, true},
        {"no spare pixels after the rows", 203, 331, true, 64, std::nullopt, true, 0},
        {"bands shared by three threads", 301, 517, true, 16, Color{0.2f, 0.5f, 0.1f, 1}, true, 3, 3},
    };
    for (const Case& k : cases) {
        for (const std::uint32_t seed : {1u, 2u}) {
            const engine::DrawList list = render_test::MixedShapes(k.width, k.height, seed, 200);
            std::vector<DrawCommand> commands = list.commands();
            // The first command of the list is taken to be the backdrop. Without it the fill
            // colour shows between the shapes.
            if (!k.withBackdrop) {
                commands.erase(commands.begin());
            }
            // Edges a pixel or two short of the last pixel in memory.
            DrawCommand corner;
            // The rect ends at width - 6.5 + 5 = width - 1.5. The ellipse, moved by 0.75, ends at
            // width - 0.75.
            corner.center = {static_cast<float>(k.width) - 6.5f, 3};
            corner.size = {10, 6};
            corner.color = {1, 0.5f, 0, 0.8f};
            commands.push_back(corner);
            corner.center.x += 0.75f;
            corner.kind = engine::ShapeKind::Ellipse;
            commands.push_back(corner);
            Memory wanted(k.width, k.height, k.pad);
            DrawOneByOne(commands, wanted.target, k.antialias, k.background);
            Memory drawn(k.width, k.height, k.pad);
            engine::ShapeBatch batch({k.antialias, 5, k.bandRows, k.threads});
            // Twice, the second time from the shapes kept by the first.
            for (int frame = 0; frame < 2; ++frame) {
                // The target is not wiped between frames, so a case needs an opaque first layer,
                // the backdrop or the background, to hide frame 0 before frame 1 blends over it.
                batch.Begin(drawn.target);
                for (const DrawCommand& c : commands) {
                    batch.Add(c, ClipOf(c, drawn.target));
                }
                batch.Draw(k.background);
                // One count stands for the whole buffer, 157,168 values for 301 by 517 with
                // padding, instead of a failure per pixel.
                std::size_t differ = 0;
                for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
                    differ += drawn.pixels[i] == wanted.pixels[i] ? 0 : 1;
                }
                EXPECT_EQ(differ, 0u) << k.name << ", seed " << seed << ", frame " << frame;
            }
        }
    }
}

TEST(ShapeBatchTest, OnlyShapesThatWriteSomethingAreQueued) {
    Memory m(100, 80, 0);
    engine::ShapeBatch batch({true, 5, 64});
    batch.Begin(m.target);
    DrawCommand shape;
    shape.size = {20, 10};
    shape.center = {50, 40};
    const auto with = [&](auto change) {
        DrawCommand c = shape;
        change(c);
        return c;
    };
    struct Case {
        std::string name;
        DrawCommand command;
        PixelWindow clip;
        bool queued;
    };
    const PixelWindow all{0, 0, 100, 80};
    // The plain shape covers x 40..60 and y 35..45. Moved to y 86 it starts at 81, one pixel above
    // the target, and a clip ending at x 30 misses it by ten. Turned by 90 degrees it covers x
    // 45..55, so a clip ending at 46 leaves one column. A NaN centre has no defined conversion to
    // int, so such a shape must not reach the queue.
    const std::vector<Case> cases{
        {"inside", shape, all, true},
        {"half off the left", with([](auto& c) { c.center.x = 0; }), all, true},
        {"off the left", with([](auto& c) { c.center.x = -15; }), all, false},
        {"off the top", with([](auto& c) { c.center.y = 86; }), all, false},
        {"clipped away", shape, {0, 0, 30, 80}, false},
        {"turned into the clip", with([](auto& c) { c.rotation = 90; }), {0, 0, 46, 80}, true},
        {"transparent", with([](auto& c) { c.color.a = 0; }), all, false},
        {"lost", with([](auto& c) { c.center.x = std::numeric_limits<float>::quiet_NaN(); }), all, false},
    };
    for (const Case& k : cases) {
        // The queue keeps growing over the cases because Begin ran once, so the change in size is
        // what counts.
        const std::size_t before = batch.size();
        batch.Add(k.command, k.clip);
        EXPECT_EQ(batch.size() - before, k.queued ? 1u : 0u) << k.name;
    }
}

}  // namespace
