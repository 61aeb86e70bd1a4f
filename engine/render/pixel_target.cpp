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

std::uint32_t Channel(float v) {
    return static_cast<std::uint32_t>(std::lround(mathf::Clamp01(v) * 255.0f));
}

std::uint32_t PackColor(const PixelTarget& t, Color c) {
    return t.Pack(Channel(c.r), Channel(c.g), Channel(c.b));
}

// One run in one colour; `scale` is the colour's alpha times 256.
void WriteRun(std::uint32_t* row, const CoverageRun& run, const float* cells, std::uint32_t s, float scale) {
    std::uint32_t* p = row + run.x0;
    const int n = run.x1 - run.x0;
    if (cells == nullptr) {
        const std::uint32_t a = Weight(run.coverage, scale);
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

}  // namespace

std::uint32_t PixelTarget::Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) const {
    const std::uint32_t rgb = (0xFFu << rShift) | (0xFFu << gShift) | (0xFFu << bShift);
    return (r << rShift) | (g << gShift) | (b << bShift) | ~rgb;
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

void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, const ShapePaint& paint) {
    if (!target.valid()) {
        return;
    }
    const auto cellsOf = [&rows](const CoverageRun& run) {
        return run.cells < 0 ? nullptr : rows.cells.data() + run.cells;
    };
    if (!paint.blended) {
        const std::uint32_t s = PackColor(target, paint.bottom);
        const float scale = mathf::Clamp01(paint.bottom.a) * 256;
        for (const CoverageRun& run : rows.runs) {
            for (int r = 0; r < run.rows; ++r) {
                WriteRun(target.Row(run.y + r), run, cellsOf(run), s, scale);
            }
        }
        return;
    }
    // The blend in 256 steps, finer than 8-bit channels can show between two colours.
    std::array<std::uint32_t, 257> colors{};
    std::array<float, 257> scales{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Color c = Color::Lerp(paint.bottom, paint.top, static_cast<float>(i) / 256);
        colors[i] = PackColor(target, c);
        scales[i] = mathf::Clamp01(c.a) * 256;
    }
    constexpr float kOne = 1 << 16;
    // Along a row the blend changes only when the shape is turned; then it steps pixel by pixel,
    // its progress in 16.16 fixed point.
    const auto step = static_cast<std::int32_t>(paint.axis.x * kOne);
    for (const CoverageRun& run : rows.runs) {
        for (int r = 0; r < run.rows; ++r) {
            const int y = run.y + r;
            std::uint32_t* row = target.Row(y);
            const Vector2 first{static_cast<float>(run.x0) + 0.5f, static_cast<float>(y) + 0.5f};
            const float t0 =
                (first.x - paint.origin.x) * paint.axis.x + (first.y - paint.origin.y) * paint.axis.y;
            // Past the ends the blend holds; the clamp keeps the stepping in range.
            auto t = static_cast<std::int32_t>(std::clamp(t0, -2.0f, 3.0f) * kOne);
            if (step == 0) {
                const auto i = static_cast<std::size_t>(std::clamp(t, 0, 1 << 16) >> 8);
                WriteRun(row, run, cellsOf(run), colors[i], scales[i]);
                continue;
            }
            const float* cells = cellsOf(run);
            for (int x = run.x0; x < run.x1; ++x, t += step) {
                const auto i = static_cast<std::size_t>(std::clamp(t, 0, 1 << 16) >> 8);
                const float coverage = cells != nullptr ? cells[x - run.x0] : run.coverage;
                row[x] = Blend(row[x], colors[i], Weight(coverage, scales[i]));
            }
        }
    }
}

}  // namespace engine
