/*
 * Carries game objects and their components from creation through activation to destruction.
 * AddObject and Attach bring them in, Activate and Deactivate pair OnEnable with OnDisable, and
 * RefreshActive carries a change of active state down a tree. Destroy only queues or schedules;
 * ProcessDestroys frees what is queued. Callbacks may re-enter this code, so state flags are set
 * before a callback runs and queues are moved out before they are walked.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine_guarded.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------------------------- objects

GameObject& Engine::AddObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    // slot_ must stay equal to the object's index in objects_; DestroyNow relies on it to remove
    // the object without a search.
    ref.slot_ = objects_.size();
    ref.sceneHandle_ = activeScene_.handle;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        // The parent's scene replaces the active one, so a child made under a DontDestroyOnLoad
        // object is marked as kept too.
        ref.sceneHandle_ = parent->gameObject().sceneHandle_;
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        ref.transform_->OnParentChanged();  // layout-aware transforms place themselves in the parent
    }
    return ref;
}

void Engine::Attach(GameObject& object, Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) {
        return;
    }
    if (constructionDepth_ > 0) {
        // Queued whatever the object's active state is; EndConstruction checks that once the tree
        // is built.
        pendingAwake_.emplace_back(behaviour);
        return;
    }
    if (object.activeInHierarchy_) {
        Activate(*behaviour);
    }
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) {
        return;
    }
    // Taken out first, since an Awake may open a scope of its own and refill pendingAwake_. A
    // behaviour on an inactive object is dropped here and gets its Awake from RefreshActive when
    // the object turns active.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& handle : pending) {
        if (Behaviour* b = handle.Get(); b != nullptr && b->gameObject().activeInHierarchy_) {
            Activate(*b);
        }
    }
}

void Engine::Activate(Behaviour& b) {
    if (!b.awoken_) {
        // Set before the call, so that an Awake that toggles its own behaviour does not start
        // Awake again.
        b.awoken_ = true;
        Guarded([&b] { b.Awake(); });
        // Awake may have disabled, deactivated or destroyed it.
    }
    // A disabled behaviour on an active object gets Awake but stops here. enabledState_ prevents a
    // second OnEnable without an OnDisable in between.
    if (!b.enabled_ || b.enabledState_ || b.destroyQueued_ || !b.gameObject().activeInHierarchy_) {
        return;
    }
    b.enabledState_ = true;
    JoinPhases(b);
    // pendingStart_ keeps an off-and-on toggle before the Start pass from queuing Start twice.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStarts_.emplace_back(&b);
    }
    Guarded([&b] { b.OnEnable(); });
}

void Engine::Deactivate(Behaviour& b, bool objectDeactivated) {
    // Routines stop with the object, even for a behaviour that is already disabled; switching off
    // just the behaviour leaves them running.
    if (objectDeactivated) {
        if (auto* mono = dynamic_cast<GameBehaviour*>(&b)) {
            routines_.StopOwner(mono);
        }
    }
    if (!b.enabledState_) {
        return;
    }
    b.enabledState_ = false;
    LeavePhases(b);
    Guarded([&b] { b.OnDisable(); });
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (constructionDepth_ > 0 || !b.awoken_) {
        return;  // activation at the end of construction looks at the flag
    }
    if (b.enabled_) {
        if (b.gameObject().activeInHierarchy_) {
            Activate(b);
        }
    } else {
        Deactivate(b, false);
    }
}

void Engine::OnHierarchyActiveChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    // A root counts as having an active parent, so its own activeSelf_ decides.
    RefreshActive(object, parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    // An unchanged state ends the walk: under an inactive parent, a child whose activeSelf_ turns
    // true still computes false, so neither it nor its subtree gets a callback.
    if (now == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            if (now) {
                // During construction only behaviours that are already awake react at once; new
                // ones wait for EndConstruction.
                if (constructionDepth_ == 0 || b->awoken_) {
                    Activate(*b);
                }
            } else {
                Deactivate(*b, true);
            }
        }
        if (object.activeInHierarchy_ != now) {
            return;  // a callback flipped it again and has handled the rest
        }
    }
    // Copied because callbacks in the recursion may reparent children and change the list under
    // the loop.
    const auto children = object.transform_->children_;
    for (Transform* child : children) {
        RefreshActive(child->gameObject(), now);
    }
}

void Engine::OnParentChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    // The scene is set before the active state, so callbacks see the new one. An object moved to
    // the root keeps the scene it had.
    if (parent != nullptr) {
        SetSceneRecursive(object, parent->gameObject().sceneHandle_);
    }
    OnHierarchyActiveChanged(object);
}

void Engine::SetSceneRecursive(GameObject& object, int sceneHandle) {
    object.sceneHandle_ = sceneHandle;
    for (Transform* child : object.transform_->children_) {
        SetSceneRecursive(child->gameObject(), sceneHandle);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Marking starts at the root because ActivateScene looks only at roots when it picks what to
    // destroy.
    GameObject& root = object.transform_->root().gameObject();
    SetSceneRecursive(root, kDontDestroyOnLoadScene);
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyQueued_ && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void Engine::Destroy(GameObject& object, double delay) {
    // At time 12, a delay of 2.5 is due at 14.5. Until then destroyQueued_ stays false, so Find
    // can still return the object. A zero or negative delay queues it right away.
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{object.LifeToken(), &object, true, time_.time + delay});
        return;
    }
    if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component, double delay) {
    // This code dereferences transform_ without a null check, so the transform has to live as long
    // as its object.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Debug::LogError(
            "Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{component.LifeToken(), &component, false, time_.time + delay});
        return;
    }
    if (!component.destroyQueued_) {
        component.destroyQueued_ = true;
        destroyComponents_.emplace_back(&component);
    }
}

void Engine::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Moved to a local list, so callbacks can queue more without disturbing the loop; the
        // outer loop picks those up.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            if (Component* c = handle.Get()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            // Null when an earlier entry took it along, as when a parent and its child were both
            // queued.
            if (GameObject* o = handle.Get()) {
                DestroyNow(*o);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Deactivate(*b, true);
        if (auto* mono = dynamic_cast<GameBehaviour*>(b)) {
            // Deactivate has stopped the routines once, but OnDisable ran after that and may have
            // started new ones.
            routines_.StopOwner(mono);
            CancelInvokes(*mono, {});
        }
        if (b->awoken_) {
            Guarded([b] { b->OnDestroy(); });
        }
        LeavePhases(*b);
    }
    auto& list = owner.components_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Held until after the erase, so the component's destructor runs when the list no longer
        // contains it.
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::DestroyNow(GameObject& object) {
    object.destroyQueued_ = true;
    // Children first, so that nothing keeps a pointer into a freed parent.
    while (!object.transform_->children_.empty()) {
        DestroyNow(object.transform_->children_.back()->gameObject());
    }
    // Two passes, so that OnDisable has gone round the components before the first OnDestroy. Both
    // go by index because callbacks may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            Deactivate(*b, true);
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            if (auto* mono = dynamic_cast<GameBehaviour*>(b)) {
                routines_.StopOwner(mono);
                CancelInvokes(*mono, {});
            }
            if (b->awoken_) {
                Guarded([b] { b->OnDestroy(); });
            }
            // An OnDestroy that re-enables its behaviour can put it back into phases_, which holds
            // raw pointers; leaving again avoids a dangling entry.
            LeavePhases(*b);
        }
    }
    // OnDestroy may have added children; they go too.
    while (!object.transform_->children_.empty()) {
        DestroyNow(object.transform_->children_.back()->gameObject());
    }
    object.transform_->Detach();
    // Read only now, because destroying children or other objects in callbacks may have moved this
    // one. The last object fills the gap: with five objects and slot 1, the one in slot 4 moves to
    // 1 and its slot_ becomes 1. The doomed object is freed on return, when objects_ is consistent
    // again.
    const std::size_t slot = object.slot_;
    std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

}  // namespace engine
