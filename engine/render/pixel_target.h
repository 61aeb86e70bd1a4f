#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/shape_paint.h"

namespace engine {

// 32-bit pixels in memory with one byte per channel, rows from the top: what the software
// renderer draws into, written here directly.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels from one row to the next
    // Bit offsets of the channels; the fourth byte, alpha or unused, is set opaque.
    int rShift = 16;
    int gShift = 8;
    int bShift = 0;

    [[nodiscard]] bool valid() const { return pixels != nullptr && width > 0 && height > 0; }
    [[nodiscard]] PixelWindow bounds() const { return {0, 0, width, height}; }
    // Row `y` counted from the bottom, as screen px are.
    [[nodiscard]] std::uint32_t* Row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(height - 1 - y) * pitch;
    }
    // An opaque pixel of the colour, channels 0..255.
    [[nodiscard]] std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) const;
};

// Every pixel opaque in `color`.
void FillTarget(const PixelTarget& target, Color color);
// Every pixel of `window` inside the target opaque in `color`.
void FillWindow(const PixelTarget& target, const PixelWindow& window, Color color);

// Whether drawing the command leaves every pixel of `area` in the command's own opaque paint,
// whatever was there before: an upright sharp box, opaque at both ends of its blend, reaching
// past the area on all sides. What was drawn under it there need not be drawn at all.
[[nodiscard]] bool CoversOpaquely(const DrawCommand& c, const PixelWindow& area);
// The largest area the command covers so, if it is such a box.
[[nodiscard]] std::optional<PixelWindow> OpaqueArea(const DrawCommand& c);

// Blends the paint over the covered pixels, each by its coverage times the paint's alpha, with
// the rows moved by (dx, dy) px and only the pixels inside `clip` written.
void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, const ShapePaint& paint,
                   const PixelWindow& clip, int dx = 0, int dy = 0);
// The same for the runs first..last (end excluded) alone, and only the pixels inside `part` of
// `clip`: each as drawing in all of `clip` leaves it, though a blend that turns with its shape
// steps along each run from where `clip` lets it start.
void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, std::size_t first, std::size_t last,
                   const ShapePaint& paint, const PixelWindow& clip, const PixelWindow& part, int dx, int dy);

// Coverage rows laid out to be blended fast: a row of a shape is mostly its left edge's pixels
// each covered by its own share, a stretch all covered alike, and its right edge's pixels, and
// here those three are one span. Each stretch of cells is padded with zeros to whole fours, to be
// blended four pixels at a time: a zero leaves its pixel as it was.
struct CoverageSpan {
    int y = 0;
    int rows = 1;
    int x0 = 0;
    int left = 0;   // pixels from x0 covered by their cells
    int inner = 0;  // then pixels covered by `coverage`
    int right = 0;  // then pixels covered by their cells
    int cells = 0;  // the left cells; the right ones follow those, padded
    float coverage = 0;
};

struct CoverageSpans {
    std::vector<CoverageSpan> spans;  // as the runs: from the bottom row up
    std::vector<float> cells;

    // The same coverage as the runs, which come from the bottom row up, each row from the left.
    static CoverageSpans From(const CoverageRows& rows);
    // The same into these spans, keeping their room.
    void Assign(const CoverageRows& rows);
};

// BlendCoverage() for the spans first..last (end excluded) of rows laid out so, with the same
// result pixel for pixel. A blend that turns with its shape steps along each row from where the
// row's run starts, which spans do not keep: such paint needs the rows themselves.
[[nodiscard]] bool SpansCanBlend(const ShapePaint& paint);
void BlendSpans(const PixelTarget& target, const CoverageSpans& spans, std::size_t first, std::size_t last,
                const ShapePaint& paint, const PixelWindow& clip, int dx, int dy);

}  // namespace engine
