/*
 * Defines the scene object, which owns its components and searches them by type, alone or along
 * the transform tree. AddComponent builds a component, records its phases if it is a Behaviour,
 * and hands it to Attach, which stores it and tells the engine. The searches go through
 * GetComponent or GetComponents, so they share one rule: a component queued for destruction is no
 * longer found, even while it is still in the list. Component's own lookups forward to its object.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

class Engine;

// A scene object: a name, an active flag, a transform and components. Owned by the engine;
// refer to one across frames through a Handle.
class GameObject final : public Object {
  public:
    // The transform must not be null: the constructor writes to it at once.
    GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    // A new object in the active scene under `parent` (keeping its local values).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] Scene scene() const;

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "a scene object has exactly one transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // Worked out from T here, because Attach sees only a Component and the concrete type
            // is lost. It is set before Attach so that the engine receives a component whose
            // phases are already known.
            static_cast<Behaviour&>(ref).phases_ = detail::OverriddenPhases<T>();
        }
        Attach(std::move(component));
        return ref;
    }

    // Answers the first match in the order of adding. The dynamic_cast also accepts derived types,
    // so asking for a base class finds its subclasses.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) {
                return t;
            }
        }
        return nullptr;
    }

    // Appends to `out` without clearing it, which CollectInChildren relies on to gather a whole
    // tree in one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) {
                out.push_back(t);
            }
        }
    }

    // Searches depth first: this object, then each child with everything below it before the next
    // child. Without includeInactive, an inactive object ends the search of its whole branch.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const Transform* child : transform_->children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    // Results come parent before child, in the same order in which GetComponentInChildren
    // searches.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Starts at this object, not at its parent, and does not look at active flags on the way up.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
            if (auto* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The raw list, transform first; unlike the searches, it still shows components queued for
    // destruction.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (const Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    Engine* engine_;
    std::string name_;
    // Not owned; it points at the first entry of components_, so that entry must live as long as
    // the object.
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    // Compared with the active scene's handle in scene(), and with kDontDestroyOnLoadScene before
    // that.
    int sceneHandle_ = 0;
    std::size_t slot_ = 0;
};

// These bodies stand here because they need the complete GameObject. They use gameObject_, which
// is set on attaching, so a component's constructor must not call them.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Shows or hides what `handle` names, an object or a component's object; nothing once it is gone.
template <class T>
void SetActive(const Handle<T>& handle, bool active) {
    if (T* target = handle.Get()) {
        // Decided at compile time, since a GameObject has no gameObject() to call. For a component
        // the whole object is switched, its other components included.
        if constexpr (std::is_base_of_v<GameObject, T>) {
            target->SetActive(active);
        } else {
            target->gameObject().SetActive(active);
        }
    }
}

}  // namespace engine
