/*
 * Checks the software blending of coverage into 32-bit pixels, on small targets held in memory.
 * Memory owns the pixels and lends out a PixelTarget over them; a test fills that, blends
 * CoverageRows into it with a ShapePaint, and reads the result back by channel or as raw words.
 * The rows are written by hand where the blend alone is tested, and otherwise come from
 * BuildShapeCoverage or a CoverageCache. The last test ties CoversOpaquely to the pixels: what it
 * accepts must hide whatever was there before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/coverage_cache.h"
#include "engine/render/pixel_target.h"
#include "engine/render/shape_mesh.h"

namespace {

using engine::Color;
using engine::CoverageRows;
using engine::PixelTarget;

struct Rgb {
    int r, g, b;
};

// A width x height target in memory with `pad` spare pixels after every row.
class Memory {
  public:
    // The default shifts put red in bits 16 to 23 and blue in bits 0 to 7; green stays at bit 8 in
    // either order. The fill value stands out from what the tests paint, so a pixel that was never
    // written can be told from a black one.
    Memory(int width, int height, int pad = 0, int rShift = 16, int bShift = 0)
        : pixels_(static_cast<std::size_t>((width + pad) * height), 0xDEADBEEF) {
        // The target points into pixels_, so the vector must keep its size, and a copied Memory
        // would still paint into the first one's pixels. The pointer is a writable one, which is
        // why the tests can paint through a const Memory.
        target_ = {pixels_.data(), width, height, width + pad, rShift, 8, bShift};
    }
    [[nodiscard]] const PixelTarget& target() const { return target_; }
    // Screen coordinates: from the bottom left.
    [[nodiscard]] Rgb At(int x, int y) const {
        const std::uint32_t p = target_.Row(y)[x];
        return {static_cast<int>((p >> target_.rShift) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>((p >> target_.bShift) & 0xFF)};
    }
    [[nodiscard]] std::uint32_t Raw(std::size_t i) const { return pixels_[i]; }

  private:
    std::vector<std::uint32_t> pixels_;
    PixelTarget target_;
};

TEST(PixelTargetTest, FillLeavesRowPaddingAlone) {
    const Memory m(5, 3, 2);
    engine::FillTarget(m.target(), {1, 0, 0, 1});
    // Three rows of 5 + 2 words make 21; in each run of seven, words 5 and 6 are the padding that
    // must keep its first value.
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(m.Raw(i), i % 7 < 5 ? 0xFFFF0000u : 0xDEADBEEFu) << i;
    }
}

TEST(PixelTargetTest, CoverageAndAlphaBlendOverWhatIsThere) {
    struct Case {
        std::string name;
        float coverage;
        float alpha;
        int want;  // red channel of white over black
    };
    // The wanted red is 255 times coverage times alpha: 0.5 * 0.5 * 255 = 63.75 gives 64, and 0.01
    // * 255 = 2.55 gives 3.
    const std::vector<Case> cases{{"full", 1, 1, 255},
                                  {"empty", 0, 1, 0},
                                  {"half covered", 0.5f, 1, 128},
                                  {"half alpha", 1, 0.5f, 128},
                                  {"both halves", 0.5f, 0.5f, 64},
                                  {"a sliver", 0.01f, 1, 3}};
    for (const Case& k : cases) {
        const Memory m(4, 1);
        engine::FillTarget(m.target(), Color::Black());
        CoverageRows rows;
        // Pixels 0 and 1 get their coverage from the run itself, with -1 where a cell index would
        // be, while pixel 2 takes it from cells[0]. Both ways must blend to the same value, and
        // pixel 3 lies in no run, so it must stay black.
        rows.runs.push_back({0, 0, 2, k.coverage, -1, 1});  // a run of one value
        rows.cells = {k.coverage};
        rows.runs.push_back({0, 2, 3, 0, 0, 1});  // a cell of its own
        engine::ShapePaint paint;
        paint.bottom = Color::White().WithAlpha(k.alpha);
        engine::BlendCoverage(m.target(), rows, paint, m.target().bounds());
        for (int x = 0; x < 3; ++x) {
            EXPECT_NEAR(m.At(x, 0).r, k.want, 1) << k.name << " at " << x;
        }
        EXPECT_EQ(m.At(3, 0).r, 0) << k.name << ": not covered";
    }
}

TEST(PixelTargetTest, TopColourBlendsUpTheShapeAndTurnsWithIt) {
    // Wanted colours are taken at pixel centres: row 0 lies 0.5 / 64 up the box, so red is 255 *
    // (1 - 0.0078) = 253 and blue 2. Turning by 90 degrees is counter-clockwise, so the blue top
    // edge ends up at the left, and x = 0 gets the 253 of blue.
    struct Case {
        float rotation;
        int x;  // a pixel
        int y;
        Rgb want;
    };
    // A 64x64 box filling the target: red at its bottom edge, blue at its top edge.
    const std::vector<Case> cases{
        {0, 32, 0, {253, 0, 2}},   {0, 32, 63, {2, 0, 253}}, {0, 5, 32, {126, 0, 129}},
        {180, 32, 0, {2, 0, 253}}, {90, 0, 32, {2, 0, 253}}, {90, 63, 32, {253, 0, 2}},
        {-90, 0, 32, {253, 0, 2}},
    };
    for (const Case& k : cases) {
        const Memory m(64, 64, 0, 0, 16);  // red in the low byte, as in RGBA order
        engine::FillTarget(m.target(), Color::Black());
        engine::DrawCommand c;
        c.center = {32, 32};
        c.size = {64, 64};
        c.rotation = k.rotation;
        c.color = {1, 0, 0, 1};
        c.topColor = Color{0, 0, 1, 1};
        CoverageRows rows;
        engine::CoverageRasterizer rasterizer;
        engine::BuildShapeCoverage(c, m.target().bounds(), 5, rasterizer, rows);
        engine::BlendCoverage(m.target(), rows, engine::ShapePaint::Of(c), m.target().bounds());
        const Rgb got = m.At(k.x, k.y);
        EXPECT_NEAR(got.r, k.want.r, 2) << k.rotation << " at " << k.x << ", " << k.y;
        EXPECT_EQ(got.g, 0);
        EXPECT_NEAR(got.b, k.want.b, 2) << k.rotation << " at " << k.x << ", " << k.y;
    }
}

TEST(PixelTargetTest, OnlyAnOpaqueSharpBoxPastEveryEdgeCoversTheTarget) {
    constexpr int kW = 32;
    constexpr int kH = 24;
    engine::DrawCommand fit;
    fit.center = {16, 12};
    fit.size = {kW, kH};
    fit.color = {0.3f, 0.6f, 0.9f, 1};
    // Each variant differs from the exact fit in one respect, so a wrong answer points at the one
    // condition that was missed.
    const auto with = [&](auto change) {
        engine::DrawCommand c = fit;
        change(c);
        return c;
    };
    struct Case {
        std::string name;
        engine::DrawCommand command;
        bool covers;
    };
    const std::vector<Case> cases{
        {"fits exactly", fit, true},
        {"reaches far past", with([](auto& c) {
             c.size = {300, 200};
         }),
         true},
        {"given by its negative size", with([](auto& c) {
             c.size = {-kW, -kH};
         }),
         true},
        {"an opaque blend", with([](auto& c) {
             c.topColor = Color{1, 0, 0, 1};
         }),
         true},
        {"filled all the way", with([](auto& c) { c.fill = engine::FillMethod::Vertical; }), true},
        {"short at the left", with([](auto& c) { c.center.x += 0.25f; }), false},
        {"short at the right", with([](auto& c) { c.center.x -= 0.25f; }), false},
        {"short at the bottom", with([](auto& c) { c.center.y += 0.25f; }), false},
        {"short at the top", with([](auto& c) { c.center.y -= 0.25f; }), false},
        {"translucent", with([](auto& c) { c.color.a = 0.99f; }), false},
        {"translucent at the top", with([](auto& c) {
             c.topColor = Color{1, 0, 0, 0.5f};
         }),
         false},
        {"turned", with([](auto& c) { c.rotation = 90; }), false},
        {"one round corner", with([](auto& c) { c.cornerRadii[2] = 1; }), false},
        {"half filled", with([](auto& c) {
             c.fill = engine::FillMethod::Horizontal;
             c.fillAmount = 0.5f;
         }),
         false},
        {"an ellipse", with([](auto& c) { c.kind = engine::ShapeKind::Ellipse; }), false},
        {"lost", with([](auto& c) { c.center.x = std::numeric_limits<float>::quiet_NaN(); }), false},
    };
    for (const Case& k : cases) {
        const Memory m(kW, kH);
        EXPECT_EQ(engine::CoversOpaquely(k.command, m.target().bounds()), k.covers) << k.name;
        if (!k.covers) {
            continue;
        }
        // Then nothing under it shows, whether rasterised in place or kept.
        engine::CoverageCache cache;
        for (const bool kept : {false, true}) {
            std::vector<std::uint32_t> seen[2];
            for (int under = 0; under < 2; ++under) {
                const Memory d(kW, kH);
                // Black and white are the furthest apart a backdrop can be, so a pixel that lets
                // even a little through differs between the two runs.
                engine::FillTarget(d.target(), under == 0 ? Color::Black() : Color::White());
                const engine::ShapePaint paint = engine::ShapePaint::Of(k.command);
                if (kept) {
                    // The cache hands back rows with an offset, and BlendCoverage needs that dx
                    // and dy to put them where the command lies. The second backdrop asks for the
                    // same command again.
                    const auto placed = cache.Find(k.command, 5);
                    ASSERT_NE(placed.rows, nullptr) << k.name;
                    engine::BlendCoverage(d.target(), *placed.rows, paint, d.target().bounds(), placed.dx,
                                          placed.dy);
                } else {
                    CoverageRows rows;
                    engine::CoverageRasterizer rasterizer;
                    engine::BuildShapeCoverage(k.command, d.target().bounds(), 5, rasterizer, rows);
                    engine::BlendCoverage(d.target(), rows, paint, d.target().bounds());
                }
                // There is no padding here, so the raw index runs over each pixel once, top byte
                // included.
                for (std::size_t i = 0; i < kW * kH; ++i) {
                    seen[under].push_back(d.Raw(i));
                }
            }
            EXPECT_EQ(seen[0], seen[1]) << k.name << (kept ? ", kept" : "");
        }
    }
}

}  // namespace
