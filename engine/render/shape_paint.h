#pragma once

#include <cmath>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// The colour of a shape at a point of the screen: its one colour, or, with a top colour, a
// blend from the bottom edge of its box to the top edge that turns with the shape.
struct ShapePaint {
    Color bottom;
    Color top;
    bool blended = false;
    Vector2 origin;  // where the blend starts: the middle of the box's bottom edge, screen px
    Vector2 axis;    // the blend's progress per px, from the bottom edge up

    static ShapePaint Of(const DrawCommand& c) {
        ShapePaint p;
        p.bottom = c.color;
        p.top = c.topColor.value_or(c.color);
        p.blended = c.topColor.has_value() && *c.topColor != c.color;
        const float angle = c.rotation * mathf::Deg2Rad;
        const Vector2 up{-std::sin(angle), std::cos(angle)};
        const float height = std::abs(c.size.y);
        p.origin = c.center - up * (height / 2);
        p.axis = height > 0 ? up / height : Vector2{};
        return p;
    }

    // How far up the blend a point is, 0..1.
    [[nodiscard]] float Progress(Vector2 p) const {
        return mathf::Clamp01((p.x - origin.x) * axis.x + (p.y - origin.y) * axis.y);
    }
    [[nodiscard]] Color At(Vector2 p) const {
        return blended ? Color::Lerp(bottom, top, Progress(p)) : bottom;
    }
};

}  // namespace engine
