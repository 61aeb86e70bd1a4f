#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/draw_list.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

// What the canvas hands down to a graphic it draws.
struct GraphicDrawState {
    float alpha = 1;  // product of the canvas groups above
    std::optional<Rect> clip;
    int sortingOrder = 0;
};

// Draw commands of interface graphics go on this layer, above the world.
inline constexpr int kInterfaceLayer = 1;

// Something an interface canvas draws, and that pointer raycasts can hit.
class Graphic : public GameBehaviour {
  public:
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    // A multiplier on top of the colour that buttons use for their state tints.
    [[nodiscard]] Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }
    // Set the alpha of the colour only.
    void SetAlpha(float alpha) { color_.a = alpha; }

    // Whether raycasts see it; a graphic that is seen blocks whatever is under it.
    bool raycastTarget = true;

    [[nodiscard]] RectTransform* rectTransform() const { return RectOf(*this); }
    // The nearest enabled canvas above (or on) this object.
    [[nodiscard]] Canvas* canvas() const;

    // Whether the screen point hits this graphic (its rectangle, scale and rotation applied).
    [[nodiscard]] virtual bool Raycast(Vector2 screen) const;
    virtual void PopulateDraw(const GraphicDrawState& state, DrawList& out) const = 0;

  protected:
    // A command for the part `local` of the rectangle, placed, coloured and clipped.
    [[nodiscard]] DrawCommand BaseCommand(const RectTransform& rect, const GraphicDrawState& state,
                                          const Rect& local) const;
    [[nodiscard]] float FinalAlpha(const GraphicDrawState& state) const {
        return color_.a * tint_.a * state.alpha;
    }

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

// A filled shape: rounded box, ellipse or ring.
class Image : public Graphic {
  public:
    ShapeKind shape = ShapeKind::Rect;
    // Canvas units: bottom-left, bottom-right, top-right, top-left.
    std::array<float, 4> cornerRadii{};
    float thickness = 4;  // of a ring, canvas units
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360: the way the fill turns from its origin
    // Keeps `aspectRatio` (width / height) inside the rectangle, placed by the pivot.
    bool preserveAspect = false;
    float aspectRatio = 1;

    void SetCornerRadius(float radius) { cornerRadii = {radius, radius, radius, radius}; }
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = mathf::Clamp01(amount); }

    // The part of the rectangle drawn, in local space.
    [[nodiscard]] Rect DrawnRect() const;
    void PopulateDraw(const GraphicDrawState& state, DrawList& out) const override;

  private:
    float fillAmount_ = 1;
};

// A text label. Sizes are in canvas units; the renderer gets them in screen pixels.
class Text : public Graphic, public ILayoutElement {
  public:
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // wrap at the rectangle's width; otherwise overflow
    // Shrinks (or grows) the font to the largest whole size in [min, max] that fits.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    // The font size drawn: `fontSize`, or the best fit.
    [[nodiscard]] float EffectiveFontSize() const;
    // Size of the text at `size` (0: the effective size), wrapped at `width` when wrapping (0: the
    // rectangle's).
    [[nodiscard]] Vector2 Measure(float size = 0, float width = 0) const;
    // The lines as wrapped at the rectangle's width.
    [[nodiscard]] std::vector<std::string> WrappedLines(float size, float width) const;

    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;

    void PopulateDraw(const GraphicDrawState& state, DrawList& out) const override;

  private:
    std::string text_;
    struct FitCache {
        std::string text;
        Vector2 box;
        float min = 0;
        float max = 0;
        bool wrap = false;
        const void* measurer = nullptr;
        float result = 0;
    };
    mutable std::optional<FitCache> fit_;
};

}  // namespace engine::ui
