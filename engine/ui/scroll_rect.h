#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Moves a content rectangle inside a viewport by dragging, with inertia and an elastic or
// clamped edge. Put a RectMask2D on the viewport to clip the content to it, and a raycast
// target graphic under it so that drags on empty space reach the scroll rect.
class ScrollRect : public GameBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    // The normalised position, raised in LateUpdate of a frame in which it moved.
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = {}; }

    // 0 at the left or bottom, 1 at the right or top.
    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    [[nodiscard]] float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        [[nodiscard]] Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    [[nodiscard]] RectTransform* ViewRect() const;
    void EnsureLayout();
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    [[nodiscard]] float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Bounds viewBounds_;
    Bounds contentBounds_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
};

}  // namespace engine::ui
