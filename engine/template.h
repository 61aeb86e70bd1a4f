#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/math.h"

namespace engine {

// A named factory that builds an object tree with its references set, as a designer's
// prefab would. Awake and OnEnable of the whole tree run once it is built.
class Template {
  public:
    using Factory = std::function<GameObject&(Engine& engine, Transform* parent)>;

    Template() = default;
    Template(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool IsValid() const { return static_cast<bool>(factory_); }
    [[nodiscard]] const Factory& factory() const { return factory_; }

  private:
    std::string name_;
    Factory factory_;
};

// Builds the template under `parent`, keeping the template's local placement.
GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
// Builds the template at a world position and rotation.
GameObject& Instantiate(const Template& source, Transform* parent, Vector3 position, Quaternion rotation);

template <class T>
T& InstantiateAs(const Template& source, Transform* parent = nullptr) {
    GameObject& root = Instantiate(source, parent);
    T* component = root.GetComponent<T>();
    if (component == nullptr) {
        throw std::logic_error("template '" + source.name() + "' has no such component on its root");
    }
    return *component;
}

// Templates by name, for content that names them in data.
class TemplateLibrary {
  public:
    void Add(Template t) {
        auto key = t.name();
        templates_[std::move(key)] = std::move(t);
    }
    [[nodiscard]] const Template* Find(const std::string& name) const {
        const auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
