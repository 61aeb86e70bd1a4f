#include "engine/render/pixel_target.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// d towards s by a/256, two channels at a time; a = 256 gives s, a = 0 gives d.
inline std::uint32_t Blend(std::uint32_t d, std::uint32_t s, std::uint32_t a) {
    const std::uint32_t k = 256 - a;
    const std::uint32_t rb =
        (((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * k + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag =
        (((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t Weight(float coverage, float scale) {
    return static_cast<std::uint32_t>(coverage * scale + 0.5f);
}

// lround() of a value in 0..255 without the library call: in double, x + 0.5 is exact, so its
// whole part rounds halves up as lround() does.
std::uint32_t Channel(float v) {
    const float x = mathf::Clamp01(v) * 255.0f;
    return x >= 0 ? static_cast<std::uint32_t>(static_cast<double>(x) + 0.5) : 0;
}

std::uint32_t PackColor(const PixelTarget& t, Color c) {
    return t.Pack(Channel(c.r), Channel(c.g), Channel(c.b));
}

// n pixels from p in one colour, each covered by its cell or, without cells, all by `coverage`;
// `scale` is the colour's alpha times 256.
void WriteRun(std::uint32_t* p, int n, const float* cells, float coverage, std::uint32_t s, float scale) {
    if (cells == nullptr) {
        const std::uint32_t a = Weight(coverage, scale);
        if (a >= 256) {
            std::fill_n(p, n, s);
        } else if (a > 0) {
            for (int i = 0; i < n; ++i) {
                p[i] = Blend(p[i], s, a);
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        p[i] = Blend(p[i], s, Weight(cells[i], scale));
    }
}

// A run moved into place and cut to the window: rows y0..y1, pixels x0..x1.
struct Placed {
    int x0;
    int x1;
    int y0;
    int y1;
    const float* cells;  // those of pixel x0 on, or null
};

Placed Place(const CoverageRun& run, const CoverageRows& rows, const PixelWindow& clip, int dx, int dy) {
    Placed p{std::max(run.x0 + dx, clip.x0), std::min(run.x1 + dx, clip.x1), std::max(run.y + dy, clip.y0),
             std::min(run.y + run.rows + dy, clip.y1), nullptr};
    if (run.cells >= 0 && p.x0 < p.x1) {
        p.cells = rows.cells.data() + run.cells + (p.x0 - run.x0 - dx);
    }
    return p;
}

}  // namespace

std::uint32_t PixelTarget::Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) const {
    const std::uint32_t rgb = (0xFFu << rShift) | (0xFFu << gShift) | (0xFFu << bShift);
    return (r << rShift) | (g << gShift) | (b << bShift) | ~rgb;
}

bool CoversOpaquely(const DrawCommand& c, const PixelWindow& area) {
    const Color top = c.topColor.value_or(c.color);
    if (c.kind != ShapeKind::Rect || c.rotation != 0 || c.color.a < 1 || top.a < 1 ||
        (c.fill != FillMethod::None && c.fillAmount < 1) ||
        std::any_of(c.cornerRadii.begin(), c.cornerRadii.end(), [](float r) { return r != 0; })) {
        return false;
    }
    // Compared as the outline's corners are placed; a NaN fails every test.
    const float hw = std::abs(c.size.x) / 2;
    const float hh = std::abs(c.size.y) / 2;
    return c.center.x - hw <= static_cast<float>(area.x0) && c.center.x + hw >= static_cast<float>(area.x1) &&
           c.center.y - hh <= static_cast<float>(area.y0) && c.center.y + hh >= static_cast<float>(area.y1);
}

void FillTarget(const PixelTarget& target, Color color) {
    if (!target.valid()) {
        return;
    }
    const std::uint32_t value = PackColor(target, color);
    if (target.pitch == target.width) {
        std::fill_n(target.pixels, static_cast<std::ptrdiff_t>(target.width) * target.height, value);
        return;
    }
    for (int y = 0; y < target.height; ++y) {
        std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, target.width, value);
    }
}

void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, const ShapePaint& paint,
                   const PixelWindow& clip, int dx, int dy) {
    if (!target.valid()) {
        return;
    }
    const PixelWindow window = clip.Intersect(target.bounds());
    if (!paint.blended) {
        const std::uint32_t s = PackColor(target, paint.bottom);
        const float scale = mathf::Clamp01(paint.bottom.a) * 256;
        for (const CoverageRun& run : rows.runs) {
            const Placed p = Place(run, rows, window, dx, dy);
            for (int y = p.y0; y < p.y1 && p.x0 < p.x1; ++y) {
                WriteRun(target.Row(y) + p.x0, p.x1 - p.x0, p.cells, run.coverage, s, scale);
            }
        }
        return;
    }
    // The blend in 256 steps, finer than 8-bit channels can show between two colours; a step is
    // worked out when first used, as a small shape uses only a few.
    std::array<std::uint32_t, 257> colors{};
    std::array<float, 257> scales{};
    std::array<bool, 257> known{};
    const auto stepAt = [&](std::size_t i) {
        if (!known[i]) {
            const Color c = Color::Lerp(paint.bottom, paint.top, static_cast<float>(i) / 256);
            colors[i] = PackColor(target, c);
            scales[i] = mathf::Clamp01(c.a) * 256;
            known[i] = true;
        }
    };
    constexpr float kOne = 1 << 16;
    // Along a row the blend changes only when the shape is turned; then it steps pixel by pixel,
    // its progress in 16.16 fixed point.
    const auto step = static_cast<std::int32_t>(paint.axis.x * kOne);
    for (const CoverageRun& run : rows.runs) {
        const Placed p = Place(run, rows, window, dx, dy);
        for (int y = p.y0; y < p.y1 && p.x0 < p.x1; ++y) {
            std::uint32_t* row = target.Row(y);
            const Vector2 first{static_cast<float>(p.x0) + 0.5f, static_cast<float>(y) + 0.5f};
            const float t0 =
                (first.x - paint.origin.x) * paint.axis.x + (first.y - paint.origin.y) * paint.axis.y;
            // Past the ends the blend holds; the clamp keeps the stepping in range.
            auto t = static_cast<std::int32_t>(std::clamp(t0, -2.0f, 3.0f) * kOne);
            if (step == 0) {
                const auto i = static_cast<std::size_t>(std::clamp(t, 0, 1 << 16) >> 8);
                stepAt(i);
                WriteRun(row + p.x0, p.x1 - p.x0, p.cells, run.coverage, colors[i], scales[i]);
                continue;
            }
            for (int x = p.x0; x < p.x1; ++x, t += step) {
                const auto i = static_cast<std::size_t>(std::clamp(t, 0, 1 << 16) >> 8);
                stepAt(i);
                const float coverage = p.cells != nullptr ? p.cells[x - p.x0] : run.coverage;
                row[x] = Blend(row[x], colors[i], Weight(coverage, scales[i]));
            }
        }
    }
}

}  // namespace engine
