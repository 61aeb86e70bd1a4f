/*
 * Builds an object tree from a template's factory, then parents and places its root; both
 * Instantiate overloads go through Build.
 */
#include "engine/template.h"

#include <stdexcept>

namespace engine {

namespace {
GameObject& Build(const Template& source, Transform* parent, const std::function<void(GameObject&)>& place) {
    if (!source.IsValid()) {
        throw std::invalid_argument("The object you want to instantiate is null.");
    }
    Engine& engine = Engine::Current();
    // Held until return, so parenting and `place` also happen inside the scope.
    Engine::ConstructionScope scope(engine);
    GameObject& root = source.factory()(engine, parent);
    // Covers a factory that didn't attach its root to `parent`.
    if (parent != nullptr && root.transform().parent() != parent) {
        root.transform().SetParent(parent, false);
    }
    if (place) {
        place(root);
    }
    return root;
}
}  // namespace

GameObject& Instantiate(const Template& source, Transform* parent) {
    return Build(source, parent, {});
}

GameObject& Instantiate(const Template& source, Transform* parent, Vector3 position, Quaternion rotation) {
    // Runs after parenting, because a later change of parent could shift the world position.
    return Build(source, parent, [&](GameObject& root) {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    });
}

}  // namespace engine
