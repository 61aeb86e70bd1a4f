#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/coverage.h"
#include "engine/render/shape_mesh.h"

namespace render_test {

// How much of each pixel of a window a shape covers, from the rows the rasteriser hands out.
struct CoverageImage {
    engine::PixelWindow window;
    std::vector<float> pixels;  // row by row from the bottom
    int outside = 0;            // pixels handed out that lie outside the window
    int twice = 0;              // pixels handed out more than once

    CoverageImage(const engine::DrawCommand& command, const engine::PixelWindow& w) : window(w) {
        const int width = window.x1 - window.x0;
        pixels.assign(static_cast<std::size_t>(width * (window.y1 - window.y0)), 0.0f);
        std::vector<bool> seen(pixels.size(), false);
        engine::CoverageRasterizer rasterizer;
        engine::CoverageRows rows;
        engine::BuildShapeCoverage(command, window, 5.0f, rasterizer, rows);
        for (const auto& run : rows.runs) {
            for (int y = run.y; y < run.y + run.rows; ++y) {
                for (int x = run.x0; x < run.x1; ++x) {
                    if (x < window.x0 || x >= window.x1 || y < window.y0 || y >= window.y1) {
                        ++outside;
                        continue;
                    }
                    const auto i = static_cast<std::size_t>((y - window.y0) * width + (x - window.x0));
                    twice += seen[i] ? 1 : 0;
                    seen[i] = true;
                    pixels[i] = run.cells < 0
                                    ? run.coverage
                                    : rows.cells.at(static_cast<std::size_t>(run.cells + x - run.x0));
                }
            }
        }
    }

    // Screen pixels, from the bottom left.
    [[nodiscard]] float operator()(int x, int y) const {
        return pixels.at(
            static_cast<std::size_t>((y - window.y0) * (window.x1 - window.x0) + (x - window.x0)));
    }
    [[nodiscard]] float Sum() const {
        double sum = 0;
        for (const float p : pixels) {
            sum += p;
        }
        return static_cast<float>(sum);
    }
};

}  // namespace render_test
