#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

class Canvas;

// Turns the frame's pointer samples into interface events. The topmost raycast-target graphic
// under the pointer (higher canvas sorting order first, then later in draw order) is hit; the
// event goes to its nearest object up the hierarchy that handles it. The object that took the
// down gets the up and, when released over it, the click; the nearest drag handler gets the
// drag events once the pointer moved `pixelDragThreshold`, which cancels a press elsewhere.
// When the down hits no interface graphic, the gesture goes to the scene pointer receivers
// instead, each in the order they were added.
//
// One per engine, created on demand and kept across scene loads; canvases and scene
// receivers find it with For().
class EventSystem : public GameBehaviour {
  public:
    // The engine's event system, created when there is none.
    static EventSystem& For(Engine& engine);
    // That of the running engine, or null without one.
    static EventSystem* current();

    float pixelDragThreshold = 10;

    // Whether an interface graphic is under the pointer now.
    [[nodiscard]] bool IsPointerOverGameObject();
    // The object of the topmost interface graphic under the pointer, or null.
    [[nodiscard]] GameObject* objectUnderPointer();
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old selection and selects `selected` (null: nothing).
    void SetSelectedGameObject(GameObject* selected);
    [[nodiscard]] const PointerEventData& pointer() const { return data_; }

    // The topmost graphic at a screen point (invalid when none) and all of them, topmost first.
    [[nodiscard]] RaycastResult Raycast(Vector2 screen);
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);

    // Scene objects that take the gestures the interface leaves: components that implement
    // the pointer handler interfaces. Adding one twice keeps its first place.
    void AddScenePointerReceiver(Component& receiver);
    void RemoveScenePointerReceiver(const Component& receiver);
    [[nodiscard]] std::size_t scenePointerReceiverCount() const;

    // The enabled root canvases it raycasts into, in the order they registered.
    [[nodiscard]] std::vector<Canvas*> RootCanvases() const;
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(const Canvas& canvas);
    // Lays out every root canvas (before raycasts see them).
    void UpdateCanvases();

    // Handles this frame's pointer samples; runs in the engine's input phase.
    void Process();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class Handler, class F>
    void SendToScene(F&& call);
    void HandleSample(const PointerSample& sample);
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Drag();
    void PressScene();
    void HandleEnterExit(GameObject* entered);
    RaycastResult Hover(Vector2 position);
    [[nodiscard]] bool ShouldStartDrag() const;

    PointerEventData data_;
    bool held_ = false;
    bool pointerSeen_ = false;
    Handle<GameObject> hovered_;
    std::int64_t hoverFrame_ = -1;
    Handle<GameObject> lastPress_;
    std::vector<Handle<GameObject>> entered_;
    Handle<GameObject> selected_;
    bool selecting_ = false;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Component>> sceneReceivers_;
    std::vector<Handle<Component>> sceneTargets_;  // receivers of the current scene gesture
    Engine::SystemId system_ = 0;
};

// A scene object that takes pointer gestures the interface did not: registers itself with
// the event system while enabled. A subclass that overrides OnEnable or OnDisable calls these.
class ScenePointerReceiver : public GameBehaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<EventSystem> events_;
};

}  // namespace engine::ui
