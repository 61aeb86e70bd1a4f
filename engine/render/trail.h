#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"

namespace engine {

// A fading line behind a moving object: its positions of the last `time` seconds, drawn through
// the main camera as short quads that narrow and fade from head to tail.
class TrailRenderer final : public Behaviour, public Drawable {
  public:
    float time = 0.3f;        // seconds a point lasts
    float startWidth = 0.1f;  // at the head, world units
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int sortingOrder = 0;

    void Clear() { points_.clear(); }
    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
    [[nodiscard]] Vector3 GetPosition(int index) const {
        return points_.at(static_cast<std::size_t>(index)).position;
    }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CollectDraws(DrawList& out) override;

  private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
