#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"

namespace engine {

// A text label in its object's local xy plane, drawn through the main camera while enabled.
// Sizes are local units, so the transform's scale applies.
class TextMesh final : public Behaviour, public Drawable {
  public:
    std::string text;
    float characterSize = 0.5f;  // font size (em height)
    Color color = Color::White();
    TextAlign anchor = TextAlign::MiddleCenter;  // which point of the text block sits on the object
    bool richText = true;
    float wrapWidth = 0;  // 0: lines break only at '\n'
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CollectDraws(DrawList& out) override;
};

}  // namespace engine
