#include "engine/render/coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this a pixel is left alone, above one minus it the pixel is fully covered.
constexpr float kNegligible = 1.0f / 1024;

float Clamped(float cover) {
    return std::min(std::abs(cover), 1.0f);
}

// floor() for values well inside the int range; std::floor is a library call on baseline x86-64.
int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}

// A stretch between edges is empty, full or, in a row the shape only partly spans, in between.
float Level(float cover) {
    const float c = Clamped(cover);
    return c < kNegligible ? 0.0f : c > 1 - kNegligible ? 1.0f : c;
}

}  // namespace

void CoverageRasterizer::AddEdge(Vector2 from, Vector2 to) {
    if (from.y == to.y || !std::isfinite(from.x + from.y + to.x + to.y)) {
        return;  // a level edge sweeps no area
    }
    const bool up = to.y > from.y;
    const Vector2 bottom = up ? from : to;
    const Vector2 top = up ? to : from;
    const float dxdy = (top.x - bottom.x) / (top.y - bottom.y);
    const float winding = up ? -1.0f : 1.0f;
    edges_.push_back({bottom.x, bottom.y, top.y, dxdy, winding, dxdy != 0 ? winding / std::abs(dxdy) : 0.0f});
}

void CoverageRasterizer::AddLoop(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n && n >= 3; ++i) {
        AddEdge(points[i], points[(i + 1) % n]);
    }
}

// Adds what the edge sweeps in the row [rowBottom, rowBottom + 1] to acc_: each column it
// crosses gets the area to the right of the edge, and its neighbour the rest of the height, so
// that a running sum along the row is the coverage. Columns left of the window are folded into
// acc_[0]; columns right of it are dropped, as nothing visible depends on them.
[[gnu::always_inline]] inline void CoverageRasterizer::Accumulate(const Edge& e, float rowBottom, int x0,
                                                                  int x1) {
    const float ya = std::max(e.yBottom, rowBottom);
    const float yb = std::min(e.yTop, rowBottom + 1);
    if (yb <= ya) {
        return;
    }
    const float height = e.winding * (yb - ya);
    const float xa = e.xBottom + (ya - e.yBottom) * e.dxdy;
    const float xb = e.xBottom + (yb - e.yBottom) * e.dxdy;
    const float xl = std::min(xa, xb);
    const float xr = std::max(xa, xb);
    const auto left = static_cast<float>(x0);
    const auto right = static_cast<float>(x1);
    const int base = x0 - 1;
    if (xr <= left) {
        acc_[0] += height;
        touched_.push_back({0, 0});
        return;
    }
    if (xl >= right) {
        return;
    }
    if (xl >= left - 1) {
        const int column = FloorToInt(xl);
        if (xr <= static_cast<float>(column + 1)) {
            // A steep edge stays in one column: its area there follows from its mean position.
            const float f = (xl + xr) * 0.5f - static_cast<float>(column);
            const int i = column - base;
            acc_[static_cast<std::size_t>(i)] += height * (1 - f);
            acc_[static_cast<std::size_t>(i + 1)] += height * f;
            touched_.push_back({i, i + 1});
            return;
        }
    }
    const float perX = e.perX;
    float xs = xl;
    int first = 0;
    if (xs < left) {
        acc_[0] += perX * (left - xs);
        xs = left;
    }
    int c = FloorToInt(xs);
    if (xs > left) {
        first = c - base;
    }
    const float end = std::min(xr, right);
    // What a column hands its neighbour stays in a register: reading back the value just
    // stored would stall the loop.
    float carry = 0;
    while (xs < end) {
        const float xe = std::min(end, static_cast<float>(c + 1));
        const float part = perX * (xe - xs);
        const float f = (xs + xe) * 0.5f - static_cast<float>(c);
        acc_[static_cast<std::size_t>(c - base)] += carry + part * (1 - f);
        carry = part * f;
        xs = xe;
        ++c;
    }
    acc_[static_cast<std::size_t>(c - base)] += carry;
    touched_.push_back({first, c - base});
}

// Walks the touched stretches of the row from the left, summing acc_ into coverage: the pixels
// of a stretch get their own values, those between stretches the running sum.
void CoverageRasterizer::Sweep(int y, int x0, int x1, CoverageRows& out) {
    // A row has a handful of stretches, mostly in order already.
    for (std::size_t i = 1; i < touched_.size(); ++i) {
        const Touched t = touched_[i];
        std::size_t j = i;
        for (; j > 0 && touched_[j - 1].first > t.first; --j) {
            touched_[j] = touched_[j - 1];
        }
        touched_[j] = t;
    }
    const int lastVisible = x1 - x0;  // acc_ index of column x1 - 1
    float cover = 0;
    int next = 1;  // the first index not yet written; index 1 is column x0
    std::size_t k = 0;
    while (k < touched_.size()) {
        const int first = touched_[k].first;
        int last = touched_[k].last;
        for (++k; k < touched_.size() && touched_[k].first <= last + 1; ++k) {
            last = std::max(last, touched_[k].last);
        }
        if (first > next && next <= lastVisible) {
            if (const float c = Level(cover); c > 0) {
                out.runs.push_back({y, x0 - 1 + next, x0 - 1 + std::min(first, lastVisible + 1), c, -1, 1});
            }
        }
        // The stretch's last column only hands on the rest of the height: its pixel is covered
        // like the ones after it, so it opens the next gap.
        const int from = std::max(first, 1);
        const int to = std::min(last - 1, lastVisible);
        if (from <= to) {
            out.runs.push_back({y, x0 - 1 + from, x0 + to, 0, static_cast<int>(out.cells.size()), 1});
        }
        for (int i = first; i < last; ++i) {
            cover += acc_[static_cast<std::size_t>(i)];
            acc_[static_cast<std::size_t>(i)] = 0;
            if (i >= from && i <= to) {
                out.cells.push_back(Clamped(cover));
            }
        }
        cover += acc_[static_cast<std::size_t>(last)];
        acc_[static_cast<std::size_t>(last)] = 0;
        next = std::max(last, 1);
    }
    // A shape reaching past the window's right side has dropped its right edges.
    if (const float c = Level(cover); next <= lastVisible && c > 0) {
        out.runs.push_back({y, x0 - 1 + next, x1, c, -1, 1});
    }
    touched_.clear();
}

void CoverageRasterizer::Rasterize(const PixelWindow& window, CoverageRows& out) {
    if (edges_.empty()) {
        return;
    }
    float xMin = edges_.front().xBottom;
    float xMax = xMin;
    float yMin = edges_.front().yBottom;
    float yMax = edges_.front().yTop;
    for (const Edge& e : edges_) {
        const float xTop = e.xBottom + (e.yTop - e.yBottom) * e.dxdy;
        xMin = std::min({xMin, e.xBottom, xTop});
        xMax = std::max({xMax, e.xBottom, xTop});
        yMin = std::min(yMin, e.yBottom);
        yMax = std::max(yMax, e.yTop);
    }
    // Far outside any target: nothing to draw, and no int conversion may overflow.
    constexpr float kFar = 1 << 24;
    if (xMax < -kFar || xMin > kFar || yMax < -kFar || yMin > kFar) {
        edges_.clear();
        return;
    }
    const auto toPixel = [kFar](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    const PixelWindow w = window.Intersect({toPixel(std::floor(xMin)), toPixel(std::floor(yMin)),
                                            toPixel(std::floor(xMax)) + 1, toPixel(std::ceil(yMax))});
    if (w.empty()) {
        edges_.clear();
        return;
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.yBottom < b.yBottom; });
    acc_.assign(static_cast<std::size_t>(w.x1 - w.x0 + 2), 0.0f);
    active_.clear();
    std::size_t pending = 0;
    std::size_t lastRow = out.runs.size();  // the first run of the row swept last
    int lastY = w.y0 - 2;
    for (int y = w.y0; y < w.y1; ++y) {
        const auto rowBottom = static_cast<float>(y);
        bool same = lastY == y - 1;
        for (; pending < edges_.size() && edges_[pending].yBottom < rowBottom + 1; ++pending) {
            active_.push_back(static_cast<int>(pending));
            same = false;
        }
        std::size_t kept = 0;
        for (const int i : active_) {
            const Edge& e = edges_[static_cast<std::size_t>(i)];
            if (e.yTop <= rowBottom) {
                same = false;
                continue;
            }
            active_[kept++] = i;
            // Upright edges that spanned the last row and span this one sweep it alike.
            same = same && e.dxdy == 0 && e.yBottom <= rowBottom - 1 && e.yTop >= rowBottom + 1;
        }
        active_.resize(kept);
        if (same) {
            for (std::size_t r = lastRow; r < out.runs.size(); ++r) {
                ++out.runs[r].rows;
            }
            lastY = y;
            continue;
        }
        for (const int i : active_) {
            Accumulate(edges_[static_cast<std::size_t>(i)], rowBottom, w.x0, w.x1);
        }
        lastRow = out.runs.size();
        lastY = y;
        if (!touched_.empty()) {
            Sweep(y, w.x0, w.x1, out);
        }
    }
    edges_.clear();
}

}  // namespace engine
