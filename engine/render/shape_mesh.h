#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static Rgba8 From(Color c);
    bool operator==(const Rgba8&) const = default;
};

struct MeshVertex {
    Vector2 position;  // screen px, origin bottom left, y up
    Rgba8 color;
};

// Indexed triangles; a back end hands them to the GPU or the software rasteriser as they are.
struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

struct ShapeMeshOptions {
    // Width of the soft edge, centred on each outline, over which it fades to transparent, in px;
    // 0 for hard edges.
    float feather = 1.0f;
    // Curves are split into chords no longer than this, in px.
    float maxChord = 5.0f;
};

// A block of whole pixels: columns x0..x1 and rows y0..y1 (ends excluded), screen px, y up.
struct PixelSpan {
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    bool operator==(const PixelSpan&) const = default;
};

// Appends the triangles of a Rect, Ellipse or Ring command (nothing for Text), with its fill
// amount, rotation and corner radii applied. Triangles are cut in horizontal bands, because a
// software rasteriser walks each triangle's bounding box.
void BuildShapeMesh(const DrawCommand& command, const ShapeMeshOptions& options, ShapeMesh& out);

// The same shape with hard edges as rows of the pixels whose centres it covers, rows of equal
// extent merged; for a software target, where filling rows is far cheaper than triangles. No
// pixel is covered twice.
void BuildShapeSpans(const DrawCommand& command, float maxChord, std::vector<PixelSpan>& out);

// The same shape antialiased: appends how much of each pixel inside `window` it covers. A shape
// from x = 10 to x = 20 covers pixels 10..19 fully; an edge at x = 20.5 covers pixel 20 half.
void BuildShapeCoverage(const DrawCommand& command, const PixelWindow& window, float maxChord,
                        CoverageRasterizer& rasterizer, CoverageRows& out);

}  // namespace engine
