/*
 * Checks that coverage kept in a cache and moved into place draws like coverage rasterised on the
 * spot, and that the cache tells shapes apart and limits how many it holds. Draw takes either path
 * into the same kind of pixel buffer, and MostApart reduces two such buffers to their largest
 * channel difference. The later tests draw nothing and read the cache's size and the results of
 * Find.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/coverage_cache.h"
#include "engine/render/pixel_target.h"
#include "engine/render/shape_mesh.h"

namespace {

using engine::DrawCommand;
using engine::PixelWindow;
using engine::ShapeKind;

constexpr int kSide = 160;

// A shape drawn white over black into a kSide x kSide target, kept or rasterised on the spot.
std::vector<std::uint32_t> Draw(const DrawCommand& c, const PixelWindow& clip, engine::CoverageCache* cache) {
    std::vector<std::uint32_t> pixels(kSide * kSide, 0);
    const engine::PixelTarget target{pixels.data(), kSide, kSide, kSide};
    engine::FillTarget(target, engine::Color::Black());
    const engine::ShapePaint paint = engine::ShapePaint::Of(c);
    if (cache != nullptr) {
        // Find is given no clip, so the kept rows serve any window; the clip and the whole-pixel
        // offset dx, dy come in only at blending.
        const auto kept = cache->Find(c, 5);
        EXPECT_NE(kept.rows, nullptr);
        if (kept.rows != nullptr) {
            engine::BlendCoverage(target, *kept.rows, paint, clip, kept.dx, kept.dy);
        }
        return pixels;
    }
    engine::CoverageRasterizer rasterizer;
    engine::CoverageRows rows;
    engine::BuildShapeCoverage(c, clip, 5, rasterizer, rows);
    engine::BlendCoverage(target, rows, paint, clip);
    return pixels;
}

// Compares the lower three bytes of each pixel and ignores the top one. Both buffers must have the
// same size, as the length of a drives the loop.
int MostApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            most = std::max(most, std::abs(d));
        }
    }
    return most;
}

TEST(CoverageCacheTest, KeptShapesDrawAsTheyWouldBeRasterisedInPlace) {
    auto part = DrawCommand{};
    part.kind = ShapeKind::Rect;
    part.size = {61.3f, 47.9f};
    part.cornerRadii = {20, 6, 20, 6};
    part.rotation = 12;
    auto ring = DrawCommand{};
    ring.kind = ShapeKind::Ring;
    ring.size = {70, 70};
    ring.thickness = 9;
    ring.fill = engine::FillMethod::Radial360;
    ring.fillAmount = 0.6f;
    struct Case {
        std::string name;
        DrawCommand command;
        engine::Vector2 center;
        PixelWindow clip;
    };
    const PixelWindow all{0, 0, kSide, kSide};
    // The fractional centres make the kept coverage preserve the position within a pixel, and some
    // cases reach past the target, so offset and clipping are tried together.
    const std::vector<Case> cases{
        {"part", part, {80.37f, 79.81f}, all},
        {"part below zero", part, {20.5f, 10.25f}, all},
        {"part, clipped", part, {80.37f, 79.81f}, {70, 65, 91, 200}},
        {"ring", ring, {81, 80.5f}, all},
        {"ring at the edge", ring, {150.2f, 3.7f}, all},
    };
    engine::CoverageCache cache;
    for (const Case& k : cases) {
        DrawCommand c = k.command;
        c.center = k.center;
        // This call fills the cache. One level in a channel is allowed between the two paths.
        EXPECT_LE(MostApart(Draw(c, k.clip, &cache), Draw(c, k.clip, nullptr)), 1) << k.name;
        // Kept, then found again.
        EXPECT_LE(MostApart(Draw(c, k.clip, &cache), Draw(c, k.clip, nullptr)), 1) << k.name;
    }
}

TEST(CoverageCacheTest, OneShapeIsKeptOnceForEveryWholePixelItMovesBy) {
    DrawCommand c;
    c.kind = ShapeKind::Ellipse;
    c.size = {40, 30};
    engine::CoverageCache cache;
    for (int i = 0; i < 5; ++i) {
        // The fractions .25 and .5 stay the same while the whole part moves, so only the offsets
        // change: for i = 4 the centre (88.25, 28.5) gives 88 and 28.
        c.center = {20.25f + static_cast<float>(17 * i), 40.5f - static_cast<float>(3 * i)};
        const auto kept = cache.Find(c, 5);
        EXPECT_EQ(kept.dx, 20 + 17 * i);
        EXPECT_EQ(kept.dy, 40 - 3 * i);
    }
    EXPECT_EQ(cache.size(), 1u);
    // What changes the coverage makes another entry; colour does not.
    c.color = {1, 0, 0, 0.5f};
    cache.Find(c, 5);
    EXPECT_EQ(cache.size(), 1u);
    // Each of the next four lookups differs from the one before in a single respect: half a pixel,
    // rotation, kind, corner radii. With the first entry that makes 5.
    c.center.x += 0.5f;
    cache.Find(c, 5);
    c.rotation = 3;
    cache.Find(c, 5);
    c.kind = ShapeKind::Rect;
    cache.Find(c, 5);
    c.cornerRadii = {4, 4, 4, 4};
    cache.Find(c, 5);
    EXPECT_EQ(cache.size(), 5u);

    // Past its reach a shape is not kept.
    c.size = {5000, 10};
    // A null rows is the answer here, which is why Draw tests the pointer before blending.
    EXPECT_EQ(cache.Find(c, 5).rows, nullptr);
}

TEST(CoverageCacheTest, KeepsEveryShapeOfABusyFrame) {
    // A cascade on a full board draws a couple of thousand distinct shapes a frame; kept for
    // fewer, each frame would rasterise them all again.
    engine::CoverageCache cache;
    DrawCommand c;
    c.kind = ShapeKind::Rect;
    c.cornerRadii = {6, 6, 6, 6};
    constexpr int kShapes = 2500;
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < kShapes; ++i) {
            // i / 50 divides as integers before the cast, so 50 widths by 50 heights in
            // quarter-pixel steps give 2500 distinct sizes.
            c.size = {40.0f + static_cast<float>(i % 50) * 0.25f, 30.0f + static_cast<float>(i / 50) * 0.25f};
            cache.Find(c, 5);
        }
    }
    // The second frame repeats the sizes of the first, so the count is 2500 only if the default
    // capacity holds them and repeats add nothing.
    EXPECT_EQ(cache.size(), static_cast<std::size_t>(kShapes));
}

TEST(CoverageCacheTest, ForgetsTheLeastRecentlyUsedShapes) {
    engine::CoverageCache cache(3);
    DrawCommand c;
    c.kind = ShapeKind::Ellipse;
    // Six widths, 10 to 15, pass through a cache with room for three.
    for (int i = 0; i < 6; ++i) {
        c.size = {10.0f + static_cast<float>(i), 10};
        cache.Find(c, 5);
    }
    EXPECT_EQ(cache.size(), 3u);
}

}  // namespace
