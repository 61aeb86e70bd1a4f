/*
 * Empties a transform by destroying the objects under it.
 */
#include "game/ui/transform_extension.h"

#include <vector>

#include "engine/engine.h"
#include "engine/transform.h"

namespace game {

void TransformExtension::ClearChildren(engine::Transform& transform) {
    // The list is copied, so the loop does not depend on how destroying a child changes the
    // transform's own list.
    const std::vector<engine::Transform*> children = transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Destroy((*it)->gameObject());
    }
}

}  // namespace game
