/*
 * Turns shapes given in world units into draw commands in pixels. Each shape projects one anchor
 * point as a dot one world unit across: the dot's diameter is then the pixels per unit for all the
 * shape's sizes, and its centre and depth place the command. A shape whose anchor cannot be
 * projected is dropped without a command. The camera and the draw list are held by reference, so
 * both must outlive the painter.
 */
#include "game/board/board_painter.h"

#include <cmath>

#include "engine/render/world_projection.h"

namespace game {

using engine::Color;
using engine::DrawCommand;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

Color Lighter(Color c, float t) {
    const Color mixed = Color::Lerp(c, Color::White(), t);
    // The blend also moves alpha towards that of white, so the colour's own alpha is put back.
    return {mixed.r, mixed.g, mixed.b, c.a};
}

Color Darker(Color c, float t) {
    const Color mixed = Color::Lerp(c, Color::Black(), t);
    return {mixed.r, mixed.g, mixed.b, c.a};
}

Vector3 Turned(Vector3 v, float degrees) {
    // An unturned point comes back exactly as given, with no rounding from the sine and cosine.
    if (degrees == 0) {
        return v;
    }
    const float a = degrees * engine::mathf::Deg2Rad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

float BoardPainter::Scale(Vector3 at) const {
    // A dot one unit across has a diameter equal to the scale; the result is 0 where the point
    // cannot be projected, so callers that divide by it must check.
    const auto dot = engine::ProjectDot(camera_, at, 1);
    return dot ? dot->diameter : 0;
}

void BoardPainter::Draw(const Box& box) {
    // Empty or all but transparent boxes add no command, so callers may pass sizes and alphas that
    // animate down to zero.
    if (box.size.x <= 0 || box.size.y <= 0 || box.color.a <= 0.002f) {
        return;
    }
    const auto dot = engine::ProjectDot(camera_, box.centre, 1);
    if (!dot) {
        return;
    }
    DrawCommand c;
    c.kind = ShapeKind::Rect;
    c.center = dot->center;
    c.size = {box.size.x * dot->diameter, box.size.y * dot->diameter};
    c.rotation = box.rotation;
    // A radius is held to half the shorter side: a box of 2 by 0.4 asked for 0.34 gets 0.2, which
    // makes its ends half circles.
    const float limit = std::min(box.size.x, box.size.y) * 0.5f;
    for (std::size_t i = 0; i < 4; ++i) {
        c.cornerRadii[i] = std::min(box.radii[i], limit) * dot->diameter;
    }
    c.color = box.color;
    c.topColor = box.top;
    c.sortingOrder = box.order;
    c.depth = dot->depth;
    out_.Add(std::move(c));
}

void BoardPainter::Rect(Vector3 centre, Vector2 size, Color color, int order, float radius, float rotation) {
    Draw({centre, size, color, std::nullopt, {radius, radius, radius, radius}, rotation, order});
}

void BoardPainter::Ellipse(Vector3 centre, Vector2 size, Color color, int order, float rotation) {
    if (size.x <= 0 || size.y <= 0 || color.a <= 0.002f) {
        return;
    }
    const auto dot = engine::ProjectDot(camera_, centre, 1);
    if (!dot) {
        return;
    }
    DrawCommand c;
    c.kind = ShapeKind::Ellipse;
    c.center = dot->center;
    c.size = {size.x * dot->diameter, size.y * dot->diameter};
    c.rotation = rotation;
    c.color = color;
    c.sortingOrder = order;
    c.depth = dot->depth;
    out_.Add(std::move(c));
}

void BoardPainter::Ring(Vector3 centre, Vector2 size, float thickness, Color color, int order, float rotation,
                        float sweep, int origin, bool clockwise) {
    if (size.x <= 0 || size.y <= 0 || color.a <= 0.002f || sweep <= 0) {
        return;
    }
    const auto dot = engine::ProjectDot(camera_, centre, 1);
    if (!dot) {
        return;
    }
    DrawCommand c;
    c.kind = ShapeKind::Ring;
    c.center = dot->center;
    c.size = {size.x * dot->diameter, size.y * dot->diameter};
    c.thickness = thickness * dot->diameter;
    c.rotation = rotation;
    c.color = color;
    // A full ring leaves the command's fill settings at their defaults; only a partial one is
    // drawn as a radial fill.
    if (sweep < 1) {
        c.fill = engine::FillMethod::Radial360;
        c.fillAmount = sweep;
        c.fillOrigin = origin;
        c.fillClockwise = clockwise;
    }
    c.sortingOrder = order;
    c.depth = dot->depth;
    out_.Add(std::move(c));
}

void BoardPainter::Triangle(Vector3 apex, float width, float length, float direction, Color color,
                            int order) {
    if (width <= 0 || length <= 0 || color.a <= 0.002f) {
        return;
    }
    const auto dot = engine::ProjectDot(camera_, apex, 1);
    if (!dot) {
        return;
    }
    // Two eighth-turn sweeps from the middle of a box twice the length tall meet at its bottom
    // corners: a triangle with its tip at the middle.
    for (const bool clockwise : {true, false}) {
        DrawCommand c;
        c.kind = ShapeKind::Rect;
        c.center = dot->center;
        c.size = {width * dot->diameter, 2 * length * dot->diameter};
        // Unrotated, the base is at the bottom and the tip points up, which is 90 degrees; a
        // direction of 0 therefore turns the box by -90 to point right.
        c.rotation = direction - 90;
        c.fill = engine::FillMethod::Radial360;
        c.fillAmount = 0.125f;
        c.fillOrigin = 0;
        c.fillClockwise = clockwise;
        c.color = color;
        c.sortingOrder = order;
        c.depth = dot->depth;
        out_.Add(std::move(c));
    }
}

void BoardPainter::Text(Vector3 centre, const std::string& text, float height, Color color, int order,
                        std::optional<Color> shadow) {
    const auto dot = engine::ProjectDot(camera_, centre, 1);
    if (!dot || height <= 0) {
        return;
    }
    DrawCommand c;
    c.kind = ShapeKind::Text;
    c.text = "<b>" + text + "</b>";
    c.size = {height * dot->diameter * 3, height * dot->diameter * 1.4f};
    c.fontSize = height * dot->diameter;
    c.sortingOrder = order;
    c.depth = dot->depth - 0.02f;
    if (shadow) {
        // The copy is taken before the centre and colour are set, so the shadow shares the text,
        // size and order, and differs only in place, colour and depth.
        DrawCommand s = c;
        // The offset grows with the text but stays at least 1.5 pixels: text 100 pixels high gets
        // 7, while 10 pixels would give 0.7 and gets 1.5.
        const float offset = std::max(1.5f, height * dot->diameter * 0.07f);
        s.center = dot->center + Vector2{0, -offset};
        s.color = *shadow;
        s.depth = dot->depth - 0.01f;
        out_.Add(std::move(s));
    }
    c.center = dot->center;
    c.color = color;
    out_.Add(std::move(c));
}

}  // namespace game
