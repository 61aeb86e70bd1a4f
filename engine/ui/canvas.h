#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/render_world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class EventSystem;

// Sets the scale of a root canvas so that a layout made for one screen fits others.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height, log-interpolated between

    [[nodiscard]] float ComputeScaleFactor(Vector2 screen) const;
};

// Fades, disables and lets raycasts through a whole subtree.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the graphics under it (itself included) to its rectangle, for drawing and raycasts.
class RectMask2D : public Behaviour {};

// The combined effect of the canvas groups above an object (itself included).
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
[[nodiscard]] GroupState GroupStateOf(const GameObject& object);

// A screen-overlay canvas: its root places itself over the screen (scaled by a CanvasScaler
// on the same object) and each frame lays out and draws the graphics under it, parents
// before children, as draw commands on the interface layer. A canvas nested in another is
// drawn by its root; with `overrideSorting` its subtree sorts by its own `sortingOrder`.
class Canvas : public Behaviour, public Drawable {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    [[nodiscard]] RectTransform* rectTransform() const { return RectOf(*this); }
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas& rootCanvas();
    // Canvas units to screen pixels, of the root.
    [[nodiscard]] float scaleFactor();
    // The sorting order its graphics draw with.
    [[nodiscard]] int renderOrder() const;

    // A root canvas fits itself to the screen and runs the layout of its tree; a nested one
    // asks its root.
    void UpdateLayout();

    struct Visit {
        Graphic& graphic;
        const GraphicDrawState& state;
        bool blocksRaycasts;
        int depth;  // draw order within this canvas
    };
    // The enabled graphics of this root canvas's tree in draw order.
    void ForEachGraphic(const std::function<void(const Visit&)>& visit);

    void CollectDraws(DrawList& out) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct WalkState {
        GraphicDrawState draw;
        bool blocksRaycasts = true;
    };
    void Walk(Transform& node, WalkState state, bool self, int& depth,
              const std::function<void(const Visit&)>& visit);
    void PlaceOnScreen();
    void Register();

    Handle<EventSystem> events_;
    float appliedScale_ = 1;
};

}  // namespace engine::ui
