#include "engine/render/pixel_target.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Blend() on four pixels, in 16-bit lanes: no sum there passes 255 * 256 + 128, so each channel
// comes out exactly as two at a time in 32 bits. `s16` is the colour's channels twice over, `w01`
// the first two pixels' weights and `w23` the others', each repeated for the four channels.
inline __m128i Blend4(__m128i d, __m128i s16, __m128i w01, __m128i w23) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(k256, w01));
    const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(k256, w23));
    return _mm_packus_epi16(
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, w01), lo), half), 8),
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, w23), hi), half), 8));
}

inline __m128i Channels16(std::uint32_t s) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), _mm_setzero_si128());
}

// Four pixels from p towards the colour, each by the weight of its cell: Weight()'s product and
// sum are each rounded to float as here, then truncated.
inline void BlendFourCells(std::uint32_t* p, const float* cells, __m128i s16, __m128 scale) {
    const __m128i w = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(cells), scale), _mm_set1_ps(0.5f)));
    const __m128i w16 = _mm_packs_epi32(w, w);
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    auto* at = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(at, Blend4(_mm_loadu_si128(at), s16, _mm_unpacklo_epi32(pairs, pairs),
                                _mm_unpackhi_epi32(pairs, pairs)));
}
#endif

constexpr int kLanes = 4;

// n pixels from p towards s, each by its cell's weight.
void BlendCells(std::uint32_t* p, int n, const float* cells, std::uint32_t s, float scale) {
    int i = 0;
#if defined(__SSE2__)
    if (n >= kLanes) {
        const __m128i s16 = Channels16(s);
        const __m128 scale4 = _mm_set1_ps(scale);
        for (; i + kLanes <= n; i += kLanes) {
            BlendFourCells(p + i, cells + i, s16, scale4);
        }
    }
#endif
    for (; i < n; ++i) {
        p[i] = Blend(p[i], s, Weight(cells[i], scale));
    }
}

// The same, rounded up to whole fours of cells padded with zeros: the pixels past n are written
// as they were, so they must lie inside the row.
void BlendPadded(std::uint32_t* p, int n, const float* cells, std::uint32_t s, float scale) {
#if defined(__SSE2__)
    const __m128i s16 = Channels16(s);
    const __m128 scale4 = _mm_set1_ps(scale);
    for (int i = 0; i < n; i += kLanes) {
        BlendFourCells(p + i, cells + i, s16, scale4);
    }
#else
    BlendCells(p, n, cells, s, scale);
#endif
}

// n pixels from p towards s, all by a, 0 < a < 256.
void BlendAll(std::uint32_t* p, int n, std::uint32_t s, std::uint32_t a) {
    int i = 0;
#if defined(__SSE2__)
    if (n >= kLanes) {
        const __m128i s16 = Channels16(s);
        const __m128i w = _mm_set1_epi16(static_cast<short>(a));
        for (; i + kLanes <= n; i += kLanes) {
            auto* at = reinterpret_cast<__m128i*>(p + i);
            _mm_storeu_si128(at, Blend4(_mm_loadu_si128(at), s16, w, w));
        }
    }
#endif
    for (; i < n; ++i) {
        p[i] = Blend(p[i], s, a);
    }
}

// n pixels from p in s. Rows of a shape are short, so what is left after whole sixteens goes in
// fours, the last four overlapping those before.
inline void Fill(std::uint32_t* p, int n, std::uint32_t s) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(s));
        int i = 0;
        for (; i + 16 <= n; i += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 8), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 12), v);
        }
        for (; i + 4 <= n; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        }
        if (i < n) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), v);
        }
        return;
    }
#endif
    std::fill_n(p, n, s);
}

// n pixels from p in one colour, each covered by its cell or, without cells, all by `coverage`;
// `scale` is the colour's alpha times 256.
inline void WriteRun(std::uint32_t* p, int n, const float* cells, float coverage, std::uint32_t s,
                     float scale) {
    if (cells != nullptr) {
        BlendCells(p, n, cells, s, scale);
        return;
    }
    const std::uint32_t a = Weight(coverage, scale);
    if (a >= 256) {
        Fill(p, n, s);
    } else if (a > 0) {
        BlendAll(p, n, s, a);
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

// The steps of a blend from one colour to another, each worked out when first used, as a small
// shape uses only a few.
class BlendSteps {
  public:
    BlendSteps(const PixelTarget& target, const ShapePaint& paint) : target_(target), paint_(paint) {}

    // The step for progress t, 16.16 fixed point, clamped to the blend.
    std::size_t At(std::int32_t t) {
        const auto i = static_cast<std::size_t>(std::clamp(t, 0, 1 << 16) >> 8);
        if (!known_[i]) {
            const Color c = Color::Lerp(paint_.bottom, paint_.top, static_cast<float>(i) / 256);
            colors_[i] = PackColor(target_, c);
            scales_[i] = mathf::Clamp01(c.a) * 256;
            known_[i] = true;
        }
        return i;
    }
    [[nodiscard]] std::uint32_t Packed(std::size_t i) const { return colors_[i]; }
    [[nodiscard]] float Scale(std::size_t i) const { return scales_[i]; }

  private:
    const PixelTarget& target_;
    const ShapePaint& paint_;
    // 256 steps, finer than 8-bit channels can show between two colours. Only `known_` needs
    // clearing, which a shape drawn band by band pays once a band.
    std::array<std::uint32_t, 257> colors_;
    std::array<float, 257> scales_;
    std::array<bool, 257> known_{};
};

constexpr float kOne = 1 << 16;

// The blend's progress at the middle of pixel (x, y), 16.16 fixed point; past the ends the blend
// holds, and the clamp keeps stepping along a row in range.
std::int32_t Progress(const ShapePaint& paint, int x, int y) {
    const Vector2 first{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    const float t0 = (first.x - paint.origin.x) * paint.axis.x + (first.y - paint.origin.y) * paint.axis.y;
    return static_cast<std::int32_t>(std::clamp(t0, -2.0f, 3.0f) * kOne);
}

}  // namespace

std::uint32_t PixelTarget::Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) const {
    const std::uint32_t rgb = (0xFFu << rShift) | (0xFFu << gShift) | (0xFFu << bShift);
    return (r << rShift) | (g << gShift) | (b << bShift) | ~rgb;
}

std::optional<PixelWindow> OpaqueArea(const DrawCommand& c) {
    const Color top = c.topColor.value_or(c.color);
    if (c.kind != ShapeKind::Rect || c.rotation != 0 || c.color.a < 1 || top.a < 1 ||
        (c.fill != FillMethod::None && c.fillAmount < 1) ||
        std::any_of(c.cornerRadii.begin(), c.cornerRadii.end(), [](float r) { return r != 0; })) {
        return std::nullopt;
    }
    // Compared as the outline's corners are placed: a whole pixel edge at or past each side of
    // the box. A NaN covers nothing; far values stop where no target reaches.
    const float hw = std::abs(c.size.x) / 2;
    const float hh = std::abs(c.size.y) / 2;
    const float x0 = std::ceil(c.center.x - hw);
    const float x1 = std::floor(c.center.x + hw);
    const float y0 = std::ceil(c.center.y - hh);
    const float y1 = std::floor(c.center.y + hh);
    if (!(x0 <= x1 && y0 <= y1)) {
        return std::nullopt;
    }
    constexpr float kFar = 1 << 24;
    const auto whole = [kFar](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return PixelWindow{whole(x0), whole(y0), whole(x1), whole(y1)};
}

bool CoversOpaquely(const DrawCommand& c, const PixelWindow& area) {
    const std::optional<PixelWindow> covered = OpaqueArea(c);
    return covered && area.x0 >= covered->x0 && area.x1 <= covered->x1 && area.y0 >= covered->y0 &&
           area.y1 <= covered->y1;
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

void FillWindow(const PixelTarget& target, const PixelWindow& window, Color color) {
    const PixelWindow w = window.Intersect(target.bounds());
    if (!target.valid() || w.empty()) {
        return;
    }
    const std::uint32_t value = PackColor(target, color);
    for (int y = w.y0; y < w.y1; ++y) {
        Fill(target.Row(y) + w.x0, w.x1 - w.x0, value);
    }
}

void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, const ShapePaint& paint,
                   const PixelWindow& clip, int dx, int dy) {
    BlendCoverage(target, rows, 0, rows.runs.size(), paint, clip, clip, dx, dy);
}

void BlendCoverage(const PixelTarget& target, const CoverageRows& rows, std::size_t first, std::size_t last,
                   const ShapePaint& paint, const PixelWindow& clip, const PixelWindow& part, int dx,
                   int dy) {
    if (!target.valid()) {
        return;
    }
    const PixelWindow whole = clip.Intersect(target.bounds());
    const PixelWindow window = whole.Intersect(part);
    const CoverageRun* const end = rows.runs.data() + std::min(last, rows.runs.size());
    const std::ptrdiff_t pitch = target.pitch;
    if (!paint.blended) {
        const std::uint32_t s = PackColor(target, paint.bottom);
        const float scale = mathf::Clamp01(paint.bottom.a) * 256;
        for (const CoverageRun* run = rows.runs.data() + first; run < end; ++run) {
            const Placed p = Place(*run, rows, window, dx, dy);
            if (p.x0 >= p.x1) {
                continue;
            }
            std::uint32_t* row = target.Row(p.y0) + p.x0;
            for (int y = p.y0; y < p.y1; ++y, row -= pitch) {
                WriteRun(row, p.x1 - p.x0, p.cells, run->coverage, s, scale);
            }
        }
        return;
    }
    BlendSteps steps(target, paint);
    // Along a row the blend changes only when the shape is turned; then it steps pixel by pixel.
    const auto step = static_cast<std::int32_t>(paint.axis.x * kOne);
    for (const CoverageRun* run = rows.runs.data() + first; run < end; ++run) {
        const Placed p = Place(*run, rows, window, dx, dy);
        if (p.x0 >= p.x1) {
            continue;
        }
        // Where the run starts drawn whole: its steps count from there.
        const int start = std::max(run->x0 + dx, whole.x0);
        std::uint32_t* row = target.Row(p.y0);
        for (int y = p.y0; y < p.y1; ++y, row -= pitch) {
            std::int32_t t = Progress(paint, start, y);
            if (step == 0) {
                const std::size_t i = steps.At(t);
                WriteRun(row + p.x0, p.x1 - p.x0, p.cells, run->coverage, steps.Packed(i), steps.Scale(i));
                continue;
            }
            // As many steps as pixels skipped, wrapping as stepping one by one would.
            t = static_cast<std::int32_t>(static_cast<std::uint32_t>(t) +
                                          static_cast<std::uint32_t>(step) *
                                              static_cast<std::uint32_t>(p.x0 - start));
            for (int x = p.x0; x < p.x1; ++x, t += step) {
                const std::size_t i = steps.At(t);
                const float coverage = p.cells != nullptr ? p.cells[x - p.x0] : run->coverage;
                row[x] = Blend(row[x], steps.Packed(i), Weight(coverage, steps.Scale(i)));
            }
        }
    }
}

namespace {

int Padded(int n) {
    return (n + kLanes - 1) & ~(kLanes - 1);
}

// One row of a span, its first pixel at p (column x) and the window's columns x0..x1.
void WriteSpan(std::uint32_t* p, int x, const CoverageSpan& span, const float* cells, int x0, int x1,
               std::uint32_t s, float scale) {
    const int leftEnd = x + span.left;
    const int innerEnd = leftEnd + span.inner;
    const int end = innerEnd + span.right;
    const float* right = cells + Padded(span.left);
    if (x >= x0 && x + Padded(span.left) <= x1 && innerEnd + Padded(span.right) <= x1) {
        if (span.left > 0) {
            BlendPadded(p, span.left, cells, s, scale);
        }
        WriteRun(p + span.left, span.inner, nullptr, span.coverage, s, scale);
        if (span.right > 0) {
            BlendPadded(p + span.left + span.inner, span.right, right, s, scale);
        }
        return;
    }
    // Cut by the window: each part to its own share of it.
    const auto part = [&](int from, int to, const float* partCells) {
        const int a = std::max(from, x0);
        const int b = std::min(to, x1);
        if (a < b) {
            WriteRun(p + (a - x), b - a, partCells != nullptr ? partCells + (a - from) : nullptr,
                     span.coverage, s, scale);
        }
    };
    part(x, leftEnd, cells);
    part(leftEnd, innerEnd, nullptr);
    part(innerEnd, end, right);
}

}  // namespace

CoverageSpans CoverageSpans::From(const CoverageRows& rows) {
    CoverageSpans out;
    out.Assign(rows);
    return out;
}

void CoverageSpans::Assign(const CoverageRows& rows) {
    spans.clear();
    cells.clear();
    spans.reserve(rows.runs.size());
    const std::vector<CoverageRun>& runs = rows.runs;
    const auto width = [](const CoverageRun& run) { return run.x1 - run.x0; };
    const auto addCells = [&](const CoverageRun& run) {
        const float* from = rows.cells.data() + run.cells;
        cells.insert(cells.end(), from, from + width(run));
        cells.resize(cells.size() + static_cast<std::size_t>(Padded(width(run)) - width(run)), 0.0f);
    };
    for (std::size_t i = 0; i < runs.size();) {
        CoverageSpan span;
        span.y = runs[i].y;
        span.rows = runs[i].rows;
        span.x0 = runs[i].x0;
        span.cells = static_cast<int>(cells.size());
        // Whether the next run goes on the span where it ends, in the same rows.
        const auto follows = [&](bool withCells) {
            return i < runs.size() && runs[i].y == span.y && runs[i].rows == span.rows &&
                   runs[i].x0 == span.x0 + span.left + span.inner + span.right && width(runs[i]) > 0 &&
                   (runs[i].cells >= 0) == withCells;
        };
        if (follows(true)) {
            span.left = width(runs[i]);
            addCells(runs[i++]);
        }
        if (follows(false)) {
            span.inner = width(runs[i]);
            span.coverage = runs[i++].coverage;
        }
        if (follows(true)) {
            span.right = width(runs[i]);
            addCells(runs[i++]);
        }
        if (span.left + span.inner + span.right == 0) {
            ++i;  // a run of no pixels
            continue;
        }
        spans.push_back(span);
    }
}

bool SpansCanBlend(const ShapePaint& paint) {
    return !paint.blended || paint.axis.x == 0;
}

void BlendSpans(const PixelTarget& target, const CoverageSpans& spans, std::size_t first, std::size_t last,
                const ShapePaint& paint, const PixelWindow& clip, int dx, int dy) {
    if (!target.valid()) {
        return;
    }
    const PixelWindow window = clip.Intersect(target.bounds());
    const std::ptrdiff_t pitch = target.pitch;
    const CoverageSpan* const end = spans.spans.data() + std::min(last, spans.spans.size());
    std::uint32_t s = PackColor(target, paint.bottom);
    float scale = mathf::Clamp01(paint.bottom.a) * 256;
    std::optional<BlendSteps> steps;
    if (paint.blended) {
        steps.emplace(target, paint);
    }
    for (const CoverageSpan* span = spans.spans.data() + first; span < end; ++span) {
        const int y0 = std::max(span->y + dy, window.y0);
        const int y1 = std::min(span->y + span->rows + dy, window.y1);
        const int x = span->x0 + dx;
        if (y0 >= y1 || x >= window.x1 || x + span->left + span->inner + span->right <= window.x0) {
            continue;
        }
        const float* cells = spans.cells.data() + span->cells;
        std::uint32_t* row = target.Row(y0) + x;
        for (int y = y0; y < y1; ++y, row -= pitch) {
            if (steps) {
                // Upright: the row's step, from the middle of its first pixel as the runs take it.
                const std::size_t i = steps->At(Progress(paint, std::max(x, window.x0), y));
                s = steps->Packed(i);
                scale = steps->Scale(i);
            }
            WriteSpan(row, x, *span, cells, window.x0, window.x1, s, scale);
        }
    }
}

}  // namespace engine
