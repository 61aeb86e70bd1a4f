/*
 * Works out world position, rotation and scale by recursing up the parent chain on each query, and
 * edits the hierarchy. World setters convert their argument into the parent's space and go through
 * the local setters, which end in the change hook. A link has two halves, the child's parent
 * pointer and the entry in the parent's child list, and both must change together.
 */
#include "engine/transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; 0 is used so that no infinity or NaN spreads into
// positions. Scale (2, 0, 4) gives (0.5, 0, 0.25).
Vector3 SafeInverse(Vector3 s) {
    auto inv = [](float v) { return std::abs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    // The hook runs even if the value is unchanged, and only on this transform; children are not
    // called from here although their world pose moves too.
    OnTransformChanged();
}
void Transform::SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    OnTransformChanged();
}
void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    OnTransformChanged();
}

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(parent_ != nullptr ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores the rotations in between, so skew from a rotated
    // child of an unevenly scaled parent is not represented.
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move. At position (10, 0, 0), unrotated, with scale 2, local (1, 0,
    // 0) becomes (12, 0, 0).
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: (12 - 10) / 2 = 1. Along an axis with zero scale the
    // result is 0, as the original coordinate cannot be recovered.
    return Vector3::Scale(SafeInverse(lossyScale()), rotation().Inverse() * (world - position()));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // A cycle would make root() and the recursive world getters run without end. The check comes
    // before any change, so a throw leaves the hierarchy intact.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        throw std::invalid_argument("a transform cannot become a child of itself or of its own child");
    }
    // Read before Detach, while the old parents still contribute to the result.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Detach();
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            // Fields are written directly so that the change hook runs once, at the end, on a
            // complete pose. World scale 4 under a parent of scale 2 is stored as 2. Without
            // worldPositionStays the local values are kept and the object moves with its new
            // parent.
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = parent_->rotation().Inverse() * worldRot;
            localScale_ = Vector3::Scale(worldScale, SafeInverse(parent_->lossyScale()));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Notifications come last, when both halves of the link and the pose are final.
    engine().OnParentChanged(gameObject());
    OnParentChanged();
    OnTransformChanged();
}

// Cuts both halves of the link but keeps the local values and calls no hook, so the world pose may
// change unannounced.
void Transform::Detach() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child out of bounds");
    }
    return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        // The same answer as for a first child; check parent() to tell them apart.
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts the remaining siblings: moving A to 2 in [A, B, C]
    // leaves [B, C] and gives [B, C, A].
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    // The parent is told, since it is its child order that changed.
    parent_->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        // One past the last valid index; SetSiblingIndex clamps it after removing this child.
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name: for "Arm/Hand", if the first "Arm" has no "Hand", the
            // search goes on to the next "Arm". Only direct children are matched at each level.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
