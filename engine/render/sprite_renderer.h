#pragma once

#include <array>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_world.h"

namespace engine {

// A flat shape in its object's local xy plane, drawn through the main camera while enabled.
// Sizes and radii are local units, so the transform's scale applies.
class SpriteRenderer final : public Behaviour, public Drawable {
  public:
    ShapeKind shape = ShapeKind::Rect;  // Rect, Ellipse or Ring
    Vector2 size{1, 1};
    std::array<float, 4> cornerRadii{};  // bottom-left, bottom-right, top-right, top-left
    float thickness = 0.1f;              // Ring
    Color color = Color::White();        // tints the material's main colour
    // With a value, a blend from `color` at the bottom of the shape to this at its top.
    std::optional<Color> topColor;
    Material material;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void SetCornerRadius(float radius) { cornerRadii = {radius, radius, radius, radius}; }
    // What is drawn: the colour tinted by the material.
    [[nodiscard]] Color finalColor() const { return MultiplyColors(color, material.color()); }

    void OnEnable() override;
    void OnDisable() override;
    void CollectDraws(DrawList& out) override;
};

}  // namespace engine
