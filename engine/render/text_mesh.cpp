#include "engine/render/text_mesh.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/render/world_projection.h"

namespace engine {

void TextMesh::OnEnable() {
    engine().renderWorld().Register(*this);
}
void TextMesh::OnDisable() {
    engine().renderWorld().Unregister(*this);
}

void TextMesh::CollectDraws(DrawList& out) {
    const Camera* camera = engine().renderWorld().mainCamera();
    if (camera == nullptr || text.empty() || color.a <= 0) {
        return;
    }
    const auto quad = ProjectQuad(*camera, transform(), {wrapWidth, 0});
    if (!quad) {
        return;
    }
    DrawCommand c;
    c.kind = ShapeKind::Text;
    c.text = text;
    // A box of no height: the anchor's row falls on the object's position; a wrapping box is
    // shifted so that its anchor column does too.
    c.size = {wrapWidth > 0 ? quad->size.x : 0, 0};
    const int column = static_cast<int>(anchor) % 3;
    const float shift = column == 0 ? c.size.x / 2 : column == 2 ? -c.size.x / 2 : 0;
    const float angle = quad->rotation * mathf::Deg2Rad;
    c.center = quad->center + Vector2{std::cos(angle), std::sin(angle)} * shift;
    c.wrap = wrapWidth > 0;
    c.rotation = quad->rotation;
    c.fontSize = characterSize * quad->pixelsPerUnit.y;
    c.align = anchor;
    c.richText = richText;
    c.color = color;
    c.sortingOrder = sortingOrder;
    c.depth = quad->depth;
    c.layer = 0;
    out.Add(std::move(c));
}

}  // namespace engine
