#include "engine/render/world_projection.h"

#include <cmath>

namespace engine {

namespace {
bool InDepth(const Camera& camera, float depth) {
    return depth >= camera.nearClipPlane && depth <= camera.farClipPlane;
}
}  // namespace

std::optional<ScreenQuad> ProjectQuad(const Camera& camera, const Transform& transform, Vector2 size) {
    const Vector3 c = transform.position();
    const Vector3 sc = camera.WorldToScreenPoint(c);
    if (!InDepth(camera, sc.z)) {
        return std::nullopt;
    }
    // Project half extents so that a perspective view is right at the edges; a unit when the
    // size is zero, for what only needs the scale.
    const float hw = size.x != 0 ? std::abs(size.x) / 2 : 1.0f;
    const float hh = size.y != 0 ? std::abs(size.y) / 2 : 1.0f;
    const Quaternion r = transform.rotation();
    const Vector3 s = transform.lossyScale();
    const Vector2 centre{sc.x, sc.y};
    const Vector2 hx = Vector2(camera.WorldToScreenPoint(c + r * Vector3(s.x * hw, 0, 0))) - centre;
    const Vector2 hy = Vector2(camera.WorldToScreenPoint(c + r * Vector3(0, s.y * hh, 0))) - centre;
    const float lx = hx.Magnitude();
    const float ly = hy.Magnitude();
    if (lx < 1e-6f || ly < 1e-6f) {
        return std::nullopt;
    }
    ScreenQuad q;
    q.center = centre;
    q.size = {size.x != 0 ? 2 * lx : 0, size.y != 0 ? 2 * ly : 0};
    q.rotation = std::atan2(hx.y, hx.x) * mathf::Rad2Deg;
    q.depth = sc.z;
    q.pixelsPerUnit = {lx / hw, ly / hh};
    q.mirrored = hx.x * hy.y - hx.y * hy.x < 0;
    if (q.mirrored) {
        // Turned over: read as the x axis flipped, the y axis kept.
        q.rotation = std::atan2(-hx.y, -hx.x) * mathf::Rad2Deg;
    }
    return q;
}

std::optional<ScreenDot> ProjectDot(const Camera& camera, Vector3 world, float diameter) {
    const Vector3 sc = camera.WorldToScreenPoint(world);
    if (!InDepth(camera, sc.z)) {
        return std::nullopt;
    }
    const float unitsPerPixel = camera.WorldUnitsPerPixel(sc.z);
    if (unitsPerPixel <= 0) {
        return std::nullopt;
    }
    return ScreenDot{{sc.x, sc.y}, diameter / unitsPerPixel, sc.z};
}

}  // namespace engine
