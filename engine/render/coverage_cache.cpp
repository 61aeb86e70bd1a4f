/*
 * Turns a draw command into coverage that is reused wherever the same shape lands at the same
 * sub-pixel offset. Find splits the centre into whole pixels and a fraction, copies the fields
 * that matter into a reduced command and looks up its bits; on a miss it rasterises that command
 * near the origin and stores the result. Calls share scratch_, rasterizer_ and the entry order, so
 * they must not overlap.
 */
#include "engine/render/coverage_cache.h"

#include <bit>
#include <cmath>

#include "engine/render/shape_mesh.h"

namespace engine {

namespace {

// Shapes reaching further than this from their centre are drawn without being kept.
constexpr float kMaxReach = 1024;

}  // namespace

std::size_t CoverageCache::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint32_t v : key.bits) {
        h = (h ^ v) * 1099511628211ull;
    }
    // Multiplying carries bits only upwards, so the high half is folded down to let the low bits
    // depend on it too.
    return static_cast<std::size_t>(h ^ (h >> 32));
}

CoverageCache::Placed CoverageCache::Find(const DrawCommand& command, float maxChord) {
    const float reach = std::hypot(command.size.x, command.size.y) / 2 + 2;
    // Written as a negation so that a NaN size, for which each comparison is false, is turned away
    // as well.
    if (!(reach <= kMaxReach) || !std::isfinite(command.center.x) || !std::isfinite(command.center.y) ||
        std::abs(command.center.x) > 1e6f || std::abs(command.center.y) > 1e6f) {
        return {};
    }
    // Kept at the same fraction of a pixel about the origin.
    const float fx = std::floor(command.center.x);
    const float fy = std::floor(command.center.y);
    // Fields that don't affect this kind of shape stay at their defaults, so commands that differ
    // only in them, or in colour, share one entry.
    DrawCommand shape;
    shape.kind = command.kind;
    shape.center = {command.center.x - fx, command.center.y - fy};
    shape.size = command.size;
    shape.rotation = command.rotation;
    if (command.kind == ShapeKind::Rect) {
        shape.cornerRadii = command.cornerRadii;
    }
    if (command.kind == ShapeKind::Ring) {
        shape.thickness = command.thickness;
    }
    if (command.fill != FillMethod::None && command.fillAmount < 1) {
        shape.fill = command.fill;
        shape.fillAmount = command.fillAmount;
        shape.fillOrigin = command.fillOrigin;
        shape.fillClockwise = command.fillClockwise;
    }
    Key key;
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    key.bits = {static_cast<std::uint32_t>(shape.kind) | static_cast<std::uint32_t>(shape.fill) << 8 |
                    static_cast<std::uint32_t>(shape.fillOrigin & 0xFF) << 16 |
                    (shape.fillClockwise ? 1u : 0u) << 24,
                bits(shape.center.x),
                bits(shape.center.y),
                bits(shape.size.x),
                bits(shape.size.y),
                bits(shape.rotation),
                bits(shape.cornerRadii[0]),
                bits(shape.cornerRadii[1]),
                bits(shape.cornerRadii[2]),
                bits(shape.cornerRadii[3]),
                bits(shape.thickness),
                bits(shape.fill == FillMethod::None ? 1.0f : shape.fillAmount),
                bits(maxChord)};
    const Placed placed{nullptr, nullptr, static_cast<int>(fx), static_cast<int>(fy)};
    const auto place = [&placed](const std::shared_ptr<const Kept>& kept) {
        // Each pointer shares ownership of the whole Kept, which therefore outlives its eviction
        // while either is held.
        return Placed{{kept, &kept->rows}, {kept, &kept->spans}, placed.dx, placed.dy};
    };
    if (const std::shared_ptr<const Kept>* hit = entries_.Find(key)) {
        return place(*hit);
    }
    scratch_.Clear();
    // The centre is now within 0..1, hence the extra pixel at the upper end: a 6 by 8 box has
    // reach 5 + 2 = 7 and gets the window -7..8.
    const int r = static_cast<int>(std::ceil(reach));
    BuildShapeCoverage(shape, {-r, -r, r + 1, r + 1}, maxChord, rasterizer_, scratch_);
    // Copied to their size: the scratch rows grew in steps.
    auto kept =
        std::make_shared<const Kept>(Kept{{scratch_.runs, scratch_.cells}, CoverageSpans::From(scratch_)});
    const std::size_t bytes = sizeof(Kept) + kept->rows.runs.size() * sizeof(CoverageRun) +
                              kept->rows.cells.size() * sizeof(float) +
                              kept->spans.spans.size() * sizeof(CoverageSpan) +
                              kept->spans.cells.size() * sizeof(float);
    return place(entries_.Insert(key, std::move(kept), bytes));
}

}  // namespace engine
