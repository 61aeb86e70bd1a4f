#include "engine/render/shape_mesh.h"

#include "engine/render/shape_paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Longest stretch of one soft-edge quad; a software rasteriser pays for its bounding box.
constexpr float kMaxEdge = 16.0f;

// A convex outline, counter-clockwise; boundary[i] says whether edge i -> i+1 is a visible edge
// (it gets the soft rim) or a seam between pieces of one shape.
struct Outline {
    std::vector<Vector2> points;
    std::vector<std::uint8_t> boundary;  // not vector<bool>: copied often, read per edge

    void Reserve(std::size_t n) {
        points.reserve(n);
        boundary.reserve(n);
    }

    void Add(Vector2 p, bool edgeIsBoundary = true) {
        points.push_back(p);
        boundary.push_back(edgeIsBoundary ? 1 : 0);
    }
};

// Keeps n . p <= c.
struct HalfPlane {
    Vector2 n;
    float c = 0;
    bool boundary = true;  // whether the cut it makes is a visible edge
};

using Region = std::vector<HalfPlane>;  // convex: the intersection of its half-planes

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Outline Clip(const Outline& in, const HalfPlane& plane) {
    Outline out;
    const std::size_t n = in.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 s = in.points[i];
        const Vector2 e = in.points[(i + 1) % n];
        const float ds = Dot(plane.n, s) - plane.c;
        const float de = Dot(plane.n, e) - plane.c;
        const bool sIn = ds <= 0;
        const bool eIn = de <= 0;
        // Each kept point carries the flag of the edge that leaves it.
        if (sIn) {
            out.Add(s, in.boundary[i]);
        }
        if (sIn != eIn) {
            const float t = ds / (ds - de);
            const Vector2 cut = s + (e - s) * t;
            out.Add(cut, sIn ? plane.boundary : in.boundary[i]);
        }
    }
    return out;
}

// Chords stray from their arc by at most this, in px, so that soft edges show no facets.
constexpr float kMaxSagitta = 0.06f;

int ArcSegments(float radius, float radians, float maxChord, int minimum, int maximum) {
    const float chord = std::max(std::min(maxChord, std::sqrt(8 * radius * kMaxSagitta)), 0.5f);
    return std::clamp(static_cast<int>(std::ceil(radius * radians / chord)), minimum, maximum);
}

std::array<float, 4> FittedRadii(const DrawCommand& c, float w, float h) {
    std::array<float, 4> r{};
    for (std::size_t i = 0; i < 4; ++i) {
        r[i] = std::max(0.0f, c.cornerRadii[i]);
    }
    // Like CSS: when two radii on one side would overlap, all shrink by the same factor.
    float f = 1;
    const auto limit = [&f](float side, float a, float b) {
        if (a + b > side && a + b > 0) {
            f = std::min(f, side / (a + b));
        }
    };
    limit(w, r[0], r[1]);
    limit(w, r[3], r[2]);
    limit(h, r[0], r[3]);
    limit(h, r[1], r[2]);
    for (float& v : r) {
        v *= f;
    }
    return r;
}

constexpr int kMaxQuarterSegments = 64;
using QuarterArc = std::array<Vector2, kMaxQuarterSegments + 1>;

// cos and sin of a quarter turn in `segments` steps; the other quarters mirror it, so that
// shapes come out exactly as symmetric as they are meant to be.
void FillQuarterArc(int segments, QuarterArc& arc) {
    for (int s = 0; s <= segments; ++s) {
        const float a = (kPi / 2) * static_cast<float>(s) / static_cast<float>(segments);
        arc[static_cast<std::size_t>(s)] = {std::cos(a), std::sin(a)};
    }
}

Outline RectOutline(const DrawCommand& c, float hw, float hh, float maxChord) {
    const auto r = FittedRadii(c, hw * 2, hh * 2);
    // Bottom-left, bottom-right, top-right, top-left, each arc turning a quarter counter-clockwise.
    const std::array<Vector2, 4> corner{Vector2{-hw, -hh}, Vector2{hw, -hh}, Vector2{hw, hh},
                                        Vector2{-hw, hh}};
    const std::array<Vector2, 4> inward{Vector2{1, 1}, Vector2{-1, 1}, Vector2{-1, -1}, Vector2{1, -1}};
    // The arc of corner i at step s, from the quarter's (cos, sin).
    const auto turn = [](std::size_t i, Vector2 u) {
        switch (i) {
            case 0:
                return Vector2{-u.x, -u.y};
            case 1:
                return Vector2{u.y, -u.x};
            case 2:
                return u;
            default:
                return Vector2{-u.y, u.x};
        }
    };
    QuarterArc arc;
    int arcSegments = 0;
    Outline o;
    o.Reserve(4 * (kMaxQuarterSegments + 1));
    for (std::size_t i = 0; i < 4; ++i) {
        if (r[i] < 0.01f) {
            o.Add(corner[i]);
            continue;
        }
        const Vector2 centre = corner[i] + inward[i] * r[i];
        const int segments = ArcSegments(r[i], kPi / 2, maxChord, 1, kMaxQuarterSegments);
        if (segments != arcSegments) {
            FillQuarterArc(segments, arc);
            arcSegments = segments;
        }
        for (int s = 0; s <= segments; ++s) {
            o.Add(centre + turn(i, arc[static_cast<std::size_t>(s)]) * r[i]);
        }
    }
    return o;
}

// A multiple of four, so that the outline is as symmetric as the ellipse.
int EllipseSegments(float a, float b, float maxChord) {
    return (ArcSegments(std::max(a, b), 2 * kPi, maxChord, 8, 4 * kMaxQuarterSegments) + 3) / 4 * 4;
}

// Unit directions of the corners of an ellipse outline of `segments`, counter-clockwise from +x.
std::vector<Vector2> EllipseDirections(int segments) {
    const int quarter = segments / 4;
    QuarterArc arc;
    FillQuarterArc(quarter, arc);
    std::vector<Vector2> d(static_cast<std::size_t>(segments));
    for (int s = 0; s < quarter; ++s) {
        const Vector2 u = arc[static_cast<std::size_t>(s)];
        d[static_cast<std::size_t>(s)] = u;
        d[static_cast<std::size_t>(s + quarter)] = {-u.y, u.x};
        d[static_cast<std::size_t>(s + 2 * quarter)] = {-u.x, -u.y};
        d[static_cast<std::size_t>(s + 3 * quarter)] = {u.y, -u.x};
    }
    return d;
}

// The corners lie as far outside the ellipse as the chords' middles inside, so the outline
// strays half as far and holds the same area.
float Outset(int segments) {
    return 2 / (1 + std::cos(kPi / static_cast<float>(segments)));
}

Outline EllipseOutline(float a, float b, int segments) {
    const float out = Outset(segments);
    Outline o;
    o.Reserve(static_cast<std::size_t>(segments));
    for (const Vector2 u : EllipseDirections(segments)) {
        o.Add({a * out * u.x, b * out * u.y});
    }
    return o;
}

// Each chord of the ring is one convex quad; only its outer and inner edges show. As `loops`,
// the ring is its outer outline and its inner one turning the other way, for consumers that
// add up winding.
std::vector<Outline> RingPieces(float a, float b, float thickness, float maxChord, bool loops) {
    const float ia = std::max(0.0f, a - thickness);
    const float ib = std::max(0.0f, b - thickness);
    const int segments = EllipseSegments(a, b, maxChord);
    if (ia <= 0.01f || ib <= 0.01f) {
        return {EllipseOutline(a, b, segments)};
    }
    if (loops) {
        Outline inner = EllipseOutline(ia, ib, EllipseSegments(ia, ib, maxChord));
        std::reverse(inner.points.begin(), inner.points.end());
        return {EllipseOutline(a, b, segments), std::move(inner)};
    }
    std::vector<Outline> pieces;
    pieces.reserve(static_cast<std::size_t>(segments));
    const float out = Outset(segments);
    const std::vector<Vector2> directions = EllipseDirections(segments);
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const Vector2 u0 = directions[i] * out;
        const Vector2 u1 = directions[(i + 1) % directions.size()] * out;
        Outline q;
        q.Add({a * u0.x, b * u0.y}, true);
        q.Add({a * u1.x, b * u1.y}, false);
        q.Add({ia * u1.x, ib * u1.y}, true);
        q.Add({ia * u0.x, ib * u0.y}, false);
        pieces.push_back(std::move(q));
    }
    return pieces;
}

// The part of the box [-hw, hw] x [-hh, hh] that the fill keeps, as a union of convex regions;
// empty when nothing is kept, one empty region when everything is.
std::vector<Region> FillRegions(const DrawCommand& c, float hw, float hh) {
    const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (c.fill == FillMethod::None || amount >= 1.0f) {
        return {Region{}};
    }
    if (amount <= 0.0f) {
        return {};
    }
    switch (c.fill) {
        case FillMethod::Horizontal: {
            // From the left: x <= edge; from the right: x >= -edge.
            const float edge = -hw + 2 * hw * amount;
            return {Region{HalfPlane{{c.fillOrigin == 1 ? -1.0f : 1.0f, 0}, edge}}};
        }
        case FillMethod::Vertical: {
            const float edge = -hh + 2 * hh * amount;
            return {Region{HalfPlane{{0, c.fillOrigin == 1 ? -1.0f : 1.0f}, edge}}};
        }
        case FillMethod::Radial360: {
            // Angles are taken in the box scaled to a square, so half the amount is half the box.
            static constexpr std::array<float, 4> kOrigin{-90, 0, 90, 180};
            const float origin =
                kOrigin[static_cast<std::size_t>(std::clamp(c.fillOrigin, 0, 3))] * mathf::Deg2Rad;
            const float sweep = 2 * kPi * amount;
            const float start = c.fillClockwise ? origin - sweep : origin;
            const auto along = [](float a) { return Vector2{std::cos(a), std::sin(a)}; };
            // Left of the ray at a0 and right of the ray at a1, mapped back from the square.
            const auto wedge = [&](float a0, float a1, bool b0, bool b1) {
                const Vector2 d0 = along(a0);
                const Vector2 d1 = along(a1);
                const Vector2 n0{d0.y / hw, -d0.x / hh};
                const Vector2 n1{-d1.y / hw, d1.x / hh};
                return Region{HalfPlane{n0, 0, b0}, HalfPlane{n1, 0, b1}};
            };
            if (sweep <= kPi) {
                return {wedge(start, start + sweep, true, true)};
            }
            return {wedge(start, start + kPi, true, false), wedge(start + kPi, start + sweep, false, true)};
        }
        case FillMethod::None:
            break;
    }
    return {Region{}};
}

void RemoveDuplicates(Outline& o) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < o.points.size(); ++i) {
        if (w > 0 && (o.points[i] - o.points[w - 1]).SqrMagnitude() < 1e-8f) {
            // The shorter edge vanishes; the edge that survives keeps the visible flag of either.
            o.boundary[w - 1] = o.boundary[w - 1] | o.boundary[i];
            continue;
        }
        o.points[w] = o.points[i];
        o.boundary[w] = o.boundary[i];
        ++w;
    }
    o.points.resize(w);
    o.boundary.resize(w);
    while (o.points.size() > 1 && (o.points.back() - o.points.front()).SqrMagnitude() < 1e-8f) {
        o.boundary[o.points.size() - 2] = o.boundary[o.points.size() - 2] | o.boundary.back();
        o.points.pop_back();
        o.boundary.pop_back();
    }
}

// Long visible edges get extra points so their soft-rim quads stay small.
void SplitLongEdges(Outline& o) {
    Outline split;
    const std::size_t n = o.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = o.points[i];
        const Vector2 b = o.points[(i + 1) % n];
        split.Add(a, o.boundary[i]);
        if (!o.boundary[i]) {
            continue;
        }
        const int pieces = static_cast<int>(std::ceil(Vector2::Distance(a, b) / kMaxEdge));
        for (int k = 1; k < pieces; ++k) {
            split.Add(Vector2::Lerp(a, b, static_cast<float>(k) / static_cast<float>(pieces)), true);
        }
    }
    o = std::move(split);
}

// Where a vertex moves when its two edges move inwards by `before` and `after` px (outwards
// when negative); `nb` and `na` are their outward normals.
Vector2 Inset(Vector2 v, Vector2 nb, Vector2 na, float before, float after) {
    const float most = std::abs(before) > std::abs(after) ? before : after;
    const float det = Cross(nb, na);
    if (std::abs(det) < 1e-3f) {
        return v - na * most;
    }
    const Vector2 u{(-before * na.y + after * nb.y) / det, (-after * nb.x + before * na.x) / det};
    // A spike at a needle-sharp corner would reach far past the shape.
    // The larger magnitude, not abs(most): clang 19 at -O2 gave a negative limit for abs(most).
    const float limit = 4 * std::max(std::abs(before), std::abs(after));
    const float length = u.Magnitude();
    return length > limit ? v + u * (limit / length) : v + u;
}

// The outline as triangles. With a feather, the visible edges fade over `feather` px centred on
// the outline, so half a pixel of fade lies inside it and the half-opaque line is the outline
// itself, where the software rows put it too.
void Emit(const Outline& o, const ShapePaint& paint, float feather, ShapeMesh& out) {
    const int n = static_cast<int>(o.points.size());
    if (n < 3) {
        return;
    }
    float area = 0;
    for (int i = 0; i < n; ++i) {
        area += Cross(o.points[static_cast<std::size_t>(i)], o.points[static_cast<std::size_t>((i + 1) % n)]);
    }
    if (std::abs(area) < 1e-6f) {
        return;
    }
    const auto next = [n](int i) { return (i + 1) % n; };
    const auto prev = [n](int i) { return (i + n - 1) % n; };
    const float sign = area > 0 ? 1.0f : -1.0f;
    const auto point = [&o](int i) { return o.points[static_cast<std::size_t>(i)]; };
    const auto visible = [&o](int i) { return o.boundary[static_cast<std::size_t>(i)] != 0; };
    const auto normal = [&](int i) {
        const Vector2 d = point(next(i)) - point(i);
        return Vector2{d.y, -d.x}.Normalized() * sign;
    };
    const float half = std::max(feather, 0.0f) / 2;
    const int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < n; ++i) {
        Vector2 p = point(i);
        if (half > 0) {
            p = Inset(p, normal(prev(i)), normal(i), visible(prev(i)) ? half : 0, visible(i) ? half : 0);
        }
        out.vertices.push_back({p, Rgba8::From(paint.At(p))});
    }
    const auto y = [&](int i) { return out.vertices[static_cast<std::size_t>(base + i)].position.y; };
    // Bands from the lowest point up: each triangle spans the outline's width at its height.
    int start = 0;
    for (int i = 1; i < n; ++i) {
        if (y(i) < y(start)) {
            start = i;
        }
    }
    int l = start;
    int r = start;
    if (y(prev(start)) < y(next(start))) {
        r = prev(start);
    } else {
        l = next(start);
    }
    for (int consumed = 1; consumed < n - 1; ++consumed) {
        const int nl = next(l);
        const int nr = prev(r);
        const int pick = y(nl) <= y(nr) ? nl : nr;
        out.indices.insert(out.indices.end(), {base + l, base + r, base + pick});
        (pick == nl ? l : r) = pick;
    }

    if (half <= 0) {
        return;
    }
    const auto addOuter = [&](Vector2 p) {
        Rgba8 c = Rgba8::From(paint.At(p));
        c.a = 0;
        out.vertices.push_back({p, c});
        return static_cast<int>(out.vertices.size()) - 1;
    };
    for (int i = 0; i < n; ++i) {
        if (!visible(i)) {
            continue;
        }
        const Vector2 a = point(i);
        const Vector2 b = point(next(i));
        const Vector2 nrm = normal(i) * half;
        // Next to a seam the rim ends on the seam's line, where the next piece's rim begins.
        const int oa = addOuter(visible(prev(i)) ? a + nrm : Inset(a, normal(prev(i)), normal(i), 0, -half));
        const int ob = addOuter(visible(next(i)) ? b + nrm : Inset(b, normal(i), normal(next(i)), -half, 0));
        out.indices.insert(out.indices.end(), {base + i, base + next(i), ob, base + i, ob, oa});
        // Close the notch at a sharp corner; along a curve the gap is far below a pixel.
        const int p = prev(i);
        if (visible(p)) {
            const Vector2 np = normal(p);
            if (Dot(np, normal(i)) < 0.966f) {
                const int op = addOuter(a + np * half);
                out.indices.insert(out.indices.end(), {base + i, op, oa});
            }
        }
    }
}

}  // namespace

Rgba8 Rgba8::From(Color c) {
    const auto to8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

namespace {

// Calls `visit` with each convex piece of the command's shape in screen px, with its fill and
// rotation applied.
template <class Visit>
void ForEachPiece(const DrawCommand& command, float maxChord, bool ringLoops, Visit&& visit) {
    if (command.kind == ShapeKind::Text ||
        (command.color.a <= 0 && command.topColor.value_or(command.color).a <= 0)) {
        return;
    }
    const float hw = std::abs(command.size.x) / 2;
    const float hh = std::abs(command.size.y) / 2;
    if (!(hw > 0 && hh > 0)) {
        return;
    }
    const auto regions = FillRegions(command, hw, hh);
    if (regions.empty()) {
        return;
    }

    std::vector<Outline> pieces;
    switch (command.kind) {
        case ShapeKind::Rect:
            pieces.push_back(RectOutline(command, hw, hh, maxChord));
            break;
        case ShapeKind::Ellipse:
            pieces.push_back(EllipseOutline(hw, hh, EllipseSegments(hw, hh, maxChord)));
            break;
        case ShapeKind::Ring:
            if (command.thickness <= 0) {
                return;
            }
            pieces = RingPieces(hw, hh, command.thickness, maxChord, ringLoops);
            break;
        case ShapeKind::Text:
            return;
    }

    const float angle = command.rotation * mathf::Deg2Rad;
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    Outline o;
    o.Reserve(pieces.empty() ? 0 : pieces.front().points.size() + 8);
    for (const Outline& piece : pieces) {
        for (const Region& region : regions) {
            o = piece;
            for (const HalfPlane& plane : region) {
                o = Clip(o, plane);
                if (o.points.size() < 3) {
                    break;
                }
            }
            for (Vector2& p : o.points) {
                p = command.center + Vector2{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
            }
            RemoveDuplicates(o);
            if (o.points.size() >= 3) {
                visit(o);
            }
        }
    }
}

// Rows of a convex outline. A pixel is in when its centre is: left and bottom edges inclusive,
// right and top exclusive, so that pieces sharing an edge share no pixel.
void Scan(const Outline& o, std::vector<PixelSpan>& out) {
    const auto& pts = o.points;
    const int n = static_cast<int>(pts.size());
    float area = 0;
    int bottom = 0;
    int top = 0;
    for (int i = 0; i < n; ++i) {
        area += Cross(pts[static_cast<std::size_t>(i)], pts[static_cast<std::size_t>((i + 1) % n)]);
        if (pts[static_cast<std::size_t>(i)].y < pts[static_cast<std::size_t>(bottom)].y) {
            bottom = i;
        }
        if (pts[static_cast<std::size_t>(i)].y > pts[static_cast<std::size_t>(top)].y) {
            top = i;
        }
    }
    if (std::abs(area) < 1e-6f) {
        return;
    }
    // Counter-clockwise from the bottom, the next points climb the right side.
    const int rightStep = area > 0 ? 1 : n - 1;
    const int leftStep = n - rightStep;
    const auto at = [&](int i) { return pts[static_cast<std::size_t>(i)]; };
    struct Chain {
        int from;
        int to;
    };
    Chain right{bottom, (bottom + rightStep) % n};
    Chain left{bottom, (bottom + leftStep) % n};
    const auto xAt = [&](const Chain& c, float y) {
        const Vector2 a = at(c.from);
        const Vector2 b = at(c.to);
        return b.y > a.y ? a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) : std::max(a.x, b.x);
    };
    const int rowBegin = static_cast<int>(std::ceil(at(bottom).y - 0.5f));
    const int rowEnd = static_cast<int>(std::ceil(at(top).y - 0.5f));
    const std::size_t firstOfPiece = out.size();
    for (int row = rowBegin; row < rowEnd; ++row) {
        const float yc = static_cast<float>(row) + 0.5f;
        while (at(right.to).y < yc && right.to != top) {
            right = {right.to, (right.to + rightStep) % n};
        }
        while (at(left.to).y < yc && left.to != top) {
            left = {left.to, (left.to + leftStep) % n};
        }
        const int x0 = static_cast<int>(std::ceil(xAt(left, yc) - 0.5f));
        const int x1 = static_cast<int>(std::ceil(xAt(right, yc) - 0.5f));
        if (x1 <= x0) {
            continue;
        }
        if (out.size() > firstOfPiece && out.back().x0 == x0 && out.back().x1 == x1 && out.back().y1 == row) {
            out.back().y1 = row + 1;
        } else {
            out.push_back({x0, x1, row, row + 1});
        }
    }
}

}  // namespace

void BuildShapeMesh(const DrawCommand& command, const ShapeMeshOptions& options, ShapeMesh& out) {
    const ShapePaint paint = ShapePaint::Of(command);
    ForEachPiece(command, options.maxChord, false, [&](Outline& o) {
        if (options.feather > 0) {
            SplitLongEdges(o);
        }
        Emit(o, paint, options.feather, out);
    });
}

void BuildShapeSpans(const DrawCommand& command, float maxChord, std::vector<PixelSpan>& out) {
    ForEachPiece(command, maxChord, false, [&](const Outline& o) { Scan(o, out); });
}

void BuildShapeCoverage(const DrawCommand& command, const PixelWindow& window, float maxChord,
                        CoverageRasterizer& rasterizer, CoverageRows& out) {
    ForEachPiece(command, maxChord, true, [&](const Outline& o) { rasterizer.AddLoop(o.points); });
    rasterizer.Rasterize(window, out);
}

}  // namespace engine
