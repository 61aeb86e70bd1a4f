/*
 * Turns an enabled shape component into a screen-space draw command. Enabling registers it with
 * the render world and disabling unregisters it. Collecting projects its quad through the main
 * camera, scales its local lengths to pixels, then rewrites radii, colours and fill settings so
 * that flips are already worked into the command.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/render/world_projection.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    engine().renderWorld().Register(*this);
}
void SpriteRenderer::OnDisable() {
    engine().renderWorld().Unregister(*this);
}

void SpriteRenderer::CollectDraws(DrawList& out) {
    const Camera* camera = engine().renderWorld().mainCamera();
    if (camera == nullptr || shape == ShapeKind::Text) {
        return;
    }
    const Color tint = finalColor();
    const std::optional<Color> topTint =
        topColor ? std::optional<Color>(MultiplyColors(*topColor, material.color())) : std::nullopt;
    // With a blend, both ends must be fully transparent to skip the draw; a fade from alpha 0 to 1
    // still shows.
    if (tint.a <= 0 && topTint.value_or(tint).a <= 0) {
        return;
    }
    const auto quad = ProjectQuad(*camera, transform(), size);
    if (!quad || quad->size.x <= 0 || quad->size.y <= 0) {
        return;
    }
    DrawCommand c;
    c.kind = shape;
    c.center = quad->center;
    c.size = quad->size;
    c.rotation = quad->rotation;
    c.color = tint;
    c.topColor = topTint;
    // One scale, the smaller, keeps corners circular under uneven scaling: at 100 by 50 px per
    // unit, a radius of 0.1 becomes 5 px.
    const float pxPerUnit = std::min(quad->pixelsPerUnit.x, quad->pixelsPerUnit.y);
    for (std::size_t i = 0; i < 4; ++i) {
        c.cornerRadii[i] = cornerRadii[i] * pxPerUnit;
    }
    c.thickness = thickness * pxPerUnit;
    c.fill = fillMethod;
    c.fillAmount = fillAmount;
    c.fillOrigin = fillOrigin;
    c.fillClockwise = fillClockwise;
    c.sortingOrder = sortingOrder;
    c.depth = quad->depth;
    c.layer = 0;

    // Corners: bottom-left, bottom-right, top-right, top-left.
    const bool mirrorX = flipX != quad->mirrored;
    // A flip on an already mirrored quad cancels out, so nothing is swapped.
    if (mirrorX) {
        std::swap(c.cornerRadii[0], c.cornerRadii[1]);
        std::swap(c.cornerRadii[2], c.cornerRadii[3]);
        if (c.fill == FillMethod::Horizontal) {
            c.fillOrigin = 1 - std::clamp(c.fillOrigin, 0, 1);
        } else if (c.fill == FillMethod::Radial360) {
            // A mirror image sweeps the other way; origins 1 and 3 trade places while 0 and 2 lie
            // on the mirror axis.
            c.fillClockwise = !c.fillClockwise;
            c.fillOrigin = c.fillOrigin == 1 ? 3 : c.fillOrigin == 3 ? 1 : c.fillOrigin;
        }
    }
    if (flipY) {
        if (c.topColor) {
            std::swap(c.color, *c.topColor);
        }
        std::swap(c.cornerRadii[0], c.cornerRadii[3]);
        std::swap(c.cornerRadii[1], c.cornerRadii[2]);
        if (c.fill == FillMethod::Vertical) {
            c.fillOrigin = 1 - std::clamp(c.fillOrigin, 0, 1);
        } else if (c.fill == FillMethod::Radial360) {
            c.fillClockwise = !c.fillClockwise;
            c.fillOrigin = c.fillOrigin == 0 ? 2 : c.fillOrigin == 2 ? 0 : c.fillOrigin;
        }
    }
    out.Add(std::move(c));
}

}  // namespace engine
