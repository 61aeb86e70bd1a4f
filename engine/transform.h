/*
 * Stores a pose relative to the parent together with links up and down the hierarchy; world values
 * are derived on request and not cached, so their cost grows with depth. The links are raw
 * pointers that this class never deletes through. Subclasses react to changes through two virtual
 * hooks, which run after the stored values have been updated.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Position, rotation and scale of a scene object in its parent's space, and the hierarchy.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    // Angles are converted from the quaternion, not stored, so they may read back as a different
    // triple for the same rotation.
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(Quaternion world);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Has no matching setter; world scale changes through SetLocalScale here or on a parent.
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    // Uses rotation only: unlike TransformPoint, position and scale have no effect.
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
        return rotation().Inverse() * world;
    }

    [[nodiscard]] Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] Transform& root();
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform& GetChild(int index) const;
    // A live reference: reparenting or reordering a child during iteration invalidates the
    // iterators, so copy the list first.
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    // A child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;

  protected:
    // For layout-aware transforms: something about this transform or its parent changed.
    virtual void OnTransformChanged() {}
    // SetParent calls this before OnTransformChanged; Detach does not call it.
    virtual void OnParentChanged() {}

  private:
    // The friends can call Detach, which skips the hooks and the engine notice that SetParent
    // gives.
    friend class Engine;
    friend class GameObject;
    void Detach();

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    // Starts at 1 because scales multiply down the hierarchy; a zero would flatten everything
    // below.
    Vector3 localScale_{1, 1, 1};
    // Null for a transform at the top of the hierarchy.
    Transform* parent_ = nullptr;
    // List order is the sibling order, and each entry's parent_ points back here.
    std::vector<Transform*> children_;
};

}  // namespace engine
