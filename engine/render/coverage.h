#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

// Pixels that may be written: columns x0..x1 and rows y0..y1, ends excluded; screen px, y up.
struct PixelWindow {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] PixelWindow Intersect(const PixelWindow& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool operator==(const PixelWindow&) const = default;
};

// Pixels x0..x1 (end excluded) of rows y..y + rows (end excluded), screen px with y up: all
// covered by `coverage`, or, where `cells` is not negative, pixel x of each row by
// cells[cells + x - x0]. Coverage runs 0..1.
struct CoverageRun {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    float coverage = 0;
    int cells = -1;
    int rows = 1;
};

struct CoverageRows {
    std::vector<CoverageRun> runs;  // from the bottom row up, each row from left to right
    std::vector<float> cells;

    void Clear() {
        runs.clear();
        cells.clear();
    }
};

// The exact share of every pixel inside closed polygons, from the signed area their edges sweep
// through each pixel. Loops add up: counter-clockwise ones cover, a clockwise one inside takes
// its area away again, and pieces that share an edge meet without a seam, because the shared
// edge, walked once each way, cancels.
class CoverageRasterizer {
  public:
    void AddEdge(Vector2 from, Vector2 to);
    // A closed loop through `points`, the last joined back to the first.
    void AddLoop(const std::vector<Vector2>& points);
    [[nodiscard]] bool empty() const { return edges_.empty(); }

    // Appends the covered pixels inside `window`, then forgets the edges.
    void Rasterize(const PixelWindow& window, CoverageRows& out);

  private:
    struct Edge {
        float xBottom;
        float yBottom;
        float yTop;
        float dxdy;
        float winding;  // +1 where the edge enters the shape walking a row to the right, else -1
        float perX;     // the winding's height per px across, for edges that cross columns
    };
    struct Touched {
        int first;
        int last;  // acc_ indices, both included
    };

    void Accumulate(const Edge& e, float rowBottom, int x0, int x1);
    void Sweep(int y, int x0, int x1, CoverageRows& out);

    std::vector<Edge> edges_;
    std::vector<int> order_;  // edges_ by bottom
    std::vector<int> active_;
    std::vector<float> acc_;  // one row: acc_[i] is the change of coverage at column x0 - 1 + i
    std::vector<Touched> touched_;
};

}  // namespace engine
