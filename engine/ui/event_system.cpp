/*
 * Turns pointer samples into hover, press, drag, click and drop calls on interface handlers, or on
 * scene receivers when a press lands on no graphic. Process lays out the canvases, then feeds the
 * samples in order to HandleSample, which picks Press, Move or Release. These three start with
 * Hover, a fresh raycast, and keep the gesture in `data_`, the one event object that the pointer
 * handlers are given. Press chooses the route in `data_.pressedInScene`, and Drag and Release
 * follow it until the gesture ends. Handlers may destroy or disable objects at any point, so state
 * between calls is held in handles and looked up again before use.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <tuple>

#include "engine/log.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

namespace execute_events {
// A Behaviour has its own enabled flag and is asked for it; another component counts as able to
// receive while its object is active in the hierarchy.
bool CanReceive(const Component& component) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&component)) {
        return b->isActiveAndEnabled();
    }
    return component.gameObject().activeInHierarchy();
}
}  // namespace execute_events

namespace ee = execute_events;

namespace {
constexpr double kDoubleClickTime = 0.3;

// Climbs from `a` and tests `b` against each step, so the first match is the deepest shared
// ancestor. Null, for a missing object or separate trees, makes the walks in HandleEnterExit run
// up to the root.
const Transform* CommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    for (const Transform* t = &a->transform(); t != nullptr; t = t->parent()) {
        if (b->transform().IsChildOf(*t)) {
            return t;
        }
    }
    return nullptr;
}
}  // namespace

// ------------------------------------------------------------------------------- lifetime

EventSystem& EventSystem::For(Engine& engine) {
    if (auto* found = engine.FindObjectOfType<EventSystem>()) {
        return *found;
    }
    GameObject& object = engine.CreateGameObject("EventSystem");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<EventSystem>();
}

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &For(*engine) : nullptr;
}

void EventSystem::Awake() {
    data_.eventSystem = this;
    if (auto* other = engine().FindObjectOfType<EventSystem>(); other != nullptr && other != this) {
        Debug::LogWarning("There are two event systems; the one on '" + name() + "' is removed");
        engine().Destroy(*this);
    }
}

void EventSystem::OnEnable() {
    // The callback captures `this`, so OnDisable has to remove it by the stored id; otherwise the
    // engine would go on calling into a disabled or destroyed component.
    system_ = engine().AddSystem(FramePhase::Input, [this] { Process(); });
}

void EventSystem::OnDisable() {
    engine().RemoveSystem(system_);
    system_ = 0;
}

// ------------------------------------------------------------------------------- registries

void EventSystem::RegisterCanvas(Canvas& canvas) {
    // Handles of destroyed canvases are dropped here, as nothing else guarantees an unregister.
    // Survivors keep their relative order, which RaycastAll uses to break ties between canvases.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(&canvas);
    }
}

std::vector<Canvas*> EventSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& h : canvases_) {
        if (Canvas* c = h.Get(); c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots.push_back(c);
        }
    }
    return roots;
}

void EventSystem::UnregisterCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

void EventSystem::UpdateCanvases() {
    // Iterates a copy, so that a canvas registering or unregistering during a layout cannot
    // invalidate the loop. The handles still turn null for canvases destroyed on the way.
    const auto canvases = canvases_;
    for (const auto& h : canvases) {
        if (Canvas* c = h.Get(); c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->UpdateLayout();
        }
    }
}

void EventSystem::AddScenePointerReceiver(Component& receiver) {
    std::erase_if(sceneReceivers_, [](const Handle<Component>& h) { return !h; });
    if (std::find(sceneReceivers_.begin(), sceneReceivers_.end(), &receiver) == sceneReceivers_.end()) {
        sceneReceivers_.emplace_back(&receiver);
    }
}

void EventSystem::RemoveScenePointerReceiver(const Component& receiver) {
    std::erase_if(sceneReceivers_, [&](const Handle<Component>& h) { return !h || h.Get() == &receiver; });
}

std::size_t EventSystem::scenePointerReceiverCount() const {
    return static_cast<std::size_t>(std::count_if(sceneReceivers_.begin(), sceneReceivers_.end(),
                                                  [](const Handle<Component>& h) { return !!h; }));
}

// ------------------------------------------------------------------------------- raycasts

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    struct Hit {
        RaycastResult result;
        // Sorting order, index in the canvas list, depth; compared left to right, larger on top.
        // With equal sorting orders, a graphic at depth 2 in canvas 1 has key (0, 1, 2) and beats
        // one at depth 7 in canvas 0 with key (0, 0, 7): depth decides only within one canvas.
        std::tuple<int, int, int> key;
    };
    std::vector<Hit> hits;
    const auto canvases = canvases_;
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i].Get();
        if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        canvas->ForEachGraphic([&](const Canvas::Visit& v) {
            if (!v.graphic.raycastTarget || !v.blocksRaycasts ||
                (v.state.clip && !v.state.clip->Contains(screen)) || !v.graphic.Raycast(screen)) {
                return;
            }
            RaycastResult r;
            r.gameObject = &v.graphic.gameObject();
            r.graphic = &v.graphic;
            r.screenPosition = screen;
            // Taken from the visit state rather than from the root canvas, so graphics under the
            // same root can sort differently.
            r.sortingOrder = v.state.sortingOrder;
            r.depth = v.depth;
            hits.push_back({r, {v.state.sortingOrder, static_cast<int>(i), v.depth}});
        });
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key > b.key; });
    for (auto& h : hits) {
        out.push_back(std::move(h.result));
    }
}

RaycastResult EventSystem::Raycast(Vector2 screen) {
    std::vector<RaycastResult> all;
    RaycastAll(screen, all);
    return all.empty() ? RaycastResult{} : all.front();
}

// Besides returning the hit, remembers its object and the frame, so that objectUnderPointer can
// answer repeated queries in that frame without another raycast. It sends no enter or exit events.
RaycastResult EventSystem::Hover(Vector2 position) {
    RaycastResult hit = Raycast(position);
    hovered_ = hit.gameObject;
    hoverFrame_ = engine().time().frameCount;
    return hit;
}

bool EventSystem::IsPointerOverGameObject() {
    return objectUnderPointer() != nullptr;
}

GameObject* EventSystem::objectUnderPointer() {
    // Until a first sample arrives `data_.position` is only a default and must not be raycast.
    if (!pointerSeen_) {
        return nullptr;
    }
    // A frame without samples has no fresh hover. The last position is tested again, because
    // graphics may have moved, appeared or gone under a resting pointer.
    if (hoverFrame_ != engine().time().frameCount) {
        Hover(data_.position);
    }
    return hovered_.Get();
}

// ------------------------------------------------------------------------------- selection

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A select or deselect handler that tries to change the selection lands here: the nested
    // request is logged and dropped, which prevents endless recursion.
    if (selecting_) {
        Debug::LogError("Attempting to select '" +
                        (selected != nullptr ? selected->name() : std::string("null")) +
                        "' while already selecting an object.");
        return;
    }
    GameObject* old = selected_.Get();
    if (selected == old) {
        return;
    }
    selecting_ = true;
    BaseEventData data;
    data.eventSystem = this;
    // During OnDeselect `selected_` still names the old object; during OnSelect it already names
    // the new one. One plain BaseEventData serves both calls, not the pointer's `data_`.
    ee::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = selected;
    ee::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// ------------------------------------------------------------------------------- pointer

void EventSystem::Process() {
    const auto samples = engine().input().frameSamples();
    if (samples.empty()) {
        return;
    }
    // Has to precede the samples, since raycasts test the rectangles that layout produces. It runs
    // once per frame with input, not once per sample.
    UpdateCanvases();
    for (const auto& sample : samples) {
        HandleSample(sample);
    }
}

void EventSystem::HandleSample(const PointerSample& sample) {
    pointerSeen_ = true;
    data_.eventSystem = this;
    switch (sample.phase) {
        case PointerPhase::Down:
            if (held_) {
                // Ends the unfinished gesture at the last known position, so its handlers get
                // their up and end-drag before Press overwrites the state.
                Release(data_.position);  // the up was lost
            }
            Press(sample.position);
            break;
        case PointerPhase::Move:
            Move(sample.position);
            break;
        case PointerPhase::Up:
            // An up at a new place is first played as a move. If the last position was (10, 10)
            // and the up comes at (14, 10), handlers see a delta of (4, 0) and a drag step before
            // the release. An up with nothing held only updates the hover.
            if (sample.position != data_.position || !held_) {
                Move(sample.position);
            }
            if (held_) {
                Release(sample.position);
            }
            break;
    }
}

// Calls those receivers of the current gesture that implement `Handler`. It works on a copy,
// because a handler may cause `sceneTargets_` to change. Each target is checked just before its
// call: one destroyed or disabled since the press, even by the previous handler, is skipped.
template <class Handler, class F>
void EventSystem::SendToScene(F&& call) {
    const auto targets = sceneTargets_;
    for (const auto& h : targets) {
        Component* c = h.Get();
        if (c == nullptr || !ee::CanReceive(*c)) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(c)) {
            call(*handler);
        }
    }
}

bool EventSystem::ShouldStartDrag() const {
    if (!data_.useDragThreshold) {
        return true;
    }
    // Compares squares to avoid a root. The distance is the straight line from the press, not the
    // path travelled: with a threshold of 10, an offset of (6, 8) gives 100 >= 100 and starts the
    // drag, while (7, 7) gives 98 and does not.
    return (data_.pressPosition - data_.position).SqrMagnitude() >= pixelDragThreshold * pixelDragThreshold;
}

void EventSystem::Press(Vector2 position) {
    const RaycastResult hit = Hover(position);
    data_.used = false;
    data_.delta = {};
    data_.position = position;
    data_.pressPosition = position;
    data_.pointerCurrentRaycast = hit;
    data_.pointerPressRaycast = hit;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Reset before the potential-drag handlers run, so a value set by one of them holds for this
    // gesture and not for the next.
    data_.useDragThreshold = true;
    held_ = true;

    GameObject* over = hit.gameObject.Get();
    HandleEnterExit(over);
    // A press anywhere but on the selection (or a part of it) deselects it.
    if (ee::GetEventHandler<ISelectHandler>(over) != selected_.Get()) {
        // Comes before the down is sent, so a down handler that selects its own object is not
        // undone by this.
        SetSelectedGameObject(nullptr);
    }

    const double now = engine().realtimeSinceStartup();
    if (over == nullptr) {
        PressScene();
    } else {
        data_.pressedInScene = false;
        // The press belongs to the object that handled the down. Without one it falls to the
        // nearest click handler, so an object that only handles clicks can still be matched in
        // Release.
        GameObject* pressed = ee::ExecuteHierarchy<IPointerDownHandler>(
            over, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
        if (pressed == nullptr) {
            pressed = ee::GetEventHandler<IPointerClickHandler>(over);
        }
        // Counts quick presses on one object, timed from press to press. Presses at 10.0 and 10.2
        // give counts 1 and 2; a third at 10.6 is 0.4 after the second and starts again at 1.
        // `lastPress_` is set by Release and is null after a scene gesture or a drag that took
        // over the press.
        data_.clickCount =
            pressed != nullptr && pressed == lastPress_.Get() && now - data_.clickTime < kDoubleClickTime
                ? data_.clickCount + 1
                : 1;
        data_.pointerPress = pressed;
        data_.rawPointerPress = over;
        GameObject* drag = ee::GetEventHandler<IDragHandler>(over);
        data_.pointerDrag = drag;
        ee::Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    }
    // Written last, because the count above needs the time of the previous press.
    data_.clickTime = now;
}

// Fixes the receivers for the whole gesture: one added after this point gets nothing until the
// next press. The interface targets are cleared so that none from an earlier gesture remains
// visible to handlers.
void EventSystem::PressScene() {
    data_.pressedInScene = true;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.clickCount = 1;
    sceneTargets_.clear();
    std::erase_if(sceneReceivers_, [](const Handle<Component>& h) { return !h; });
    for (const auto& h : sceneReceivers_) {
        // Dereferencing the handle relies on the dead ones having been erased just above.
        if (ee::CanReceive(*h)) {
            sceneTargets_.push_back(h);
        }
    }
    SendToScene<IPointerDownHandler>([this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    SendToScene<IInitializePotentialDragHandler>(
        [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 position) {
    const RaycastResult hit = Hover(position);
    // The delta must be taken before the position is overwritten.
    data_.delta = position - data_.position;
    data_.position = position;
    data_.pointerCurrentRaycast = hit;
    HandleEnterExit(hit.gameObject.Get());
    if (held_) {
        Drag();
    }
}

void EventSystem::Drag() {
    if (data_.pressedInScene) {
        bool anyDragHandler = false;
        // An empty call used as a probe: if no receiver can take a drag now, `dragging` stays
        // false and no begin or end events are sent.
        SendToScene<IDragHandler>([&](IDragHandler&) { anyDragHandler = true; });
        if (!anyDragHandler) {
            return;
        }
        if (!data_.dragging && ShouldStartDrag()) {
            SendToScene<IBeginDragHandler>([this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
            // Set after the begin handlers, which therefore still see `dragging` as false. A scene
            // drag leaves `eligibleForClick` alone, so a click can follow it.
            data_.dragging = true;
        }
        if (data_.dragging) {
            SendToScene<IDragHandler>([this](IDragHandler& h) { h.OnDrag(data_); });
        }
        return;
    }
    GameObject* drag = data_.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data_.dragging && ShouldStartDrag()) {
        ee::Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    }
    if (!data_.dragging) {
        return;
    }
    // Dragging takes the gesture from a press elsewhere: it gets its up and no click.
    if (data_.pointerPress.Get() != drag) {
        ee::Execute<IPointerUpHandler>(data_.pointerPress.Get(),
                                       [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
        data_.rawPointerPress = nullptr;
    }
    // Looked up again rather than using `drag`, since the handlers called above may have destroyed
    // that object.
    ee::Execute<IDragHandler>(data_.pointerDrag.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
}

// Sends up, then click or drop, then end-drag, and clears the gesture only afterwards, so those
// handlers can still read `dragging` and `pointerDrag`.
void EventSystem::Release(Vector2 position) {
    const RaycastResult hit = Hover(position);
    data_.position = position;
    data_.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.Get();
    if (data_.pressedInScene) {
        SendToScene<IPointerUpHandler>([this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // A scene click only requires that no graphic is under the pointer at release; what lies
        // there in the scene is not compared.
        if (over == nullptr && data_.eligibleForClick) {
            SendToScene<IPointerClickHandler>([this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        }
        if (data_.dragging) {
            SendToScene<IEndDragHandler>([this](IEndDragHandler& h) { h.OnEndDrag(data_); });
        }
        sceneTargets_.clear();
        data_.pressedInScene = false;
        lastPress_ = nullptr;
    } else {
        GameObject* press = data_.pointerPress.Get();
        ee::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        GameObject* clickHandler = ee::GetEventHandler<IPointerClickHandler>(over);
        // The click needs the pressed object to be the nearest click handler under the release
        // point. A drop is tried only when there was no click, so one release never yields both.
        if (press != nullptr && press == clickHandler && data_.eligibleForClick) {
            ee::Execute<IPointerClickHandler>(press,
                                              [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        } else if (data_.pointerDrag && data_.dragging) {
            ee::ExecuteHierarchy<IDropHandler>(over, [this](IDropHandler& h) { h.OnDrop(data_); });
        }
        lastPress_ = press;
        if (data_.pointerDrag && data_.dragging) {
            ee::Execute<IEndDragHandler>(data_.pointerDrag.Get(),
                                         [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
        }
    }
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    held_ = false;
    // Runs after the reset, so enter and exit handlers see no press or drag in progress.
    HandleEnterExit(over);
}

void EventSystem::HandleEnterExit(GameObject* entered) {
    GameObject* old = data_.pointerEnter.Get();
    if (entered == old && entered != nullptr) {
        return;
    }
    // `old` is also null when the hovered object was destroyed, though its ancestors are still in
    // `entered_` and are owed an exit. The list is emptied before the calls; if something new is
    // under the pointer, its whole chain is then entered afresh.
    if (entered == nullptr || old == nullptr) {
        const auto exiting = std::exchange(entered_, {});
        for (const auto& h : exiting) {
            ee::Execute<IPointerExitHandler>(h.Get(),
                                             [this](IPointerExitHandler& x) { x.OnPointerExit(data_); });
        }
        if (entered == nullptr) {
            data_.pointerEnter = nullptr;
            return;
        }
        old = nullptr;
    }
    // Objects from the common ancestor upwards stay entered and hear nothing. Moving from button A
    // to its sibling B under one panel exits A and enters B, without touching the panel.
    const Transform* common = CommonRoot(old, entered);
    if (old != nullptr) {
        for (Transform* t = &old->transform(); t != nullptr && t != common; t = t->parent()) {
            GameObject* o = &t->gameObject();
            ee::Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& x) { x.OnPointerExit(data_); });
            std::erase_if(entered_, [o](const Handle<GameObject>& h) { return !h || h.Get() == o; });
        }
    }
    // Switched between the two walks: exit handlers read the old object here, enter handlers the
    // new one.
    data_.pointerEnter = entered;
    for (Transform* t = &entered->transform(); t != nullptr && t != common; t = t->parent()) {
        GameObject* o = &t->gameObject();
        ee::Execute<IPointerEnterHandler>(o, [this](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
        entered_.emplace_back(o);
    }
}

// ------------------------------------------------------------------------------- scene receiver

void ScenePointerReceiver::OnEnable() {
    EventSystem& events = EventSystem::For(engine());
    events.AddScenePointerReceiver(*this);
    events_ = &events;
}

void ScenePointerReceiver::OnDisable() {
    // Uses the stored handle instead of For(), which would create a new event system if the old
    // one had already gone, for instance during shutdown.
    if (EventSystem* events = events_.Get()) {
        events->RemoveScenePointerReceiver(*this);
    }
    events_.Reset();
}

}  // namespace engine::ui
