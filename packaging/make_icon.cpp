// Draws the game's icon, a board tile whose two lower parts have merged, as SVG and as PNG at
// the sizes asked for:
//   make_icon --svg OUT.svg --png SIZE OUT.png [--png SIZE OUT.png ...]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace {

constexpr float kUnits = 256;  // the drawing's own square, as in the SVG's view box

// Channels run from 0 to 1; WritePng turns them back into bytes at the very end.
struct Rgb {
    float r, g, b;
};

// Takes 0xRRGGBB: 0xFF6B70 splits into 255, 107 and 112, giving about 1, 0.42 and 0.44.
constexpr Rgb Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255};
}

// A rounded box, filled with `bottom` blending into `top` upwards.
struct Box {
    // The radius must not exceed half the shorter side, because Distance subtracts it from both
    // half sizes.
    float x0, y0, x1, y1, radius;  // y down, as in SVG
    std::uint32_t top, bottom;
};

// The order is the painting order: a later box covers an earlier one, in the SVG and in the PNG
// alike. The small parts are 64 wide with a gap of 8, so the merged one spans 64 + 8 + 64 = 136,
// from 60 to 196.
constexpr std::array<Box, 5> kIcon{{
    {16, 16, 240, 240, 52, 0x3D4270, 0x23253A},   // the backdrop
    {44, 44, 212, 212, 32, 0xF7F3EA, 0xE9E2D3},   // the board's tile
    {60, 60, 124, 124, 22, 0xFF6B70, 0xE8484F},   // red part
    {132, 60, 196, 124, 22, 0xFFD45C, 0xF2B829},  // yellow part
    {60, 132, 196, 196, 22, 0x5AA0FF, 0x2F78DE},  // the blue parts, merged
}};

// Signed distance from (x, y) to the box's edge; negative inside.
float Distance(const Box& box, float x, float y) {
    const float halfW = (box.x1 - box.x0) / 2;
    const float halfH = (box.y1 - box.y0) / 2;
    // Taking absolute values folds the four corners into one. qx and qy are measured from the
    // centre of that corner's arc: for the red part the half width is 32 and the radius 22, so the
    // arc's centre lies 10 from the middle.
    const float qx = std::abs(x - (box.x0 + halfW)) - (halfW - box.radius);
    const float qy = std::abs(y - (box.y0 + halfH)) - (halfH - box.radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The second term matters only where both q values are negative. At the red part's corner (60,
    // 60) both are 22, so the result is 31.1 - 22 = 9.1, outside the rounding; at its middle both
    // are -10, which gives 0 - 10 - 22 = -32.
    return outside + std::min(std::max(qx, qy), 0.0f) - box.radius;
}

Rgb ColourAt(const Box& box, float y) {
    // t is 0 at the top edge and 1 at the bottom, the same direction as the SVG gradient. On the
    // backdrop, y = 128 gives (128 - 16) / 224 = 0.5.
    const float t = std::clamp((y - box.y0) / (box.y1 - box.y0), 0.0f, 1.0f);
    const Rgb top = Hex(box.top);
    const Rgb bottom = Hex(box.bottom);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
}

std::string Svg() {
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n"
        "  <defs>\n",
        kUnits);
    // The index makes the gradient's id, and the rectangles below refer to it by the same index,
    // so both loops must walk kIcon in the same order.
    for (std::size_t i = 0; i < kIcon.size(); ++i) {
        svg += fmt::format(
            "    <linearGradient id=\"g{}\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
            "<stop offset=\"0\" stop-color=\"#{:06X}\"/><stop offset=\"1\" stop-color=\"#{:06X}\"/>"
            "</linearGradient>\n",
            i, kIcon[i].top, kIcon[i].bottom);
    }
    svg += "  </defs>\n";
    for (std::size_t i = 0; i < kIcon.size(); ++i) {
        const Box& b = kIcon[i];
        svg += fmt::format(
            "  <rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"url(#g{})\"/>\n", b.x0,
            b.y0, b.x1 - b.x0, b.y1 - b.y0, b.radius, i);
    }
    return svg + "</svg>\n";
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Each pixel is the average of 4 x 4 samples, so the edges are smooth.
bool WritePng(int size, const std::string& file) {
    // RGBA32 names a byte order, not a packed integer, so bytes 0 to 3 are red, green, blue and
    // alpha on any machine.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return false;
    }
    constexpr int kSamples = 4;
    const float unitsPerPixel = kUnits / static_cast<float>(size);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their quarter of the pixel, at 0.125, 0.375,
                    // 0.625 and 0.875. At size 16 a pixel is 16 units wide, so the first sample
                    // lies at 2 units.
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) * unitsPerPixel;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) * unitsPerPixel;
                    float sr = 0, sg = 0, sb = 0, sa = 0;
                    // There is no early exit: the last box that holds the sample decides its
                    // colour. A sample outside every box adds nothing, not even alpha.
                    for (const Box& box : kIcon) {
                        if (Distance(box, x, y) <= 0) {
                            const Rgb c = ColourAt(box, y);
                            sr = c.r;
                            sg = c.g;
                            sb = c.b;
                            sa = 1;
                        }
                    }
                    r += sr;
                    g += sg;
                    b += sb;
                    a += sa;
                }
            }
            constexpr float kCount = kSamples * kSamples;
            // Rows are stepped by the surface's pitch, which may be larger than size * 4.
            std::uint8_t* pixel = pixels + py * surface->pitch + px * 4;
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
            // PNG stores colour that is not multiplied by alpha, so the sum is divided by the
            // covered samples only. With 4 of 16 samples covered by pure red, red stays 255 and
            // alpha becomes 64. The test for zero avoids 0 / 0 in empty pixels.
            pixel[0] = a > 0 ? byte(r / a) : 0;
            pixel[1] = a > 0 ? byte(g / a) : 0;
            pixel[2] = a > 0 ? byte(b / a) : 0;
            pixel[3] = byte(a / kCount);
        }
    }
    return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    bool wrote = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The bounds are checked before `i` moves on, so an option lacking its operands falls
        // through to the usage text.
        if (args[i] == "--svg" && i + 1 < args.size()) {
            std::ofstream out{std::string(args[++i])};
            out << Svg();
            if (!out) {
                std::cerr << "Cannot write " << args[i] << "\n";
                return 1;
            }
            wrote = true;
        } else if (args[i] == "--png" && i + 2 < args.size()) {
            const int size = std::stoi(std::string(args[++i]));
            const std::string file(args[++i]);
            if (size < 16 || size > 1024 || !WritePng(size, file)) {
                std::cerr << "Cannot write " << file << " at " << size << " px: " << SDL_GetError() << "\n";
                return 1;
            }
            wrote = true;
        } else {
            // Clearing the flag makes a bad argument end with the usage text and code 2, even when
            // earlier options have already written their files.
            wrote = false;
            break;
        }
    }
    if (!wrote) {
        std::cerr << "Usage: make_icon --svg OUT.svg --png SIZE OUT.png [--png SIZE OUT.png ...]\n";
        return 2;
    }
    return 0;
}
