#pragma once

#include <array>

#include "engine/render/draw_list.h"
#include "engine/transform.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

// The transform of an interface element: a rectangle placed relative to its parent's rectangle
// by anchors (fractions of the parent), a pivot (fraction of itself), an offset of the pivot
// from the anchor point and a size beyond the anchors' span. The transform's local position
// follows from these and is kept in step; setting the local or world position moves the
// anchored position instead. Under a screen-overlay canvas world units are screen pixels.
class RectTransform : public Transform {
  public:
    enum class Edge { Left, Right, Top, Bottom };

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // Edges relative to the anchors: lower left and upper right.
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local space, the pivot at the origin.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 size() const { return size_; }
    // Bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners: screen pixels under an overlay canvas.
    [[nodiscard]] Rect screenRect() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends of `edge`'s axis to that edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent, `inset` in from every side.
    void Stretch(float inset = 0);

    // A screen point in this rectangle's local space (scale and rotation undone).
    [[nodiscard]] Vector2 ScreenToLocal(Vector2 screen) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screen) const;

  protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

  private:
    struct Placement {
        Vector2 local;
        Vector2 size;
    };
    [[nodiscard]] Rect ParentRect() const;
    [[nodiscard]] Vector2 AnchorReference(const Rect& parent) const;
    [[nodiscard]] Placement Compute() const;
    // Recomputes the local position and size; children follow when this rectangle's size or
    // pivot changed (or `cascade`).
    void Sync(bool cascade = false);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 size_{100, 100};
    Vector2 syncedLocal_{};  // local position after the last sync, to tell our writes from others'
    bool syncing_ = false;
};

// The rectangle transform of a component's object, or null when it has a plain transform.
RectTransform* RectOf(const Component& component);

}  // namespace engine::ui
