/*
 * Compares the coverage the rasteriser gives each pixel with areas found independently of it.
 * CoverageImage runs a command through the rasteriser and gathers the rows into a grid, counting
 * pixels handed out twice or outside the window. Boxes are checked against exact overlaps, and
 * curved or turned shapes against Sampled, which asks Inside about a grid of points in a pixel.
 * The remaining tests look at properties: symmetry, wedges that meet without a seam, clipping to a
 * window, and empty or extreme input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/shape_mesh.h"
#include "tests/engine/render/coverage_image.h"

namespace {

using engine::DrawCommand;
using engine::FillMethod;
using engine::ShapeKind;
using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSide = 200;  // the tests draw into a 200x200 window

// The tests draw into the window 0..200 x 0..200 unless they say otherwise.
struct CoverageImage : render_test::CoverageImage {
    explicit CoverageImage(const DrawCommand& c, engine::PixelWindow w = {0, 0, kSide, kSide})
        : render_test::CoverageImage(c, w) {}
    // Any pixel of the 200x200 square; those outside the window are not covered.
    [[nodiscard]] float operator()(int x, int y) const {
        // The base class turns x and y into one index, so a column past the window would read from
        // a neighbouring row. Testing the bounds first lets callers walk the full square whatever
        // the window.
        const bool in = x >= window.x0 && x < window.x1 && y >= window.y0 && y < window.y1;
        return in ? render_test::CoverageImage::operator()(x, y) : 0.0f;
    }
};

// Leaves the rest of the command at its defaults; tests set radii, thickness or fill afterwards.
DrawCommand Shape(ShapeKind kind, Vector2 center, Vector2 size, float rotation = 0) {
    DrawCommand c;
    c.kind = kind;
    c.center = center;
    c.size = size;
    c.rotation = rotation;
    return c;
}

TEST(CoverageTest, AxisAlignedBoxesCoverExactlyTheirShareOfEachPixel) {
    struct Case {
        float x0, y0, x1, y1;
    };
    const std::vector<Case> cases{
        {10, 10, 20, 20},              // on the grid: pixels 10..19, nothing of 9 or 20
        {10.5f, 10, 20.5f, 20},        // half-pixel sides: columns 10 and 20 half covered
        {10.5f, 10.5f, 20.5f, 20.5f},  // and half-pixel top and bottom: quarter corners
        {10.25f, 30.75f, 19.75f, 41.1f},
        {50.2f, 50.2f, 50.7f, 60},     // narrower than a pixel
        {70.1f, 70.6f, 71.9f, 70.9f},  // thinner than a pixel
        {-30, -30, 5.5f, 7.25f},       // reaching past the window's bottom left
        {180.5f, 190.5f, 260, 230},    // and past its top right
    };
    for (const Case& k : cases) {
        const DrawCommand c =
            Shape(ShapeKind::Rect, {(k.x0 + k.x1) / 2, (k.y0 + k.y1) / 2}, {k.x1 - k.x0, k.y1 - k.y0});
        const CoverageImage image(c);
        // The length that a0..a1 shares with the pixel's p..p + 1, or 0 when they are apart.
        // Multiplying the two axes gives the covered area: a box of 10.5..20.5 both ways covers
        // 0.5 * 0.5 = 0.25 of pixel (10, 10).
        const auto overlap = [](float a0, float a1, int p) {
            return std::max(0.0f,
                            std::min(a1, static_cast<float>(p + 1)) - std::max(a0, static_cast<float>(p)));
        };
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float want = overlap(k.x0, k.x1, x) * overlap(k.y0, k.y1, y);
                if (std::abs(image(x, y) - want) > 2e-4f) {
                    ADD_FAILURE() << "box " << k.x0 << ".." << k.x1 << " x " << k.y0 << ".." << k.y1
                                  << ": pixel " << x << ", " << y << " has " << image(x, y) << ", not "
                                  << want;
                    // The sixth bad pixel ends the whole test, remaining boxes included, so one
                    // broken box does not print thousands of failures.
                    if (++wrong > 5) {
                        return;
                    }
                }
            }
        }
        // Blending trusts each pixel to come once: a pixel handed out twice would be painted
        // twice, which shows on translucent shapes.
        EXPECT_EQ(image.twice + image.outside, 0);
    }
}

// Whether a point lies in the command's shape, straight from its definition.
bool Inside(const DrawCommand& c, Vector2 p) {
    // Turning the point back by the command's rotation puts it into the shape's own axes, where
    // the sides run along x and y.
    const float angle = -c.rotation * kPi / 180;
    const Vector2 d = p - c.center;
    const Vector2 q{d.x * std::cos(angle) - d.y * std::sin(angle),
                    d.x * std::sin(angle) + d.y * std::cos(angle)};
    const float hw = c.size.x / 2;
    const float hh = c.size.y / 2;
    const auto inEllipse = [&q](float a, float b) {
        return (q.x * q.x) / (a * a) + (q.y * q.y) / (b * b) <= 1;
    };
    // Fill method and fill amount play no part here, so this describes whole shapes only.
    switch (c.kind) {
        case ShapeKind::Rect: {
            if (std::abs(q.x) > hw || std::abs(q.y) > hh) {
                return false;
            }
            // Corners: bottom-left, bottom-right, top-right, top-left.
            const std::size_t corner = q.y < 0 ? (q.x < 0 ? 0 : 1) : (q.x < 0 ? 3 : 2);
            const float r = c.cornerRadii[corner];
            const float cx = hw - r;
            const float cy = hh - r;
            // Rounding removes something only where the point lies beyond the corner circle's
            // centre on both axes.
            if (std::abs(q.x) <= cx || std::abs(q.y) <= cy) {
                return true;
            }
            // For a half size of 60 x 40 and a radius of 35 the circle's centre is at (25, 5). The
            // point (55, 35) lies 30 from it on each axis, and 900 + 900 exceeds 1225, so it is
            // outside although the plain box holds it.
            const float ex = std::abs(q.x) - cx;
            const float ey = std::abs(q.y) - cy;
            return ex * ex + ey * ey <= r * r;
        }
        case ShapeKind::Ellipse:
            return inEllipse(hw, hh);
        case ShapeKind::Ring:
            // The hole loses the thickness from both half axes. The thickness has to stay below
            // the smaller one, since at equality inEllipse would divide by zero.
            return inEllipse(hw, hh) && !inEllipse(hw - c.thickness, hh - c.thickness);
        case ShapeKind::Text:
            break;
    }
    return false;
}

// The share of the square [x - grow, x + 1 + grow] x [y - grow, y + 1 + grow] inside the shape,
// from n x n samples.
float Sampled(const DrawCommand& c, int x, int y, int n, float grow = 0) {
    int in = 0;
    // Samples sit in the middle of their cells, never on the square's border. With n = 5 and grow
    // = 0.25 the step is 0.3, and they run from x - 0.1 to x + 1.1.
    const float step = (1 + 2 * grow) / static_cast<float>(n);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const Vector2 p{static_cast<float>(x) - grow + (static_cast<float>(i) + 0.5f) * step,
                            static_cast<float>(y) - grow + (static_cast<float>(j) + 0.5f) * step};
            in += Inside(c, p) ? 1 : 0;
        }
    }
    // Gives exactly 1 when every sample is inside and exactly 0 when none is, so the caller may
    // compare with ==.
    return static_cast<float>(in) / static_cast<float>(n * n);
}

TEST(CoverageTest, CurvedAndTurnedShapesCoverEdgePixelsByTheirArea) {
    struct Case {
        std::string name;
        DrawCommand command;
        float area;
    };
    auto corners = Shape(ShapeKind::Rect, {100.3f, 100.7f}, {120, 80});
    corners.cornerRadii = {5, 20, 35, 10};
    auto turned = Shape(ShapeKind::Rect, {99.5f, 100.5f}, {110, 70}, 30);
    turned.cornerRadii = {15, 15, 15, 15};
    auto ring = Shape(ShapeKind::Ring, {100, 100}, {140, 140});
    ring.thickness = 12;
    auto turnedRing = Shape(ShapeKind::Ring, {100.4f, 99.8f}, {160, 100}, 45);
    turnedRing.thickness = 20;
    // A rounded corner takes (1 - pi / 4) * r * r off the box. The four radii give 25 + 400 + 1225
    // + 100 = 1750, so about 376 of the 9600 are lost. Rotation leaves an area as it is, and a
    // ring is the outer ellipse less the inner one.
    const std::vector<Case> cases{
        {"rounded rect, four radii", corners, 120 * 80 - (1 - kPi / 4) * (25 + 400 + 35 * 35 + 100)},
        {"turned rounded rect", turned, 110 * 70 - (4 - kPi) * 225},
        {"turned square", Shape(ShapeKind::Rect, {100, 100}, {90, 90}, 45), 8100},
        {"circle about a pixel corner", Shape(ShapeKind::Ellipse, {100, 100}, {120, 120}), kPi * 3600},
        {"circle about a pixel centre", Shape(ShapeKind::Ellipse, {100.5f, 100.5f}, {121, 121}),
         kPi * 60.5f * 60.5f},
        {"turned ellipse", Shape(ShapeKind::Ellipse, {100.25f, 99.6f}, {150, 60}, 20), kPi * 75 * 30},
        {"small disc", Shape(ShapeKind::Ellipse, {50.5f, 50.5f}, {6, 6}), kPi * 9},
        {"ring", ring, kPi * (70 * 70 - 58 * 58)},
        {"turned elliptic ring", turnedRing, kPi * (80 * 50 - 60 * 30)},
    };
    for (const Case& k : cases) {
        const CoverageImage image(k.command);
        // The fixed 0.2 matters for the small disc, whose 28.3 pixels would otherwise leave a
        // margin of only 0.06.
        EXPECT_NEAR(image.Sum(), k.area, 0.002f * k.area + 0.2f) << k.name;
        EXPECT_EQ(image.twice + image.outside, 0) << k.name;
        float worst = 0;
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float got = image(x, y);
                // A quarter pixel around the pixel wholly in or out: the pixel is full or empty.
                const float around = Sampled(k.command, x, y, 5, 0.25f);
                // Pixels clear of the edge end here after 25 samples; only the others pay for the
                // 1024 samples below.
                if (around == 1 || around == 0) {
                    // The count rises only for bad pixels, and reporting stops after five of them
                    // for each shape.
                    if (std::abs(got - around) > 1e-4f && ++wrong <= 5) {
                        ADD_FAILURE()
                            << k.name << ": pixel " << x << ", " << y << " has " << got << ", not " << around;
                    }
                    continue;
                }
                worst = std::max(worst, std::abs(got - Sampled(k.command, x, y, 32)));
            }
        }
        // Chords stray from the curve by a few hundredths of a pixel, the samples by a 64th.
        EXPECT_LT(worst, 0.08f) << k.name;
    }
}

TEST(CoverageTest, SymmetricShapesDrawSymmetric) {
    auto rounded = Shape(ShapeKind::Rect, {100, 100}, {130, 90});
    rounded.cornerRadii = {30, 30, 30, 30};
    auto ring = Shape(ShapeKind::Ring, {100, 100}, {151, 97});
    ring.thickness = 9.5f;
    const std::vector<DrawCommand> shapes{Shape(ShapeKind::Ellipse, {100, 100}, {101.3f, 101.3f}),
                                          Shape(ShapeKind::Ellipse, {100, 100}, {160, 37}), rounded, ring,
                                          Shape(ShapeKind::Rect, {100, 100}, {80, 80}, 45)};
    for (const DrawCommand& c : shapes) {
        const CoverageImage image(c);
        // Pixel x covers x to x + 1, so its mirror image about 100 is pixel 199 - x: 30 pairs with
        // 169. The shapes are centred on (100, 100) and, the square turned by 45 degrees included,
        // are unchanged by both flips.
        float worst = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Mirrored about x = 100 and about y = 100.
                worst = std::max(worst, std::abs(image(x, y) - image(199 - x, y)));
                worst = std::max(worst, std::abs(image(x, y) - image(x, 199 - y)));
            }
        }
        EXPECT_LT(worst, 1e-3f) << "shape " << static_cast<int>(c.kind) << " of " << c.size.x << "x"
                                << c.size.y;
    }
}

TEST(CoverageTest, PiecesOfOneShapeMeetWithoutASeam) {
    // Three quarters of a box, clockwise from the bottom, are two wedges that share the ray from
    // the centre to the left; here it runs through the middle of row 100.
    auto wedges = Shape(ShapeKind::Rect, {100.3f, 100.5f}, {120, 120});
    wedges.fill = FillMethod::Radial360;
    wedges.fillAmount = 0.75f;
    const CoverageImage image(wedges);
    EXPECT_NEAR(image.Sum(), 0.75f * 120 * 120, 1);
    // Each wedge covers half of these pixels. Handed out separately, the image would keep the last
    // value, 0.5, so a reading of 1 shows that the halves were added up first. The range keeps
    // clear of the box's left side at 40.3 and of the centre at 100.3.
    for (int x = 45; x < 98; ++x) {
        EXPECT_NEAR(image(x, 100), 1, 1e-3f) << "on the shared ray at x = " << x;
    }
    EXPECT_EQ(image(140, 60), 0) << "the quarter from the right to the bottom is left out";
    EXPECT_EQ(image(140, 140), 1);
    EXPECT_EQ(image(60, 60), 1);
}

TEST(CoverageTest, OnlyTheWindowIsHandedOut) {
    const auto disc = Shape(ShapeKind::Ellipse, {100.5f, 100.5f}, {150, 150});
    const CoverageImage whole(disc);
    const engine::PixelWindow window{60, 30, 131, 90};
    const CoverageImage part(disc, window);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool in = x >= window.x0 && x < window.x1 && y >= window.y0 && y < window.y1;
            // Clipping may drop pixels but must not change the coverage of those that stay. The
            // window cuts through the disc, and its x1 and y1 are exclusive.
            ASSERT_NEAR(part(x, y), in ? whole(x, y) : 0.0f, 1e-4f) << x << ", " << y;
        }
    }
    EXPECT_EQ(CoverageImage(disc, {300, 300, 400, 400}).Sum(), 0);
}

TEST(CoverageTest, NothingForEmptyOrFarShapes) {
    EXPECT_EQ(CoverageImage(Shape(ShapeKind::Rect, {100, 100}, {0, 50})).Sum(), 0);
    // 1e30 is far beyond the range of int, and in C++ converting such a float to an int is
    // undefined, so this centre probes the step from coordinates to pixels.
    EXPECT_EQ(CoverageImage(Shape(ShapeKind::Ellipse, {1e30f, 100}, {50, 50})).Sum(), 0);
    auto clear = Shape(ShapeKind::Rect, {100, 100}, {50, 50});
    // With no alpha the command yields no coverage, although the shape has an area of 2500 pixels.
    clear.color.a = 0;
    EXPECT_EQ(CoverageImage(clear).Sum(), 0);
    // Far larger than the window, it covers all of it.
    EXPECT_NEAR(CoverageImage(Shape(ShapeKind::Rect, {100, 100}, {4e7f, 4e7f})).Sum(), kSide * kSide, 1);
}

}  // namespace
