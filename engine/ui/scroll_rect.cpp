/*
 * Scrolls a content rectangle by changing its anchored position, with both rectangles measured in
 * the view's local space. UpdateBounds takes those measurements and CalculateOffset turns them
 * into the correction that brings content back to the edge, so bounds must be fresh before an
 * offset is asked for. Drag events move the content directly, while LateUpdate handles
 * spring-back, inertia and clamping when no drag is on, and samples the velocity while one is.
 * LateUpdate ends by comparing bounds and position with the last recorded ones to decide whether
 * to raise onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui/layout.h"

namespace engine::ui {

namespace {

// How far content dragged past the edge moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it, and keeps the sign of the input. With a
    // view of 200, a stretch of 100 gives about 43.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return RectOf(*this);
}

void ScrollRect::EnsureLayout() {
    if (RectTransform* c = content.Get()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
    }
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (view == nullptr) {
        return;
    }
    const Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    RectTransform* c = content.Get();
    if (c == nullptr) {
        contentBounds_ = {};
        return;
    }
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) / 2;
    const Vector2 viewSize = viewBounds_.size();
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(viewSize, axis) - AxisOf(size, axis);
        if (excess > 0) {
            // Growing the bounds about the pivot keeps the matching edge in place. With a view
            // from 0 to 100 and content from 60 to 100 with pivot 1, the excess is 60 and the
            // centre goes from 80 to 50, so the bounds become 0 to 100 and the top stays at 100.
            SetAxis(center, axis, AxisOf(center, axis) - excess * (AxisOf(pivot, axis) - 0.5f));
            SetAxis(size, axis, AxisOf(viewSize, axis));
        }
    }
    contentBounds_ = {center - size / 2, center + size / 2};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float lo = AxisOf(contentBounds_.min, axis) + AxisOf(delta, axis);
        const float hi = AxisOf(contentBounds_.max, axis) + AxisOf(delta, axis);
        // A negative minOffset means a gap at the left or bottom, a positive maxOffset one at the
        // right or top. UpdateBounds makes the content at least as large as the view, so both gaps
        // cannot be open at once; the small threshold ignores rounding.
        const float maxOffset = AxisOf(viewBounds_.max, axis) - hi;
        const float minOffset = AxisOf(viewBounds_.min, axis) - lo;
        if (axis == 0) {
            if (minOffset < -0.001f) {
                offset.x = minOffset;
            } else if (maxOffset > 0.001f) {
                offset.x = maxOffset;
            }
        } else {
            if (maxOffset > 0.001f) {
                offset.y = maxOffset;
            } else if (minOffset < -0.001f) {
                offset.y = minOffset;
            }
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = AxisOf(contentBounds_.size(), axis);
    const float viewSize = AxisOf(viewBounds_.size(), axis);
    const float viewMin = AxisOf(viewBounds_.min, axis);
    const float contentMin = AxisOf(contentBounds_.min, axis);
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // With content of 300 starting at -50 and a view of 100 starting at 0, 50 of the 200 hidden
    // units lie before the view, which gives 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // The content's size may be out of date until its layout has run, and the hidden length is
    // derived from that size.
    EnsureLayout();
    UpdateBounds();
    const float hidden = AxisOf(contentBounds_.size(), axis) - AxisOf(viewBounds_.size(), axis);
    const float contentMinPosition = AxisOf(viewBounds_.min, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    // The anchored position has its own origin, so it is shifted by the distance the content's
    // minimum edge has to travel.
    const float target = AxisOf(position, axis) + contentMinPosition - AxisOf(contentBounds_.min, axis);
    if (std::abs(AxisOf(position, axis) - target) > 0.01f) {
        SetAxis(position, axis, target);
        c->SetAnchoredPosition(position);
        SetAxis(velocity_, axis, 0);
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // Drops leftover inertia. Content past an elastic edge still springs back in LateUpdate until
    // the drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!isActiveAndEnabled() || view == nullptr || !content) {
        return;
    }
    UpdateBounds();
    pointerStartLocalCursor_ = view->ScreenToLocal(eventData.position);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!dragging_ || !isActiveAndEnabled() || view == nullptr || !content) {
        return;
    }
    const Vector2 localCursor = view->ScreenToLocal(eventData.position);
    UpdateBounds();
    // Working from the start of the drag, not from the last event, keeps the elastic resistance
    // from adding up over successive events.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            // The offset has already put the content at the edge; subtracting the damped part lets
            // it go past by that much.
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr || ViewRect() == nullptr) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    const auto deltaTime = static_cast<float>(engine().time().unscaledDeltaTime);
    Vector2 offset = CalculateOffset({});
    if (deltaTime > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = AxisOf(velocity_, axis);
            // An elastic axis that is past its edge springs back even with inertia off, and
            // SmoothDamp carries the speed on between frames.
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                const float from = AxisOf(position, axis);
                SetAxis(position, axis,
                        mathf::SmoothDamp(from, from + AxisOf(offset, axis), speed, elasticity, deltaTime));
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
            } else if (inertia) {
                // The power makes the decay independent of frame rate: two half-second steps at
                // 0.135 each keep about 0.367, together 0.135.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                SetAxis(position, axis, AxisOf(position, axis) + speed * deltaTime);
            } else {
                speed = 0;
            }
            SetAxis(velocity_, axis, speed);
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0) {
        // This needs the position recorded by the previous pass, so it has to run before
        // prevPosition_ is updated below.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / deltaTime;
        // Blending smooths out uneven pointer movement; the cap takes the new velocity whole once
        // a frame lasts 0.1 seconds or more.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, deltaTime * 10));
    }
    const bool changed = viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
                         c->anchoredPosition() != prevPosition_;
    // The first pass only records a state to compare with. The state is stored after the handlers
    // run, so a handler that calls SetNormalizedPosition does not raise the event again next frame
    // by that move.
    if (changed && hasPrev_) {
        onValueChanged.Invoke(normalizedPosition());
    }
    if (changed || !hasPrev_) {
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
}

}  // namespace engine::ui
