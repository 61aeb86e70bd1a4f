/*
 * Keeps a rectangle's size and local position in step with its anchors, pivot, anchored position
 * and size delta. The setters store their inputs and call Sync, which works out the placement from
 * the parent's rectangle, writes the local position and goes on to child rectangles when their
 * reference has changed. Changes that come the other way, through the plain transform or a new
 * parent, are turned back into an anchored position by the two callbacks. The syncedLocal_ and
 * syncing_ fields let those callbacks tell Sync's own writes from outside ones.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine::ui {

namespace {
Vector2 Xy(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

RectTransform* RectOf(const Component& component) {
    return dynamic_cast<RectTransform*>(&component.transform());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value != anchorMin_) {
        anchorMin_ = value;
        Sync();
    }
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value != anchorMax_) {
        anchorMax_ = value;
        Sync();
    }
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min != anchorMin_ || max != anchorMax_) {
        anchorMin_ = min;
        anchorMax_ = max;
        Sync();
    }
}

void RectTransform::SetPivot(Vector2 value) {
    if (value != pivot_) {
        pivot_ = value;
        Sync(true);  // the children's reference rectangle moved
    }
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value != anchoredPosition_) {
        anchoredPosition_ = value;
        Sync();
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value != sizeDelta_) {
        sizeDelta_ = value;
        Sync();
    }
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Scale2(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // The size gives up what the corner moves inward, and the position shifts so that the upper
    // right corner stays put. With size delta 100, position 0 and pivot 0.5, moving the minimum
    // from -50 to -30 gives size delta 80 and position 10, so the maximum is still 50.
    const Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Scale2(offset, Vector2::One() - pivot_);
    Sync();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Scale2(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Scale2(offset, pivot_);
    Sync();
}

Rect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) {
        c = TransformPoint(c);
    }
    return corners;
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    float x0 = corners[0].x;
    float x1 = x0;
    float y0 = corners[0].y;
    float y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 delta = sizeDelta_;
    // The anchors already supply part of the size: in a parent 200 wide with anchors at 0 and 1, a
    // size of 150 is stored as a delta of -50.
    SetAxis(delta, i, size - parentSize * (AxisOf(anchorMax_, i) - AxisOf(anchorMin_, i)));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 min = anchorMin_;
    Vector2 max = anchorMax_;
    SetAxis(min, axis, anchor);
    SetAxis(max, axis, anchor);
    Vector2 delta = sizeDelta_;
    SetAxis(delta, axis, size);
    Vector2 position = anchoredPosition_;
    const float p = AxisOf(pivot_, axis);
    // The position is that of the pivot, so its distance from the chosen edge is added to the
    // inset: right edge, inset 10, size 100 and pivot 0.5 give -60.
    SetAxis(position, axis, end ? -inset - size * (1 - p) : inset + size * p);
    if (min != anchorMin_ || max != anchorMax_ || delta != sizeDelta_ || position != anchoredPosition_) {
        anchorMin_ = min;
        anchorMax_ = max;
        sizeDelta_ = delta;
        anchoredPosition_ = position;
        Sync();
    }
}

void RectTransform::Stretch(float inset) {
    anchorMin_ = Vector2::Zero();
    anchorMax_ = Vector2::One();
    sizeDelta_ = {-2 * inset, -2 * inset};
    // Puts the lower left corner at the inset for whatever pivot is set: inset 10 gives position 0
    // with pivot 0.5, and 10 with pivot 0.
    anchoredPosition_ = Vector2{inset, inset} + Scale2(sizeDelta_, pivot_);
    Sync();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return Xy(InverseTransformPoint({screen.x, screen.y, position().z}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) {
        return p->rect();
    }
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 origin{parent.x, parent.y};
    const Vector2 span{parent.width, parent.height};
    const Vector2 lo = origin + Scale2(span, anchorMin_);
    const Vector2 hi = origin + Scale2(span, anchorMax_);
    // The pivot picks the point inside the anchors' span; when both anchors coincide it makes no
    // difference.
    return lo + Scale2(hi - lo, pivot_);
}

RectTransform::Placement RectTransform::Compute() const {
    const Rect parent = ParentRect();
    const Vector2 span{parent.width, parent.height};
    return {AnchorReference(parent) + anchoredPosition_, Scale2(span, anchorMax_ - anchorMin_) + sizeDelta_};
}

void RectTransform::Sync(bool cascade) {
    const Placement p = Compute();
    const bool resized = p.size != size_;
    size_ = p.size;
    const Vector3 local = localPosition();
    syncedLocal_ = p.local;
    if (local.x != p.local.x || local.y != p.local.y) {
        // Moving the transform can lead back into OnTransformChanged, and the flag stops this
        // write from being taken for an outside move.
        syncing_ = true;
        SetLocalPosition({p.local.x, p.local.y, local.z});
        syncing_ = false;
    }
    // A child's placement depends on this rectangle's size and pivot but not on its position, so a
    // pure move stops here.
    if (resized || cascade) {
        for (Transform* child : children()) {
            if (auto* rt = dynamic_cast<RectTransform*>(child)) {
                rt->Sync();
            }
        }
    }
}

void RectTransform::OnTransformChanged() {
    if (syncing_) {
        return;
    }
    const Vector2 local = Xy(localPosition());
    if (local != syncedLocal_) {
        // Someone set the local or world position: that moves the anchored position.
        anchoredPosition_ = local - AnchorReference(ParentRect());
        syncedLocal_ = local;
    }
}

void RectTransform::OnParentChanged() {
    const Vector2 local = Xy(localPosition());
    // When the local position was left alone, the anchored position is kept and simply applied to
    // the new parent.
    if (local != syncedLocal_) {
        // Re-parented keeping the world position: the new local position is what stays.
        anchoredPosition_ = local - AnchorReference(ParentRect());
    }
    Sync(true);
}

}  // namespace engine::ui
