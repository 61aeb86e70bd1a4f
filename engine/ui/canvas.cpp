/*
 * Fits root canvases to the screen, lays out their trees and walks the graphics in draw order. On
 * each CollectDraws a root places itself, rebuilds the layout, then has ForEachGraphic pass every
 * visible graphic with its inherited alpha, clip and sorting order to PopulateDraw. Nested
 * canvases draw nothing themselves and defer to the root for layout and scale. PlaceOnScreen
 * writes `appliedScale_` and scaleFactor reads it from the root, so the value is as fresh as the
 * last placement.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace engine::ui {

namespace {
// Climbs that use this pass over a disabled canvas as if it were not there.
Canvas* EnabledCanvasOn(const GameObject& object) {
    auto* c = object.GetComponent<Canvas>();
    return c != nullptr && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

// With a 1080x1920 reference and a 1080x2400 screen the ratios are 1 and 1.25: Expand gives 1,
// Shrink 1.25, and a match of 0.5 gives about 1.118.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    // Keeps the divisions and logarithms below on positive values.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1;
    }
    const float rx = screen.x / referenceResolution.x;
    const float ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(mathf::LerpUnclamped(std::log2(rx), std::log2(ry), match));
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g != nullptr && g->isActiveAndEnabled()) {
                state.alpha *= g->alpha;
                state.interactable = state.interactable && g->interactable;
                state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
                stop = stop || g->ignoreParentGroups;
            }
        }
        // Tested after the whole component list, so the group that ignores its parents still
        // counts itself. An alpha of 0.5 under a parent of 0.5 gives 0.25, or 0.5 if the inner
        // group ignores parents.
        if (stop) {
            break;
        }
    }
    return state;
}

// ------------------------------------------------------------------------------- canvas

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (EnabledCanvasOn(t->gameObject()) != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Does not stop at the first hit: each higher canvas replaces the last, leaving the topmost.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) {
            root = c;
        }
    }
    return *root;
}

float Canvas::scaleFactor() {
    return rootCanvas().appliedScale_;
}

// Inherits from the nearest enabled canvas above, recursively, until one overrides sorting or is
// the root. Under a root of 5, a plain nested canvas gives 5; inside a nested one overriding with
// 9 it gives 9.
int Canvas::renderOrder() const {
    if (overrideSorting || isRootCanvas()) {
        return sortingOrder;
    }
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = EnabledCanvasOn(t->gameObject())) {
            return c->renderOrder();
        }
    }
    return sortingOrder;
}

void Canvas::PlaceOnScreen() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const auto& screen = engine().screen();
    const Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler != nullptr && scaler->isActiveAndEnabled() ? scaler->ComputeScaleFactor(size) : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negative values; the size is
    // divided by this scale below.
    if (!(scale > 0) || !std::isfinite(scale)) {
        scale = 1;
    }
    appliedScale_ = scale;
    rt->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rt->SetPivot({0.5f, 0.5f});
    // Size in canvas units, which the local scale brings back to pixels: 1080x2400 at scale 1.25
    // becomes 864x1920 units.
    rt->SetSizeDelta(size / scale);
    if (rt->localScale() != Vector3{scale, scale, 1}) {
        rt->SetLocalScale({scale, scale, 1});
    }
    if (rt->parent() == nullptr) {
        rt->SetAnchoredPosition(size / 2);
    } else {
        // Under a parent the anchored position would depend on the parent's rectangle, so the
        // centre is set in world space, keeping the depth.
        rt->SetPosition({size.x / 2, size.y / 2, rt->position().z});
    }
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas()) {
        rootCanvas().UpdateLayout();
        return;
    }
    // Placement comes before the layout because children are sized against the root's rectangle.
    PlaceOnScreen();
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
}

// `state` is passed by value, so changes reach this node and its subtree but not its siblings;
// `depth` is by reference and counts on across the whole tree. `self` is true only for the
// starting canvas, whose sorting order the caller has already set. Modifiers are gathered in a
// first pass over the components, so a group or mask affects a graphic on the same object
// whichever was added first.
void Canvas::Walk(Transform& node, WalkState state, bool self, int& depth,
                  const std::function<void(const Visit&)>& visit) {
    const GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    const auto& components = object.components();
    for (const auto& c : components) {
        if (!self) {
            if (const auto* nested = dynamic_cast<const Canvas*>(c.get())) {
                if (!nested->enabled()) {
                    return;  // a disabled canvas hides what it holds
                }
                if (nested->overrideSorting) {
                    state.draw.sortingOrder = nested->sortingOrder;
                }
            }
        }
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            g != nullptr && g->isActiveAndEnabled()) {
            if (g->ignoreParentGroups) {
                // Replaces what was inherited instead of multiplying: 0.8 under a parent of 0.5
                // stays 0.8, not 0.4.
                state.draw.alpha = g->alpha;
                state.blocksRaycasts = g->blocksRaycasts;
            } else {
                state.draw.alpha *= g->alpha;
                state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
            }
        }
        if (const auto* m = dynamic_cast<const RectMask2D*>(c.get());
            m != nullptr && m->isActiveAndEnabled()) {
            if (const RectTransform* rt = RectOf(*m)) {
                const Rect r = rt->screenRect();
                // Nested masks narrow each other, so a graphic shows only where all of them
                // overlap.
                state.draw.clip = state.draw.clip ? state.draw.clip->Intersect(r) : r;
            }
        }
    }
    for (const auto& c : components) {
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g != nullptr && g->isActiveAndEnabled() && g->rectTransform() != nullptr) {
            visit(Visit{*g, state.draw, state.blocksRaycasts, depth++});
        }
    }
    // Children come after the node's own graphics and so draw over them.
    for (Transform* child : node.children()) {
        Walk(*child, state, false, depth, visit);
    }
}

// Each Visit refers to state held on the walk's stack; a callback that needs it later must copy
// it.
void Canvas::ForEachGraphic(const std::function<void(const Visit&)>& visit) {
    if (rectTransform() == nullptr) {
        return;
    }
    WalkState state;
    state.draw.sortingOrder = sortingOrder;
    int depth = 0;
    Walk(transform(), state, true, depth, visit);
}

void Canvas::CollectDraws(DrawList& out) {
    if (!isRootCanvas()) {
        return;  // drawn with its root
    }
    if (!events_) {
        Register();  // its event system went with a scene
    }
    // Must precede the walk, which reads mask rectangles for clipping.
    UpdateLayout();
    ForEachGraphic([&out](const Visit& v) { v.graphic.PopulateDraw(v.state, out); });
}

void Canvas::Register() {
    EventSystem& events = EventSystem::For(engine());
    events.RegisterCanvas(*this);
    // Remembered so that OnDisable unregisters from the same event system.
    events_ = &events;
}

void Canvas::OnEnable() {
    if (rectTransform() == nullptr) {
        // Only reports the problem; registration goes on, and placement and the walk return early
        // while there is no rect transform.
        Debug::LogError("Canvas on '" + name() + "' needs a RectTransform; create the object with one");
    }
    engine().renderWorld().Register(*this);
    Register();
    // Places the root at once, so its scale and rectangle are usable before the first draw.
    if (isRootCanvas()) {
        PlaceOnScreen();
    }
}

void Canvas::OnDisable() {
    engine().renderWorld().Unregister(*this);
    // The handle may be empty if the event system was destroyed first.
    if (EventSystem* events = events_.Get()) {
        events->UnregisterCanvas(*this);
    }
    events_.Reset();
}

}  // namespace engine::ui
