#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"

namespace render_test {

// A frame of every kind of shape the renderer draws, the same for a seed on every machine:
// rounded, turned and cut boxes, discs and rings, with blends up their boxes, see-through and
// opaque, clipped, huge, off the screen and over it, drawn over each other.
inline engine::DrawList MixedShapes(int width, int height, std::uint32_t seed, int count) {
    std::uint32_t state = seed * 2654435761u + 1;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    // A value in [lo, hi) in steps of 1/4096, so that no library's float maths comes into it.
    const auto range = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(next() % 4096) / 4096.0f;
    };
    const auto chance = [&](std::uint32_t n) { return next() % n == 0; };
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    engine::DrawList list;
    engine::DrawCommand backdrop;
    backdrop.center = {w / 2, h / 2};
    backdrop.size = {w * 1.1f, h * 1.1f};
    backdrop.color = {0.1f, 0.12f, 0.2f, 1};
    backdrop.topColor = engine::Color{0.3f, 0.1f, 0.25f, 1};
    list.Add(backdrop);
    for (int i = 0; i < count; ++i) {
        engine::DrawCommand c;
        const std::uint32_t kind = next() % 10;
        c.kind = kind < 6   ? engine::ShapeKind::Rect
                 : kind < 8 ? engine::ShapeKind::Ellipse
                            : engine::ShapeKind::Ring;
        c.center = {range(-0.1f * w, 1.1f * w), range(-0.1f * h, 1.1f * h)};
        const float most = chance(25) ? 2.5f * h : chance(5) ? 0.4f * w : 0.15f * w;
        c.size = {range(0.5f, most), range(0.5f, most)};
        if (chance(3)) {
            c.rotation = chance(4) ? 90.0f : range(-180, 180);
        }
        for (float& r : c.cornerRadii) {
            r = chance(3) ? 0.0f : range(0, 0.3f * c.size.y);
        }
        c.thickness = range(0.5f, 0.2f * c.size.x + 1);
        c.color = {range(0, 1), range(0, 1), range(0, 1), chance(2) ? 1.0f : range(0, 1)};
        if (chance(3)) {
            c.topColor = engine::Color{range(0, 1), range(0, 1), range(0, 1), chance(2) ? 1.0f : range(0, 1)};
        }
        if (chance(6)) {
            c.fill = static_cast<engine::FillMethod>(1 + next() % 3);
            c.fillAmount = range(-0.1f, 1.1f);
            c.fillOrigin = static_cast<int>(next() % 4);
            c.fillClockwise = chance(2);
        }
        if (chance(7)) {
            c.clip = engine::Rect{range(-0.1f * w, w), range(-0.1f * h, h), range(0, 0.7f * w),
                                  range(0, 0.5f * h)};
        }
        list.Add(c);
    }
    return list;
}

}  // namespace render_test
