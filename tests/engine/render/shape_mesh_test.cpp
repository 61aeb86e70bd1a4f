/*
 * Checks the triangles and pixel spans built for rects, ellipses and rings against areas and
 * extents worked out by hand. Measure adds up the opaque triangles of a mesh, AlphaAtPixelCentres
 * samples a mesh as a pixel grid, and Paint counts how often spans hit a pixel. The three views
 * are also held against one another: the soft mesh against the software coverage image, and the
 * number of span pixels against the mesh's area. Shapes sit around (500, 300) with y growing
 * upwards, and the expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/shape_mesh.h"
#include "tests/engine/render/coverage_image.h"

namespace {

using engine::DrawCommand;
using engine::FillMethod;
using engine::ShapeKind;
using engine::ShapeMesh;
using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;

// The limits start inside out, so the first point measured replaces all four.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Area and extent of the opaque part, from the triangles themselves.
struct Coverage {
    float area = 0;
    Bounds bounds;
};

// Sums the triangles' areas as half the cross product of two sides. The absolute value makes the
// winding irrelevant, but overlapping triangles would be counted twice. A mesh without opaque
// triangles gives area 0 and leaves the bounds inside out. An index past the vertices makes at()
// throw and fails the test.
Coverage Measure(const ShapeMesh& mesh) {
    Coverage c;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i]));
        const auto& b = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i + 1]));
        const auto& d = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i + 2]));
        // One transparent corner is enough to mark a rim triangle, since the rim fades from the
        // shape's alpha to 0 across it.
        if (a.color.a == 0 || b.color.a == 0 || d.color.a == 0) {
            continue;  // soft rim
        }
        const Vector2 u = b.position - a.position;
        const Vector2 v = d.position - a.position;
        c.area += std::abs(u.x * v.y - u.y * v.x) / 2;
        for (const auto* p : {&a, &b, &d}) {
            c.bounds.x0 = std::min(c.bounds.x0, p->position.x);
            c.bounds.y0 = std::min(c.bounds.y0, p->position.y);
            c.bounds.x1 = std::max(c.bounds.x1, p->position.x);
            c.bounds.y1 = std::max(c.bounds.y1, p->position.y);
        }
    }
    return c;
}

// With the default feather of 0 there is no rim, so Measure sees the whole shape. Paint passes the
// same 2.0f to BuildShapeSpans, which keeps the two comparable.
ShapeMesh Build(const DrawCommand& c, float feather = 0) {
    ShapeMesh mesh;
    engine::BuildShapeMesh(c, {feather, 2.0f}, mesh);
    return mesh;
}

// Thickness is set for all kinds but matters to the ring: at size 100 by 100 its outer radius is
// 50 and its inner one 40.
DrawCommand Shape(ShapeKind kind, Vector2 size, FillMethod fill = FillMethod::None, float amount = 1,
                  int origin = 0) {
    DrawCommand c;
    c.kind = kind;
    c.center = {500, 300};
    c.size = size;
    c.fill = fill;
    c.fillAmount = amount;
    c.fillOrigin = origin;
    c.thickness = 10;
    return c;
}

TEST(ShapeMeshTest, FillAmountKeepsTheRightShareOfTheShape) {
    struct Case {
        std::string name;
        DrawCommand command;
        float area;
        Bounds bounds;  // of the opaque part
        float areaTolerance;
    };
    const Vector2 box{100, 50};  // around (500, 300): x 450..550, y 275..325
    const float circle = kPi * 50 * 50;
    // For straight fills origin 0 keeps the left or bottom end and origin 1 the right or top end.
    // A top fifth of the 50 px height is 10 px, so it spans y 315..325 and 100 * 10 = 1000 in
    // area. Radial fills start at the bottom for origin 0 and at the top for origin 2, where a
    // clockwise quarter ends at the right.
    std::vector<Case> cases{
        {"full rect", Shape(ShapeKind::Rect, box), 5000, {450, 275, 550, 325}, 0.01f},
        {"left quarter",
         Shape(ShapeKind::Rect, box, FillMethod::Horizontal, 0.25f),
         1250,
         {450, 275, 475, 325},
         0.01f},
        {"right quarter",
         Shape(ShapeKind::Rect, box, FillMethod::Horizontal, 0.25f, 1),
         1250,
         {525, 275, 550, 325},
         0.01f},
        {"bottom half",
         Shape(ShapeKind::Rect, box, FillMethod::Vertical, 0.5f),
         2500,
         {450, 275, 550, 300},
         0.01f},
        {"top fifth",
         Shape(ShapeKind::Rect, box, FillMethod::Vertical, 0.2f, 1),
         1000,
         {450, 315, 550, 325},
         0.01f},
        // Clockwise from the bottom, a quarter turn ends at the left.
        {"radial quarter",
         Shape(ShapeKind::Rect, box, FillMethod::Radial360, 0.25f),
         1250,
         {450, 275, 500, 300},
         0.01f},
        {"radial half",
         Shape(ShapeKind::Rect, box, FillMethod::Radial360, 0.5f),
         2500,
         {450, 275, 500, 325},
         0.01f},
        {"radial three quarters",
         Shape(ShapeKind::Rect, box, FillMethod::Radial360, 0.75f),
         3750,
         {450, 275, 550, 325},
         0.01f},
        {"radial quarter from the top",
         Shape(ShapeKind::Rect, box, FillMethod::Radial360, 0.25f, 2),
         1250,
         {500, 300, 550, 325},
         0.01f},
        {"empty", Shape(ShapeKind::Rect, box, FillMethod::Horizontal, 0), 0, {}, 0},
        {"circle", Shape(ShapeKind::Ellipse, {100, 100}), circle, {450, 250, 550, 350}, 2},
        {"half circle, left",
         Shape(ShapeKind::Ellipse, {100, 100}, FillMethod::Radial360, 0.5f),
         circle / 2,
         {450, 250, 500, 350},
         1},
        {"circle, bottom half",
         Shape(ShapeKind::Ellipse, {100, 100}, FillMethod::Vertical, 0.5f),
         circle / 2,
         {450, 250, 550, 300},
         1},
        {"ring", Shape(ShapeKind::Ring, {100, 100}), kPi * (50 * 50 - 40 * 40), {450, 250, 550, 350}, 2},
        {"ring, a quarter",
         Shape(ShapeKind::Ring, {100, 100}, FillMethod::Radial360, 0.25f),
         kPi * (50 * 50 - 40 * 40) / 4,
         {450, 250, 500, 300},
         2},
    };
    // From the bottom against the clock, the quarter sweeps to the right instead: x 500..550, y
    // 275..300, the mirror image of the clockwise case.
    auto counterClockwise = Shape(ShapeKind::Rect, box, FillMethod::Radial360, 0.25f);
    counterClockwise.fillClockwise = false;
    cases.push_back(
        {"radial quarter, counter-clockwise", counterClockwise, 1250, {500, 275, 550, 300}, 0.01f});

    for (const auto& c : cases) {
        const Coverage got = Measure(Build(c.command));
        EXPECT_NEAR(got.area, c.area, c.area * c.areaTolerance + 0.5f) << c.name;
        // The empty fill has no triangles and so no extent to compare.
        if (c.area == 0) {
            continue;
        }
        EXPECT_NEAR(got.bounds.x0, c.bounds.x0, 0.5f) << c.name;
        EXPECT_NEAR(got.bounds.y0, c.bounds.y0, 0.5f) << c.name;
        EXPECT_NEAR(got.bounds.x1, c.bounds.x1, 0.5f) << c.name;
        EXPECT_NEAR(got.bounds.y1, c.bounds.y1, 0.5f) << c.name;
    }
}

TEST(ShapeMeshTest, CornerRadiiRoundTheRectAndShrinkTogetherWhenTooLarge) {
    auto rounded = Shape(ShapeKind::Rect, {100, 50});
    rounded.cornerRadii = {10, 10, 10, 10};
    // A rounded corner of radius r loses r * r - pi * r * r / 4. Four of them at r = 10 lose about
    // 85.8, which leaves 4914.2. Arcs are made of chords that cut slightly inside the curve, hence
    // the tolerance.
    EXPECT_NEAR(Measure(Build(rounded)).area, 5000 - (4 - kPi) * 100, 3);

    // Radii past half the short side make a stadium: a 50x50 middle and two half discs.
    rounded.cornerRadii = {1000, 1000, 1000, 1000};
    // The short side decides: two radii of 1000 on 50 px scale by 0.025 to 25 each, where the long
    // side alone would allow 50. The area comes to about 2500 + 1963.5 = 4463.5.
    EXPECT_NEAR(Measure(Build(rounded)).area, 2500 + kPi * 25 * 25, 10);

    // One rounded corner takes area only there.
    auto one = Shape(ShapeKind::Rect, {100, 50});
    // The third radius belongs to the top right corner, as the vertex check below relies on. At r
    // = 20 it takes about 85.8 from the area.
    one.cornerRadii = {0, 0, 20, 0};
    const ShapeMesh mesh = Build(one);
    EXPECT_NEAR(Measure(mesh).area, 5000 - (1 - kPi / 4) * 400, 3);
    // The arc runs from (550, 305) to (530, 325), so no vertex may be left within a pixel of the
    // sharp corner at (550, 325). The area alone would not tell which corner was cut.
    const bool cornerCut = std::none_of(mesh.vertices.begin(), mesh.vertices.end(), [](const auto& v) {
        return v.position.x > 549 && v.position.y > 324;
    });
    EXPECT_TRUE(cornerCut);
}

TEST(ShapeMeshTest, RotationTurnsCounterClockwiseAboutTheCentre) {
    auto c = Shape(ShapeKind::Rect, {100, 50}, FillMethod::Horizontal, 0.5f);
    c.rotation = 90;  // the kept left half now lies below the centre
    // Relative to the centre the kept half is x -50..0, y -25..25. A counter-clockwise quarter
    // turn maps (x, y) to (-y, x), which gives x -25..25 and y -50..0, or 475..525 and 250..300. A
    // clockwise turn would put it at y 300..350.
    const Coverage got = Measure(Build(c));
    EXPECT_NEAR(got.area, 2500, 1);
    EXPECT_NEAR(got.bounds.x0, 475, 0.01f);
    EXPECT_NEAR(got.bounds.x1, 525, 0.01f);
    EXPECT_NEAR(got.bounds.y0, 250, 0.01f);
    EXPECT_NEAR(got.bounds.y1, 300, 0.01f);
}

// The mesh's alpha at the centres of the pixels x0..x0 + w, y0..y0 + h, as a rasteriser that
// samples pixel centres shows it, 0..1.
std::vector<float> AlphaAtPixelCentres(const ShapeMesh& mesh, int x0, int y0, int w, int h) {
    std::vector<float> alpha(static_cast<std::size_t>(w * h), 0.0f);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i]));
        const auto& b = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i + 1]));
        const auto& c = mesh.vertices.at(static_cast<std::size_t>(mesh.indices[i + 2]));
        const float det = (b.position.y - c.position.y) * (a.position.x - c.position.x) +
                          (c.position.x - b.position.x) * (a.position.y - c.position.y);
        // det is twice the signed area and divides the weights below. A triangle this thin holds
        // no useful sample and would blow the division up.
        if (std::abs(det) < 1e-9f) {
            continue;
        }
        // The box is cut to the image, so the index into alpha stays in range. For a triangle
        // wholly outside, the start is not below the end and the loops do not run.
        const int px0 =
            std::max(x0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
        const int px1 = std::min(
            x0 + w, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
        const int py0 =
            std::max(y0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
        const int py1 = std::min(
            y0 + h, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
        for (int y = py0; y < py1; ++y) {
            for (int x = px0; x < px1; ++x) {
                const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // l0, l1 and l2 are the shares of corners a, b and c at the pixel's centre and add
                // up to 1. Dividing by the signed det makes them positive inside for either
                // winding.
                const float l0 = ((b.position.y - c.position.y) * (p.x - c.position.x) +
                                  (c.position.x - b.position.x) * (p.y - c.position.y)) /
                                 det;
                const float l1 = ((c.position.y - a.position.y) * (p.x - c.position.x) +
                                  (a.position.x - c.position.x) * (p.y - c.position.y)) /
                                 det;
                const float l2 = 1 - l0 - l1;
                // The small slack keeps centres that lie right on an edge, where rounding could
                // push a weight just below 0 in both neighbouring triangles and leave a hole.
                if (l0 < -1e-5f || l1 < -1e-5f || l2 < -1e-5f) {
                    continue;
                }
                // Vertex alpha is a byte, so halfway between a corner at 255 and one at 0 the
                // value is 127.5 / 255 = 0.5.
                const float v = (l0 * a.color.a + l1 * b.color.a + l2 * c.color.a) / 255.0f;
                float& out = alpha[static_cast<std::size_t>((y - y0) * w + (x - x0))];
                // A centre on a shared edge is hit by both triangles. Taking the larger value
                // counts it once, where a sum would make it too opaque.
                out = std::max(out, v);
            }
        }
    }
    return alpha;
}

TEST(ShapeMeshTest, SoftRimIsCentredOnTheOutline) {
    // The left half of the box, x 450..500, y 275..325; the cut is a visible edge too.
    auto c = Shape(ShapeKind::Rect, {100, 50}, FillMethod::Radial360, 0.5f);
    c.color = {1, 0, 0, 0.5f};
    const ShapeMesh mesh = Build(c, 1.5f);
    const Coverage solid = Measure(mesh);
    // A feather of 1.5 puts 0.75 inside the outline on both sides, so each 50 px side of the solid
    // part shrinks to 48.5.
    EXPECT_NEAR(solid.area, 48.5f * 48.5f, 1) << "half the rim lies inside the outline";
    for (const auto& v : mesh.vertices) {
        // An alpha of 0.5 is 127.5 of 255 and rounds to 128. Vertices have either that or 0, and
        // the fade between them comes from interpolation.
        EXPECT_TRUE(v.color.a == 0 || v.color.a == 128);
        EXPECT_GE(v.position.x, 450 - 0.75f - 1e-3f);
        EXPECT_LE(v.position.x, 500 + 0.75f + 1e-3f);
        EXPECT_GE(v.position.y, 275 - 0.75f - 1e-3f);
        EXPECT_LE(v.position.y, 325 + 0.75f + 1e-3f);
    }
    const auto transparent = std::count_if(mesh.vertices.begin(), mesh.vertices.end(),
                                           [](const auto& v) { return v.color.a == 0; });
    // The limits above would also hold for a mesh with no rim vertices, so their presence is
    // checked on its own.
    EXPECT_GT(transparent, 4);

    // Ring chords join without a rim between them: every rim vertex lies off the ring's middle.
    auto ring = Shape(ShapeKind::Ring, {100, 100});
    // With feather 1 the rim reaches half a pixel past the radii 50 and 40. A transparent vertex
    // near radius 45 would mean a seam across the ring where two pieces meet. The range is a
    // member of a temporary mesh, whose lifetime the loop extends.
    for (const auto& v : Build(ring, 1).vertices) {
        if (v.color.a == 0) {
            const float r = Vector2::Distance(v.position, {500, 300});
            EXPECT_TRUE(r > 49.5f || r < 40.5f) << r;
        }
    }
}

TEST(ShapeMeshTest, SoftEdgesSitWhereTheSoftwareRowsPutThem) {
    struct Case {
        std::string name;
        DrawCommand command;
    };
    auto box = Shape(ShapeKind::Rect, {100, 50});
    box.center = {500.5f, 300};  // sides through pixel centres: those pixels are half covered
    auto rounded = Shape(ShapeKind::Rect, {120, 80});
    rounded.center = {500.3f, 299.6f};
    rounded.rotation = 20;
    rounded.cornerRadii = {12, 30, 12, 30};
    auto circle = Shape(ShapeKind::Ellipse, {101, 101});
    circle.center = {500.25f, 300.75f};
    auto ring = Shape(ShapeKind::Ring, {140, 90});
    ring.thickness = 14;
    const std::vector<Case> cases{
        {"box on half pixels", box}, {"turned rounded rect", rounded}, {"circle", circle}, {"ring", ring}};
    // The window covers x 400..600 and y 200..400 and holds all four shapes whole. The widest, the
    // ring, reaches from 430 to 570, so no paint is missing from the sums.
    const int x0 = 400;
    const int y0 = 200;
    const int side = 200;
    for (const Case& k : cases) {
        ShapeMesh mesh;
        engine::BuildShapeMesh(k.command, {1.0f, 5.0f}, mesh);
        const std::vector<float> soft = AlphaAtPixelCentres(mesh, x0, y0, side, side);
        const std::vector<float> covered =
            render_test::CoverageImage(k.command, {x0, y0, x0 + side, y0 + side}).pixels;
        // The largest single difference finds an edge in the wrong place, and the two sums find a
        // rim of the wrong width. Neither check replaces the other.
        float worst = 0;
        float sumSoft = 0;
        float sumCovered = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto i = static_cast<std::size_t>(y * side + x);
                sumSoft += soft[i];
                sumCovered += covered[i];
                // The box's sharp corners are rounded off by the rim; its sides are exact.
                const bool corner = k.name == "box on half pixels" && std::abs(x + x0 + 0.5f - 500.5f) > 48 &&
                                    std::abs(y + y0 + 0.5f - 300) > 23;
                if (!corner) {
                    worst = std::max(worst, std::abs(soft[i] - covered[i]));
                }
            }
        }
        EXPECT_LT(worst, 0.15f) << k.name;
        // Placed alike, the two hold the same amount of paint; a shift would not change it, but
        // a rim outside the outline would add its length in half pixels.
        EXPECT_NEAR(sumSoft, sumCovered, 0.01f * sumCovered) << k.name;
    }
    // On the half-covered sides, the soft edge is half opaque as well.
    ShapeMesh mesh;
    engine::BuildShapeMesh(box, {1.0f, 5.0f}, mesh);
    const std::vector<float> soft = AlphaAtPixelCentres(mesh, x0, y0, side, side);
    // The left side is at 500.5 - 50 = 450.5 and the rim runs from 450 to 451. Pixel 450 has its
    // centre on the outline and gets 0.5, pixel 451 lies inside at 1 and pixel 449 outside at 0.
    // Row 300 is far from the corners.
    EXPECT_NEAR(soft.at(static_cast<std::size_t>((300 - y0) * side + (450 - x0))), 0.5f, 0.01f);
    EXPECT_NEAR(soft.at(static_cast<std::size_t>((300 - y0) * side + (550 - x0))), 0.5f, 0.01f);
    EXPECT_NEAR(soft.at(static_cast<std::size_t>((300 - y0) * side + (451 - x0))), 1.0f, 0.01f);
    EXPECT_NEAR(soft.at(static_cast<std::size_t>((300 - y0) * side + (449 - x0))), 0.0f, 0.01f);
}

// Pixels painted by spans, counting any painted twice.
struct Painted {
    // The grid is 1000 by 600 pixels, so the shapes' usual centre is its middle. Paint indexes it
    // with the same row length of 1000.
    std::vector<int> counts = std::vector<int>(1000 * 600, 0);
    int pixels = 0;
    int twice = 0;
};

Painted Paint(const DrawCommand& c) {
    std::vector<engine::PixelSpan> spans;
    engine::BuildShapeSpans(c, 2.0f, spans);
    Painted p;
    for (const auto& s : spans) {
        for (int y = s.y0; y < s.y1; ++y) {
            for (int x = s.x0; x < s.x1; ++x) {
                int& n = p.counts.at(static_cast<std::size_t>(y * 1000 + x));
                // n is read before it is raised: the first hit counts a pixel, the second counts
                // it as painted twice, and further hits change neither total.
                p.pixels += n == 0 ? 1 : 0;
                p.twice += n == 1 ? 1 : 0;
                ++n;
            }
        }
    }
    return p;
}

TEST(ShapeMeshTest, SpansCoverThePixelCentresInsideOnce) {
    const auto rect = Shape(ShapeKind::Rect, {100, 50});
    std::vector<engine::PixelSpan> spans;
    engine::BuildShapeSpans(rect, 2.0f, spans);
    // A span lists x0, x1, y0, y1 with the ends exclusive, so this one block is 100 by 50 pixels.
    EXPECT_EQ(spans, (std::vector<engine::PixelSpan>{{450, 550, 275, 325}}))
        << "equal rows merge into one block";

    struct Case {
        std::string name;
        DrawCommand command;
    };
    auto rotated = Shape(ShapeKind::Rect, {100, 50});
    rotated.rotation = 33;
    rotated.cornerRadii = {5, 10, 15, 20};
    auto offGrid = Shape(ShapeKind::Ellipse, {81.3f, 40.7f});
    offGrid.center = {500.37f, 299.81f};
    // Shapes made of several pieces are the hard part here. Where two pieces share an edge that
    // passes through a pixel's centre, the pixel must go to one of them, or a translucent colour
    // would be blended twice there.
    const std::vector<Case> cases{
        {"rotated rounded rect", rotated},
        {"circle", Shape(ShapeKind::Ellipse, {100, 100})},
        {"ellipse off the pixel grid", offGrid},
        {"ring of many pieces", Shape(ShapeKind::Ring, {100, 100})},
        {"radial fill of two pieces", Shape(ShapeKind::Ellipse, {100, 100}, FillMethod::Radial360, 0.8f)},
        {"ring, radial", Shape(ShapeKind::Ring, {120, 90}, FillMethod::Radial360, 0.6f, 3)},
    };
    for (const auto& c : cases) {
        const Painted p = Paint(c.command);
        EXPECT_EQ(p.twice, 0) << c.name;
        // As many pixels as the area, give or take the outline's length in half pixels.
        const float area = Measure(Build(c.command)).area;
        // For the circle the area is about 7854, which allows a difference of 177. Half its
        // outline of 314 px is 157.
        EXPECT_NEAR(static_cast<float>(p.pixels), area, 0.02f * area + 20) << c.name;
    }
}

// Each command has one reason to draw nothing: no alpha, one side of zero length, the text kind,
// or a ring without thickness. The triangle and span builders must agree on the two cases given to
// both.
TEST(ShapeMeshTest, NothingForTransparentEmptyOrTextCommands) {
    auto clear = Shape(ShapeKind::Rect, {100, 50});
    clear.color.a = 0;
    EXPECT_TRUE(Build(clear).indices.empty());
    EXPECT_TRUE(Build(Shape(ShapeKind::Ellipse, {0, 50})).indices.empty());
    EXPECT_TRUE(Build(Shape(ShapeKind::Text, {100, 50})).indices.empty());
    auto ring = Shape(ShapeKind::Ring, {100, 50});
    ring.thickness = 0;
    EXPECT_TRUE(Build(ring).indices.empty());
    std::vector<engine::PixelSpan> spans;
    engine::BuildShapeSpans(clear, 2.0f, spans);
    engine::BuildShapeSpans(ring, 2.0f, spans);
    EXPECT_TRUE(spans.empty());
}

}  // namespace
