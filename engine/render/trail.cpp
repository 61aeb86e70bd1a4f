/*
 * Records where a moving object has been and draws the path as one rectangle per pair of
 * neighbouring points. LateUpdate drops expired points and appends the current position, which
 * keeps points_ in order of age. CollectDraws reads that list, adds a temporary head and derives
 * width and colour from each segment's age.
 */
#include "engine/render/trail.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/world_projection.h"

namespace engine {

void TrailRenderer::OnEnable() {
    engine().renderWorld().Register(*this);
}

void TrailRenderer::OnDisable() {
    engine().renderWorld().Unregister(*this);
    // Otherwise points still young enough on re-enabling would be joined to the new position.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = engine().time().time;
    // Runs before the emitting check, so an existing trail still runs out after emission stops.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) {
        return;
    }
    const Vector3 here = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::CollectDraws(DrawList& out) {
    const Camera* camera = engine().renderWorld().mainCamera();
    // The test on time also guards the division in age below.
    if (camera == nullptr || points_.empty() || time <= 0) {
        return;
    }
    const double now = engine().time().time;
    // The head follows the object between recorded points.
    std::vector<Point> line = points_;
    if (emitting) {
        line.push_back({transform().position(), now});
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point& a = line[i];
        const Point& b = line[i + 1];
        // 0 at the head, 1 where points expire.
        const auto age = [&](const Point& p) {
            return std::clamp(static_cast<float>((now - p.born) / time), 0.0f, 1.0f);
        };
        // With time 0.3 and points aged 0.1 and 0.2 s, the ages are 1/3 and 2/3, so t is 0.5,
        // halfway between start and end values.
        const float t = (age(a) + age(b)) / 2;
        const Vector3 sa = camera->WorldToScreenPoint(a.position);
        const Vector3 sb = camera->WorldToScreenPoint(b.position);
        const Vector3 mid = (a.position + b.position) * 0.5f;
        const float width = mathf::Lerp(startWidth, endWidth, t);
        const auto dot = ProjectDot(*camera, mid, width);
        if (!dot || dot->diameter <= 0) {
            continue;
        }
        const Vector2 d = Vector2(sb) - Vector2(sa);
        const float length = d.Magnitude();
        // So short a segment has no dependable direction for the rotation.
        if (length < 0.01f) {
            continue;
        }
        DrawCommand c;
        c.kind = ShapeKind::Rect;
        c.center = dot->center;
        // A little longer than the gap so that neighbouring quads meet at bends.
        c.size = {length + dot->diameter * 0.5f, dot->diameter};
        c.rotation = std::atan2(d.y, d.x) * mathf::Rad2Deg;
        c.color = Color::Lerp(startColor, endColor, t);
        c.sortingOrder = sortingOrder;
        c.depth = dot->depth;
        out.Add(std::move(c));
    }
}

}  // namespace engine
