/*
 * Builds scene objects and passes their changes on to the engine: creation, activation and new
 * components all end in an engine call, after the object's own state is updated.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform)
    : engine_(&engine), name_(std::move(name)), transform_(transform.get()) {
    transform->gameObject_ = this;
    // The transform becomes the first component and is owned by the list; transform_ only points
    // to it.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent);
}

Scene GameObject::scene() const {
    if (sceneHandle_ == kDontDestroyOnLoadScene) {
        return Scene{kDontDestroyOnLoadScene, -1, "DontDestroyOnLoad"};
    }
    const Scene active = engine_->activeScene();
    if (active.handle == sceneHandle_) {
        return active;
    }
    // Only the active scene can be described in full; another keeps its handle, with index -1 and
    // no name.
    return Scene{sceneHandle_, -1, {}};
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    engine_->OnHierarchyActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below, which hands over the pointer and leaves the component
    // where it is.
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->Attach(*this, ref);
}

}  // namespace engine
