#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/render/coverage.h"
#include "engine/render/coverage_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_target.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/shape_paint.h"

namespace engine {

class BandWorkers;
class TileChanges;

// The pixels a Rect, Ellipse or Ring command may write inside `clip`: all within its outline's
// reach of its centre (an ellipse's corners lie a little outside it) and a pixel more. A NaN
// may reach anywhere, as far as anyone can tell.
[[nodiscard]] PixelWindow ShapeReach(const DrawCommand& command, const PixelWindow& clip);

// Shapes drawn into a pixel target a band of rows at a time. Each shape is rasterised (or found
// kept) when it is added; drawing then takes the bands one by one and blends every shape that
// touches a band into it while the band's pixels are still in cache, instead of sweeping a whole
// frame in memory for every shape. Bands share no pixel, so several threads may draw them; each
// pixel ends up exactly as drawing the shapes one after another leaves it, whichever thread
// draws it.
class ShapeBatch {
  public:
    struct Options {
        bool antialias = true;  // else hard edges: the pixels whose centres are inside
        float maxChord = ShapeMeshOptions{}.maxChord;
        int bandRows = 64;  // a band of a 1080 px wide target then fits a core's own cache
        int threads = 1;    // drawing bands, the calling one included
    };

    explicit ShapeBatch(Options options);
    ~ShapeBatch();
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    // As many threads as this process may run on at once, up to `most`.
    [[nodiscard]] static int UsableThreads(int most);

    // Starts a batch drawing into `target`, which stays valid until Draw.
    void Begin(const PixelTarget& target);
    // Queues a Rect, Ellipse or Ring command, with only the pixels inside `clip` to be written;
    // shapes that would write nothing are dropped here.
    void Add(const DrawCommand& command, const PixelWindow& clip);
    // Whether the batch holds as much coverage as one should before it is drawn.
    [[nodiscard]] bool Full() const;
    [[nodiscard]] std::size_t size() const { return shapes_.size(); }

    // Fills every pixel with `background` when given, then draws the queued shapes in the order
    // they were added, and empties the batch. With `changes`, whose tiles are as tall as the
    // bands, only the tiles that change are drawn, the others left as they are.
    void Draw(std::optional<Color> background, const TileChanges* changes = nullptr);

    [[nodiscard]] const CoverageCache& cache() const { return cache_; }

  private:
    struct Shape {
        CoverageCache::Placed kept;  // null: local_[local]
        std::size_t local = 0;
        ShapePaint paint;
        PixelWindow window;  // the pixels it may write, inside the target
        int x0 = 0;          // the columns it may reach, window included
        int x1 = 0;
        int y0 = 0;  // the rows it covers, window included
        int y1 = 0;
        bool spans = true;       // blended from its spans, else from its runs
        bool ordered = true;     // its rows' ends rise with their starts, as rasterised rows do
        bool opaqueBox = false;  // it hides whatever is under it inside `cover`
        PixelWindow cover;
    };
    struct Local {
        CoverageRows rows;
        CoverageSpans spans;
    };

    Local& NextLocal();
    void DrawBand(std::size_t band, const PixelWindow& window, std::optional<Color> background) const;
    void DrawBandChanges(std::size_t band, const TileChanges* changes, std::optional<Color> background) const;
    void DrawShape(const Shape& shape, const PixelWindow& band) const;

    Options options_;
    PixelTarget target_;
    CoverageCache cache_;
    CoverageRasterizer rasterizer_;
    std::vector<Shape> shapes_;
    // Rows rasterised for this batch alone, kept with their room from batch to batch.
    std::vector<Local> local_;
    std::size_t localUsed_ = 0;
    std::size_t bytes_ = 0;
    std::vector<PixelSpan> spans_;
    std::vector<std::vector<std::uint32_t>> bands_;  // the shapes touching each band, in order
    std::unique_ptr<BandWorkers> workers_;           // null when the calling thread draws alone
};

}  // namespace engine
