#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// Something attached to a scene object. Owned by its GameObject.
class Component : public Object {
  public:
    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] Engine& engine() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool destroyQueued_ = false;
};

// A component with an enabled flag and the lifecycle callbacks. Callbacks are called only
// while the component is enabled and its object is active in the hierarchy, except Awake
// (once, at the first activation) and OnDestroy (once, if Awake ran).
class Behaviour : public Component {
  public:
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const { return enabledState_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // The per-frame callbacks the engine dispatches by type; a type's set is a mask of 1 << phase.
    enum Phase : std::uint8_t { kUpdate = 0, kLateUpdate = 1, kPhaseCount = 2 };

  private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not since
    bool pendingStart_ = false;
    // The per-frame callbacks its type overrides; the engine calls no other. All, unless the
    // type was known where the component was added.
    std::uint8_t phases_ = (1u << kUpdate) | (1u << kLateUpdate);
    std::array<int, kPhaseCount> phaseSlots_{-1, -1};  // places in the engine's phase lists
};

namespace detail {
// Which per-frame callbacks T overrides, decided once per type. One still named as Behaviour's
// is the empty default; one that cannot be named from here is private or protected, so T (or a
// base between) declared it.
template <class T>
constexpr std::uint8_t OverriddenPhases() {
    std::uint8_t phases = 0;
    if constexpr (requires { &T::Update; }) {
        phases |= std::is_same_v<decltype(&T::Update), void (Behaviour::*)()> ? 0 : 1u << Behaviour::kUpdate;
    } else {
        phases |= 1u << Behaviour::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        phases |= std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>
                      ? 0
                      : 1u << Behaviour::kLateUpdate;
    } else {
        phases |= 1u << Behaviour::kLateUpdate;
    }
    return phases;
}
}  // namespace detail

// A behaviour that can run step routines and call its named methods after a delay.
class GameBehaviour : public Behaviour {
  public:
    // Runs the routine at once up to its first wait; it stops when stopped, or when this
    // component is destroyed or its object deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Calls the method registered under `method` after `delay` seconds of game time.
    void Invoke(std::string_view method, double delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(std::string_view method) const;

    // Runs a registered method now; false when there is none of that name. A method that takes
    // an int gets `parameter` (an animation event's int, 0 from Invoke).
    bool CallMethod(std::string_view method, int parameter = 0);
    [[nodiscard]] bool HasMethod(std::string_view method) const;

  protected:
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterMethod(std::string name, std::function<void(int)> method);

  private:
    std::unordered_map<std::string, std::function<void(int)>> methods_;
};

}  // namespace engine
