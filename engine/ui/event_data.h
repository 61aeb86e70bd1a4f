#pragma once

#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine::ui {

class EventSystem;
class Graphic;

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// The topmost interface graphic under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw order within its canvas
    [[nodiscard]] bool isValid() const { return static_cast<bool>(gameObject); }
};

// The pointer as the event system tracks it; handlers get it with every pointer event.
// Positions are screen pixels, origin bottom left.
struct PointerEventData : BaseEventData {
    Vector2 position;
    Vector2 delta;  // since the previous sample
    Vector2 pressPosition;
    double clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<GameObject> pointerEnter;     // hovered object
    Handle<GameObject> pointerPress;     // got the down; gets the up and the click
    Handle<GameObject> rawPointerPress;  // what was hit at the down, handler or not
    Handle<GameObject> pointerDrag;      // gets the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // True while the press went to the scene receivers rather than the interface.
    bool pressedInScene = false;
};

// Handler interfaces, implemented by components of interface or scene objects. A component
// gets an event while it is enabled and its object active.
class IPointerDownHandler {
  public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

  protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
  public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

  protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
  public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

  protected:
    ~IPointerClickHandler() = default;
};

class IPointerEnterHandler {
  public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

  protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
  public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

  protected:
    ~IPointerExitHandler() = default;
};

class IInitializePotentialDragHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;

  protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

  protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
  public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

  protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
  public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

  protected:
    ~IEndDragHandler() = default;
};

class IDropHandler {
  public:
    virtual void OnDrop(PointerEventData& eventData) = 0;

  protected:
    ~IDropHandler() = default;
};

class ISelectHandler {
  public:
    virtual void OnSelect(BaseEventData& eventData) = 0;

  protected:
    ~ISelectHandler() = default;
};

class IDeselectHandler {
  public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;

  protected:
    ~IDeselectHandler() = default;
};

// Sending events to objects, as the event system does.
namespace execute_events {

// Whether the component may take events now: enabled and active for behaviours.
bool CanReceive(const Component& component);

// Calls `call(handler)` on every receiving component of `target` that implements `Handler`;
// answers whether there was one.
template <class Handler, class F>
bool Execute(GameObject* target, F&& call) {
    if (target == nullptr || !target->activeInHierarchy()) {
        return false;
    }
    // Snapshot: a handler may add or remove components.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr) {
            receivers.emplace_back(c.get());
        }
    }
    bool any = false;
    for (const auto& handle : receivers) {
        Component* c = handle.Get();
        if (c != nullptr && CanReceive(*c)) {
            any = true;
            call(*dynamic_cast<Handler*>(c));
        }
    }
    return any;
}

// The nearest object from `start` up its parents with a receiving `Handler`.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (dynamic_cast<Handler*>(c.get()) != nullptr && CanReceive(*c)) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

// Sends to the nearest handling object up from `start`; answers that object.
template <class Handler, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target != nullptr) {
        Execute<Handler>(target, std::forward<F>(call));
    }
    return target;
}

}  // namespace execute_events

}  // namespace engine::ui
