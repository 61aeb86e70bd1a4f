#pragma once

#include <cstdint>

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

// Whether drawing the command leaves every pixel of `area` in the command's own opaque paint,
// whatever was there before: an upright sharp box, opaque at both ends of its blend, reaching
// past the area on all sides. What was drawn under it there need not be drawn at all.
[[nodiscard]] bool CoversOpaquely(const DrawCommand& c, const PixelWindow& area);

// Blends the paint over the covered pixels, each by its coverage times the paint's alpha, with
// the rows moved by (dx, dy) px and only the pixels inside `clip` written.
void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, const ShapePaint& paint,
                   const PixelWindow& clip, int dx = 0, int dy = 0);

}  // namespace engine
