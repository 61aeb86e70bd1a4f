#pragma once

namespace engine {
class Transform;
}

namespace game {

class TransformExtension {
  public:
    TransformExtension() = delete;

    // Destroys every child object, the last child first.
    static void ClearChildren(engine::Transform& transform);
};

}  // namespace game
